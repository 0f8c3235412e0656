/*
 * Adds the reward animations to a level scene whose interface is already built. It first creates a
 * PoolManager with templates for the flying icons, the spawners that go with them and the "-1"
 * ticket labels. It then links the counter's coin to the next-level button and the loading
 * rewards, and sets two looping-style effects on the lose screen. The last two steps find their
 * objects by name, so the screens must exist by then; a name that isn't found skips its part
 * silently.
 */
#include "Scenes/LevelRewards.h"

#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/InterfaceKit.h"
#include "Scenes/RewardIcons.h"
#include "Scripts/Services/PoolManager.h"
#include "Scripts/UI/BombBoosterSpawner.h"
#include "Scripts/UI/CoinSpawner.h"
#include "Scripts/UI/HeartSpawner.h"
#include "Scripts/UI/LoadingReward.h"
#include "Scripts/UI/LoadingRewardIconManager.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/SkipItSpawner.h"
#include "Scripts/UI/TicketUsed.h"
#include "Scripts/UI/TrophySpawner.h"
#include "Scripts/UI/UIFadeInOutEffect.h"
#include "Scripts/UI/UIScaleEffect.h"

namespace LevelRewards {

namespace {

using namespace Engine;
namespace Ui = Strongbox::Ui;

constexpr Vec2 SpawnerSize{10.0f, 10.0f};
constexpr float TicketFontSize = 64.0f;
// Sizes a TextMesh in the scene, not canvas text, so it isn't on the same scale as TicketFontSize.
constexpr float TicketWorldSize = 0.45f;
constexpr float TapToContinueFade = 0.35f;  // the label's low opacity
constexpr float TapToContinueFadeTime = 0.7f;
constexpr float MessagePulseMin = 0.97f;
constexpr float MessagePulseMax = 1.03f;
constexpr float MessagePulseTime = 0.8f;

template <class T>
ObjectTemplate SpawnerTemplate(const char* name) {
    // The lambda captures only the pointer, so the name must outlive the template; the string
    // literals given in Pools do. Each call builds a new object.
    return [name] {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>()->sizeDelta = SpawnerSize;
        o->AddComponent<T>();
        return o;
    };
}

// Canvas form of the label: it fills moneyText, while the in-game form below fills
// moneyTextInGame.
SceneObject* TicketLabel() {
    SceneObject* o = SceneObject::Create("TicketUsed");
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {240.0f, 90.0f};
    auto* ticket = o->AddComponent<TicketUsed>();
    ticket->moneyText = Ui::AddOutlinedText(*rect, "-1", TicketFontSize, Ui::UiColor::White);
    ticket->startColor = Ui::UiColor::White;
    return o;
}

SceneObject* TicketLabelInGame() {
    SceneObject* o = SceneObject::Create("TicketUsedInGame");
    auto* text = o->AddComponent<TextMesh>();
    text->text = "-1";
    text->size = TicketWorldSize;
    text->outlineColor = Ui::UiColor::Outline;
    auto* ticket = o->AddComponent<TicketUsed>();
    ticket->moneyTextInGame = text;
    ticket->startColor = RewardIcons::Orange;
    return o;
}

void Pools() {
    const RewardIcons::Set& pictures = RewardIcons::Pictures();
    auto* pool = SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
    using RewardIcons::IconTemplate;
    // Each reward has two entries, one for its icons and one for its spawner. The pool names come
    // from the constants of the spawner classes and TicketUsed, so a renamed pool stays in step
    // here. The ticket entries pass plain functions as templates, as they need no captured name.
    pool->pools = {
        {CoinSpawner::Times.iconPool, IconTemplate("FlyingCoin", Ui::Pictures().coin, Color::White()), IconPoolSize, 0.0f},
        {HeartSpawner::Times.iconPool, IconTemplate("FlyingHeart", pictures.heart, RewardIcons::Red), TokenPoolSize, 0.0f},
        {BombBoosterSpawner::Times.iconPool, IconTemplate("FlyingBomb", pictures.bomb, RewardIcons::Charcoal), TokenPoolSize, 0.0f},
        {SkipItSpawner::Times.iconPool, IconTemplate("FlyingSkipIt", pictures.skipIt, RewardIcons::Blue), TokenPoolSize, 0.0f},
        {TrophySpawner::Times.iconPool, IconTemplate("FlyingTrophy", pictures.trophy, RewardIcons::Gold), TokenPoolSize, 0.0f},
        {CoinSpawner::Times.ownPool, SpawnerTemplate<CoinSpawner>("CoinSpawner"), SpawnerPoolSize, 0.0f},
        {HeartSpawner::Times.ownPool, SpawnerTemplate<HeartSpawner>("HeartSpawner"), SpawnerPoolSize, 0.0f},
        {BombBoosterSpawner::Times.ownPool, SpawnerTemplate<BombBoosterSpawner>("BombBoosterSpawner"), SpawnerPoolSize, 0.0f},
        {SkipItSpawner::Times.ownPool, SpawnerTemplate<SkipItSpawner>("SkipItSpawner"), SpawnerPoolSize, 0.0f},
        {TrophySpawner::Times.ownPool, SpawnerTemplate<TrophySpawner>("TrophySpawner"), SpawnerPoolSize, 0.0f},
        {TicketUsed::Pool, TicketLabel, SpawnerPoolSize, 0.0f},
        {TicketUsed::PoolInGame, TicketLabelInGame, SpawnerPoolSize, 0.0f},
    };
}

// The counter's coin: where the next-level button's coins land, and a registered reward icon.
void CoinCounter(Scene& scene) {
    SceneObject* icon = scene.FindObject("CoinIcon");
    // Without the coin there is no landing place and nothing to register, so the icon manager
    // isn't made either.
    if (!icon) return;
    if (SceneObject* next = scene.FindObject("NextButton"))
        if (auto* button = next->GetComponent<NextButton>()) button->coinFlyTarget = icon;
    // Created before the LoadingReward, so the manager already exists when that component is
    // added.
    SceneObject::Create("LoadingRewardIconManager")->AddComponent<LoadingRewardIconManager>();
    auto* reward = icon->AddComponent<LoadingReward>();
    reward->image = icon->GetComponent<Image>();
    reward->rewardIcon = Ui::Pictures().coin;
    reward->loadingIcon = Ui::Pictures().ring;
    reward->ticketIcon = RewardIcons::Pictures().ticket;
}

// On the lose screen, "Tap to continue" breathes and the message gently pulses.
void Pulses(Scene& scene) {
    if (SceneObject* tap = scene.FindObject("LevelFailPopUpTapToContinueButton"))
        if (Transform* label = tap->GetTransform().Find("Label")) {
            auto* fade = label->GetSceneObject().AddComponent<UIFadeInOutEffect>();
            fade->fadeValeu = TapToContinueFade;
            fade->fadeTime = TapToContinueFadeTime;
        }
    SceneObject* lose = scene.FindObject("LoseParent");
    // A missing lose screen gives null just as a missing message does, so the one check below
    // covers both.
    Transform* message = lose ? lose->GetTransform().Find("Panel/Message") : nullptr;
    if (!message) return;
    auto* pulse = message->GetSceneObject().AddComponent<UIScaleEffect>();
    // The limits lie 3% either side of full size: a message 200 units wide would go between 194
    // and 206.
    pulse->minScale = MessagePulseMin;
    pulse->maxScale = MessagePulseMax;
    pulse->scaleSpeedTime = MessagePulseTime;
}

}  // namespace

// Call once per scene, since a second call would create another PoolManager and add the effects
// again.
void Build(Scene& scene) {
    Pools();
    CoinCounter(scene);
    Pulses(scene);
}

}  // namespace LevelRewards
