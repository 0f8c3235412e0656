// The tagged object pools: the order copies are handed out in, growth when a queue runs dry,
// the unknown tag, and the automatic return (real time) against the delayed release (scaled).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include "Scripts/Services/PoolManager.h"

namespace {

using namespace Engine;

constexpr double Step = 1.0 / 60.0;

// A scene with one PoolManager whose pools are `pools`; the copies are named "<tag> <n>".
class PoolFixture : public testing::Test {
protected:
    // Loads the scene and runs one frame before returning, so Pools() can be used from then on.
    // The pools are set after AddComponent returns, so a manager cannot read them while it is
    // being constructed. With `second`, another manager with the same pools goes on the same
    // object.
    void Build(std::vector<PoolManager::Pool> pools, bool second = false) {
        app.AddScene("Pools", [this, pools, second](Scene&) {
            auto* o = SceneObject::Create("PoolManager");
            o->AddComponent<PoolManager>()->pools = pools;
            if (second) o->AddComponent<PoolManager>()->pools = pools;
        });
        app.LoadScene(0);
        app.Frame(Step);
    }
    // The counter is shared by all tags of a test and doubles as the number of copies created. The
    // template keeps `this`, so it must not be called after the fixture is gone.
    ObjectTemplate Named(std::string tag) {
        return [this, tag] { return SceneObject::Create(tag + " " + std::to_string(made++)); };
    }
    PoolManager& Pools() { return *PoolManager::Instance; }
    // The defaults ask for no automatic return, but the pool entry's own return time can still
    // switch it on.
    SceneObject* Get(const std::string& tag, bool returnObject = false, float returnTime = 1.0f) {
        return Pools().GetPoolObject(tag, {1, 2, 3}, Quat(1, 0, 0, 0), returnObject, returnTime);
    }
    void RunFor(double seconds) {
        // The small tolerance keeps rounding in the summed steps from adding a frame, so 0.5 s
        // stays 30 frames.
        for (double t = 0; t < seconds - 1e-9; t += Step) app.Frame(Step);
    }

    App app;
    int made = 0;
};

TEST_F(PoolFixture, HandsOutInCreationOrderGrowsWhenDryAndThenInReleaseOrder) {
    // An entry holds the tag, the template, the number of copies made up front and the return
    // time, where 0 leaves the automatic return off.
    Build({{"coinImage", Named("coin"), 3, 0.0f}});
    SceneObject* parent = Pools().PoolParent("coinImage");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), "coinImage");
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3);
    for (Transform* copy : parent->GetTransform().Children()) EXPECT_FALSE(copy->GetSceneObject().ActiveSelf());

    std::vector<SceneObject*> first;
    for (int i = 0; i < 4; ++i) first.push_back(Get("coinImage"));
    EXPECT_EQ(first[0]->Name(), "coin 0");
    EXPECT_EQ(first[1]->Name(), "coin 1");
    EXPECT_EQ(first[2]->Name(), "coin 2");
    EXPECT_EQ(first[3]->Name(), "coin 3") << "a dry queue makes one more copy";
    EXPECT_EQ(first[3]->GetTransform().Parent(), &parent->GetTransform());
    for (SceneObject* o : first) {
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_EQ(o->GetTransform().Position(), Vec3(1, 2, 3));
    }

    // Released out of order, handed out again in the order released; nothing new is made.
    for (int i : {2, 0, 3, 1}) Pools().ReleaseObject("coinImage", first[i], false);
    EXPECT_FALSE(first[2]->ActiveSelf());
    EXPECT_EQ(Get("coinImage"), first[2]);
    EXPECT_EQ(Get("coinImage"), first[0]);
    EXPECT_EQ(Get("coinImage"), first[3]);
    EXPECT_EQ(Get("coinImage"), first[1]);
    EXPECT_EQ(made, 4);
}

TEST_F(PoolFixture, UnknownTagWarnsOnceAndTouchesNoQueue) {
    Build({{"coinImage", Named("coin"), 2, 0.0f}});
    Log::Capture capture;
    EXPECT_EQ(Get("coinimage"), nullptr) << "tags compare exactly";
    EXPECT_EQ(capture.Count(Log::Level::Warning, "Check out the tag of the object"), 1);
    EXPECT_EQ(Pools().poolDictionary.at("coinImage").size(), 2u);
    // Still one entry: the failed lookup must not insert an empty queue under the misspelt tag.
    EXPECT_EQ(Pools().poolDictionary.size(), 1u);
}

// Time stands still (scale 0): the automatic return counts real time, the delayed release waits.
TEST_F(PoolFixture, AutomaticReturnCountsRealTimeAndDelayedReleaseScaledTime) {
    Build({{"slow", Named("slow"), 1, 2.5f}, {"plain", Named("plain"), 3, 0.0f}});
    Time::SetScale(0.0f);

    struct Case {
        const char* what;
        const char* tag;
        bool returnObject;
        float returnTime;
        double backAfter;  // seconds of real time
    };
    // The first case asks for no return, yet its entry's 2.5 s switches one on, and the copy is
    // back after the 1 s passed in. The second entry has 0, so there the request itself switches
    // it on.
    const Case cases[] = {
        {"the entry's return time only switches the return on: 1 s", "slow", false, 1.0f, 1.0},
        {"a custom return time is the delay", "plain", true, 0.25f, 0.25},
    };
    for (const Case& c : cases) {
        SceneObject* o = Get(c.tag, c.returnObject, c.returnTime);
        ASSERT_NE(o, nullptr) << c.what;
        // Stops two frames short of the delay and then runs three more, which pins the return to a
        // narrow window: for 0.25 s, still out at about 0.217 s and back by about 0.267 s.
        RunFor(c.backAfter - 2 * Step);
        EXPECT_TRUE(o->ActiveSelf()) << c.what;
        RunFor(3 * Step);
        EXPECT_FALSE(o->ActiveSelf()) << c.what;
        // A returned copy joins the back of the queue; in the plain pool two idle copies are ahead
        // of it.
        EXPECT_EQ(Pools().poolDictionary.at(c.tag).back().Get(), o) << c.what;
    }

    SceneObject* plain = Get("plain");
    // Counted while `plain` is out, so 2 of the 3 copies are idle and its release will make 3.
    const size_t idle = Pools().poolDictionary.at("plain").size();
    // The last argument is the active state the copy is left in. With true it stays active, so
    // only the queue size can tell when the release happened.
    Pools().StartReleaseObjectInTime("plain", plain, 0.5f, true);
    RunFor(2.0);
    EXPECT_EQ(Pools().poolDictionary.at("plain").size(), idle) << "a scaled wait does not run while time stands still";
    Time::SetScale(1.0f);
    RunFor(0.5 + Step);
    EXPECT_EQ(Pools().poolDictionary.at("plain").size(), idle + 1);
    EXPECT_TRUE(plain->ActiveSelf()) << "released in the state asked for";
}

TEST_F(PoolFixture, ReleasedObjectKeepsTheParentItsUserGaveIt) {
    Build({{"ticketUsed", Named("ticket"), 1, 0.0f}});
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* ticket = Get("ticketUsed");
    ticket->GetTransform().SetParent(&holder->GetTransform());
    Pools().ReleaseObject("ticketUsed", ticket, false);
    // Releasing does not move the copy back under the pool's parent, so a queued copy can still
    // hang under another object and would share that object's fate.
    EXPECT_EQ(ticket->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(Get("ticketUsed"), ticket);
}

TEST_F(PoolFixture, SecondManagerRemovesOnlyItselfAndBuildsNothing) {
    Build({{"coinImage", Named("coin"), 2, 0.0f}}, /*second=*/true);
    SceneObject* host = app.ActiveScene().FindObject("PoolManager");
    ASSERT_NE(host, nullptr);
    // The host and the first manager must survive, so the newcomer may remove its own component
    // but not the object they share.
    EXPECT_EQ(host->GetComponents<PoolManager>().size(), 1u);
    // Two managers building the same pool would have made 4.
    EXPECT_EQ(made, 2) << "only the first manager made copies";
    int parents = 0;
    for (SceneObject* root : app.ActiveScene().Roots()) parents += root->Name() == "coinImage";
    EXPECT_EQ(parents, 1);
}

}  // namespace
