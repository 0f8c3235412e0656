#pragma once
// A tap anywhere hurries the win's celebration: from the moment every lock has its key (the safe
// opening, the wait for the win screen, the coin count-up) until the win screen rests, and again
// after the next-level tap (the coin flight, the credit, the load). Hurrying runs the same
// routines and tweens on a faster clock (the time scale), so the result and the coins land
// exactly as they would without the tap, only sooner. A tap hurries its own stretch to its end;
// the tap that started a stretch (the winning key's, the next-level button's) does not hurry it.
//
//   auto* hurry = uiObject->AddComponent<CelebrationHurry>();
//   hurry->next = nextButton;
#include <cstdint>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

class NextButton;

class CelebrationHurry : public Engine::Component {
public:
    static constexpr float HurryScale = 8.0f;

    Engine::Ref<NextButton> next;

    bool Hurrying() const { return hurrying_; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase { Play, Celebrating, AtRest, Leaving };
    Phase CurrentPhase() const;
    void SetHurry(bool on);

    Phase phase_ = Phase::Play;
    uint64_t phaseFrame_ = 0;
    bool hurrying_ = false;
};
