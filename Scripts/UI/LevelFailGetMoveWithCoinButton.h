#pragma once
// The coin continue of the lose screen: when the full row lost the level, one more slot for the
// rest of the level costs `price` coins. A tap the balance can pay spends them (one save with the
// purchase), opens the slot, closes the lose screen and play goes on; a tap it cannot pay floats
// the not-enough notice up and changes nothing. The screen shows the button only when a slot
// more would help (GoalController::CanAddSlot).
//
//   withCoin->price = CoinPrices::Continue;
//   withCoin->widenRow = [](int slots) { ... };   // the scene's tray grows with the row
#include <functional>

#include "Core/UI/UIButton.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Event.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"

class LevelFailGetMoveWithCoinButton : public Core::UI::UIButton {
public:
    Engine::Ref<Engine::SceneObject> notEnoughText;
    Engine::Vec3 _notEnoughStartPos{0.0f};
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Component> anim;
    bool isClicked = false;
    int price = 0;
    std::function<void(int slots)> widenRow;

    // The button reads as payable or not: its face dims while the balance is short.
    void CheckButtonInteractable();
    void ClickEvent() { DoAction(); }
    // Spends the price and grants the continue; false (nothing changed) when it cannot.
    bool ClickRewards();
    void MoveNotEnoughText();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;
    void DoAction() override;

private:
    Engine::Event<>::ListenerId coinListener_ = 0;
};
