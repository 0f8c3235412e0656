#pragma once
// A key test of the panel framework: A opens the panel "test", S opens "test2", W opens the
// popup "message" with a test title and text, Q reloads the first scene of the scene list.
#include "Engine/Scene/Component.h"

class Sample : public Engine::Component {
public:
    static constexpr const char* FirstPanelId = "test";
    static constexpr const char* SecondPanelId = "test2";
    static constexpr const char* PopupId = "message";
    static constexpr const char* PopupText = "Bildirim Deniyrouz ";
    static constexpr const char* PopupTitle = "Bildirim !";
    static constexpr int FirstSceneIndex = 0;

protected:
    void OnUpdate() override;
};
