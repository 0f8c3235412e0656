// Reward fly-ins on a real level scene's canvas and pools: when icons appear, where they scatter,
// when and where they land, when the spawner goes back to its pool; and the next-level button's
// coins flying into the counter while it counts up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Engine/UI/RectTransform.h"
#include "Scripts/Services/PoolManager.h"
#include "Scripts/UI/CoinSpawner.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/TicketUsed.h"
#include "Scripts/UI/TrophySpawner.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

constexpr double Step = FlowRun::Step;
// A landing is chained over three tweens, each of which starts on the frame after the last ends.
constexpr double Slack = 4 * Step;

SceneObject* UiPoint(UIManager& ui, const char* name, Vec2 reference) {
    SceneObject* o = SceneObject::Create(name, &ui.canvas->GetTransform());
    o->AddComponent<RectTransform>()->SetAnchoredPosition(reference);
    return o;
}

// Every icon the spawner shows: when it appeared, its furthest scatter, when and where it landed.
struct IconLog {
    static constexpr double ScatterAndHold = 0.35;  // the shortest of the spawners (trophies)
    struct Icon {
        double appeared = -1, landed = -1;
        Vec3 start{0}, end{0};
        Vec2 furthest{0};
    };
    std::map<SceneObject*, Icon> icons;

    void Look(SceneObject& spawner, double now) {
        for (Transform* child : spawner.GetTransform().Children()) {
            SceneObject& o = child->GetSceneObject();
            auto it = icons.find(&o);
            if (o.ActiveSelf() && it == icons.end()) {
                icons[&o] = {now, -1, child->Position(), {}, {}};
            } else if (it != icons.end() && it->second.landed < 0) {
                Icon& icon = it->second;
                if (o.ActiveSelf()) {
                    // Scatter and hold, before any flight begins.
                    if (now - icon.appeared < ScatterAndHold) icon.furthest = glm::max(icon.furthest, glm::abs(Vec2(child->localPosition)));
                } else {
                    icon.landed = now;
                    icon.end = child->Position();
                }
            }
        }
    }
};

struct Burst {
    const char* what;
    std::function<void(SceneObject& spawner, int amount, SceneObject* from, SceneObject* to)> start;
    const char* ownPool;
    int amount;
    double landing;  // seconds from an icon's appearing to its landing
};

TEST(RewardFlyIn, IconsLeaveEveryTenthOfASecondScatterAndLandOnTime) {
    const Burst bursts[] = {
        {"coins", [](SceneObject& s, int n, SceneObject* a, SceneObject* b) { s.GetComponent<CoinSpawner>()->StartCreateCoins(n, a, b); },
         "coinParticleOnStoreSpawner", 5, 0.95},
        {"trophies", [](SceneObject& s, int n, SceneObject* a, SceneObject* b) { s.GetComponent<TrophySpawner>()->StartCreateTrophies(n, a, b); },
         "trophySpawner", 3, 0.65},
        {"no coins", [](SceneObject& s, int n, SceneObject* a, SceneObject* b) { s.GetComponent<CoinSpawner>()->StartCreateCoins(n, a, b); },
         "coinParticleOnStoreSpawner", 0, 0.0},
    };
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.what);
        FlowRun run(Bundles);
        run.Play();
        UIManager& ui = run.UI();
        SceneObject* from = UiPoint(ui, "From", {0.0f, -400.0f});
        SceneObject* to = UiPoint(ui, "To", {300.0f, 900.0f});
        run.app.Frame(Step);
        SceneObject* spawner = PoolManager::Instance->GetPoolObject(b.ownPool, {0, 0, 0}, Quat(1, 0, 0, 0), false, 0);
        ASSERT_NE(spawner, nullptr);

        const double started = run.Now();
        b.start(*spawner, b.amount, from, to);
        EXPECT_EQ(spawner->GetTransform().Parent(), &ui.canvas->GetTransform());
        EXPECT_EQ(spawner->GetTransform().Position(), from->GetTransform().Position());
        IconLog log;
        double returned = -1;
        while (run.Now() - started < 5.0 && returned < 0) {
            log.Look(*spawner, run.Now() - started);
            run.app.Frame(Step);
            if (!spawner->ActiveSelf()) returned = run.Now() - started;
        }
        ASSERT_EQ(static_cast<int>(log.icons.size()), b.amount);
        std::vector<IconLog::Icon> icons;
        for (auto& [o, icon] : log.icons) icons.push_back(icon);
        std::sort(icons.begin(), icons.end(), [](auto& x, auto& y) { return x.appeared < y.appeared; });
        const Vec2 scatter(0.1f * 1080, 0.025f * 2340);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_NEAR(icons[i].appeared, 0.1 * i, Step + 1e-6) << "icon " << i;
            EXPECT_LT(glm::length(icons[i].start - from->GetTransform().Position()), 1e-3f);
            EXPECT_LE(icons[i].furthest.x, scatter.x + 1e-3f);
            EXPECT_LE(icons[i].furthest.y, scatter.y + 1e-3f);
            EXPECT_NEAR(icons[i].landed - icons[i].appeared, b.landing, Slack) << "icon " << i;
            EXPECT_LT(glm::length(icons[i].end - to->GetTransform().Position()), 1e-2f) << "icon " << i;
        }
        const double lastAppeared = b.amount > 0 ? icons.back().appeared : -0.1;
        EXPECT_NEAR(returned, lastAppeared + 0.1 + 3.0, Step + 1e-6) << "the spawner is back in its pool";
        EXPECT_EQ(PoolManager::Instance->poolDictionary.at(b.ownPool).back().Get(), spawner);
    }
}

TEST(RewardFlyIn, AFlightGoesWhereTheTargetWasWhenItStarted) {
    FlowRun run(Bundles);
    run.Play();
    SceneObject* from = UiPoint(run.UI(), "From", {0.0f, -400.0f});
    SceneObject* to = UiPoint(run.UI(), "To", {300.0f, 900.0f});
    run.app.Frame(Step);
    SceneObject* spawner =
        PoolManager::Instance->GetPoolObject("coinParticleOnStoreSpawner", {0, 0, 0}, Quat(1, 0, 0, 0), false, 0);
    spawner->GetComponent<CoinSpawner>()->StartCreateCoins(1, from, to);
    SceneObject* icon = spawner->GetTransform().Child(0) ? &spawner->GetTransform().Child(0)->GetSceneObject() : nullptr;
    ASSERT_NE(icon, nullptr);
    // Moved during the hold: the flight, which starts after it, goes to the new place...
    run.RunFor(0.4);
    to->GetTransform().SetPosition(to->GetTransform().Position() + Vec3(-100, 0, 0));
    const Vec3 whenFlightStarts = to->GetTransform().Position();
    run.RunFor(0.15);
    // ...and a move after the flight started is not followed.
    to->GetTransform().SetPosition(whenFlightStarts + Vec3(0, -300, 0));
    while (icon->ActiveSelf() && run.Now() < 5.0) run.app.Frame(Step);
    EXPECT_LT(glm::length(icon->GetTransform().Position() - whenFlightStarts), 1e-2f);
}

// The win's Next: coins leave the button through the pool and land on the counter's coin while
// the counter counts up to the new balance, before the next level loads.
TEST(RewardFlyIn, NextLevelCoinsFlyFromTheButtonIntoTheCounter) {
    FlowRun run(Bundles);
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    run.RunFor(1.0);
    SceneObject* counterCoin = run.app.ActiveScene().FindObject("CoinIcon");
    SceneObject* next = run.app.ActiveScene().FindObject("NextButton");
    ASSERT_NE(counterCoin, nullptr);
    const Vec3 home = counterCoin->GetTransform().Position();
    const Vec3 button = next->GetTransform().Position();
    const double reward = run.Score().thisLevelReward;
    ASSERT_GT(reward, 0.0);

    run.Click("NextButton");
    const double tapped = run.Now();
    auto& queue = PoolManager::Instance->poolDictionary.at("coinParticleOnStoreSpawner");
    EXPECT_TRUE(queue.empty()) << "the spawner was taken from its pool";
    SceneObject* spawner = run.app.ActiveScene().FindObject("CoinSpawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_LT(glm::length(spawner->GetTransform().Position() - button), 1e-3f);

    IconLog log;
    double firstLanding = -1;
    while (run.Now() - tapped < 1.9) {
        log.Look(*spawner, run.Now() - tapped);
        run.app.Frame(Step);
        for (auto& [o, icon] : log.icons)
            if (icon.landed >= 0 && firstLanding < 0) firstLanding = icon.landed;
    }
    EXPECT_EQ(static_cast<int>(log.icons.size()), std::min(static_cast<int>(reward), NextButton::MaxFlyingCoins));
    for (auto& [o, icon] : log.icons) {
        EXPECT_GE(icon.landed, 0.0) << "every coin is home before the next level loads";
        EXPECT_LT(glm::length(icon.end - home), 1e-2f);
    }
    // The credit (and the counter's 0.5 s run) starts 1 s after the tap: the coins land around it.
    EXPECT_NEAR(firstLanding, 0.95, Slack);
    EXPECT_EQ(run.Score().coin, reward);
}

// Both labels rise for a second while they fade, go back to their pool switched off, and start
// at their colour again when reused. The world label leaves its user's object where it stood,
// upright, and rises up and towards the camera.
TEST(RewardFlyIn, TicketLabelsRiseFadeAndStartVisibleAgainWhenReused) {
    FlowRun run(Bundles);
    run.Play();
    PoolManager& pools = *PoolManager::Instance;
    SceneObject* holder = SceneObject::Create("TiltedHolder");
    holder->GetTransform().SetPosition({1, 2, 3});
    holder->GetTransform().SetEulerAngles({0, 0, 40});
    struct Case {
        const char* pool;
        Transform* parent;
        Vec3 rise;
        std::function<void(TicketUsed&)> start;
        std::function<Color(TicketUsed&)> colour;
    };
    const Case cases[] = {
        {TicketUsed::Pool, &run.UI().canvas->GetTransform(), {0, TicketUsed::Rise, 0}, [](TicketUsed& t) { t.StartDisappear(); },
         [](TicketUsed& t) { return t.moneyText->color; }},
        {TicketUsed::PoolInGame, &holder->GetTransform(), {0, TicketUsed::RiseInGame, -TicketUsed::RiseInGame},
         [](TicketUsed& t) { t.StartDisappearInGame(); }, [](TicketUsed& t) { return t.moneyTextInGame->color; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        SceneObject* label = pools.GetPoolObject(c.pool, {0, 0, 0}, Quat(1, 0, 0, 0), false, 0);
        ASSERT_NE(label, nullptr);
        Transform& t = label->GetTransform();
        t.SetParent(c.parent);
        t.localPosition = {0.5f, 0.25f, 0.0f};
        const Vec3 from = t.Position();
        auto* ticket = label->GetComponent<TicketUsed>();
        c.start(*ticket);
        EXPECT_LT(glm::length(t.Position() - from), 1e-4f) << "it rises from where its user put it";
        run.RunFor(1.05);
        EXPECT_FALSE(label->ActiveSelf()) << "back in its pool after a second";
        EXPECT_EQ(pools.poolDictionary.at(c.pool).back().Get(), label);
        EXPECT_EQ(c.colour(*ticket).a, 0.0f);
        if (c.parent == &holder->GetTransform()) {
            EXPECT_EQ(t.Parent(), nullptr) << "the world label leaves its user's object";
            EXPECT_LT(glm::length(t.Position() - (from + c.rise)), 1e-4f);
            EXPECT_LT(glm::length(t.EulerAngles()), 1e-3f) << "upright";
        } else {
            EXPECT_LT(glm::length(t.localPosition - (Vec3(0.5f, 0.25f, 0.0f) + c.rise)), 1e-3f);
        }

        EXPECT_EQ(pools.GetPoolObject(c.pool, {0, 0, 0}, Quat(1, 0, 0, 0), false, 0), label);
        c.start(*ticket);
        EXPECT_EQ(c.colour(*ticket), ticket->startColor);
    }
}

}  // namespace
