#pragma once
// A fixed overlay (a top bar, a coin counter...) shown only while one of the panels it lists is
// open. The overlay root (VUIFixPanel) registers it by fixPanelId.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine { class CanvasGroup; }

class VUIFix : public Engine::Component {
public:
    std::string fixPanelId;
    std::vector<std::string> panelIDs;  // the panels it shows with
    Engine::CanvasGroup* myCanvasGroup = nullptr;

    // Shows the overlay (opaque, interactable, blocking taps) when `panelID` is one of its
    // panels and returns true; otherwise hides it and lets taps through, and returns false.
    bool ShotDown(const std::string& panelID);

protected:
    void OnCreate() override;
};
