/*
 * Switches one overlay on or off through its canvas group, by looking up the opened panel's id in
 * its list.
 */
#include "Demos/Panels/VUIFix.h"

#include <algorithm>

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"

void VUIFix::OnCreate() { myCanvasGroup = GetComponent<Engine::CanvasGroup>(); }

// The return value depends on the list alone: an empty list gives false, and a missing canvas
// group changes nothing on screen.
bool VUIFix::ShotDown(const std::string& panelID) {
    const bool shown = std::find(panelIDs.begin(), panelIDs.end(), panelID) != panelIDs.end();
    if (myCanvasGroup) {
        if (shown) {
            myCanvasGroup->alpha = 1.0f;
            myCanvasGroup->interactable = true;
            myCanvasGroup->blocksRaycasts = true;
        } else {
            myCanvasGroup->interactable = false;
            myCanvasGroup->alpha = 0.0f;
            myCanvasGroup->blocksRaycasts = false;
        }
    }
    return shown;
}
