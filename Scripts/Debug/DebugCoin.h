#pragma once
// A tester's button that grants `giveAmount` coins per tap (negative takes them away), under the
// coin rules: never below zero, stored at once, and the counter runs to the new balance.
//
//   button->onClick.AddListener([coin] { coin->ClickEvent(); });
#include "Engine/Scene/Component.h"

class DebugCoin : public Engine::Component {
public:
    static constexpr const char* Source = "debug";

    int giveAmount = 0;

    void ClickEvent();

protected:
    void OnStart() override;
};
