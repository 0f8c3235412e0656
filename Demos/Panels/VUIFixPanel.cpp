/*
 * Gathers the overlays below this object into a static list at start, then passes the id of an
 * opened panel on to them. The list is shared by the static calls, so the root that starts last
 * replaces it.
 */
#include "Demos/Panels/VUIFixPanel.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Transform.h"
#include "Demos/Panels/VUIFix.h"

void VUIFixPanel::OnStart() {
    FixList registered;
    for (VUIFix* fix : GetSceneObject().GetComponentsInChildren<VUIFix>()) {
        const bool taken = std::any_of(registered.begin(), registered.end(),
                                       [&](const auto& entry) { return entry.first == fix->fixPanelId; });
        // A repeated id ends the registration: ids a, b, a, c leave only a and b in the list.
        if (taken) {
            Engine::Log::Error("Two overlays have the id \"{}\"; the overlays from '{}' on are not registered",
                               fix->fixPanelId, fix->Name());
            break;
        }
        registered.emplace_back(fix->fixPanelId, fix);
    }
    // Replaces the list as a whole, dropping entries left by an earlier root.
    fixPanels = std::move(registered);
    // First among its siblings, so the overlays draw behind the panels.
    GetTransform().SetAsFirstSibling();
}

void VUIFixPanel::FixOpen(const std::string& activePanelId) {
    for (const auto& entry : fixPanels)
        if (VUIFix* fix = entry.second.Get()) fix->ShotDown(activePanelId);
}

// Null means either an unknown id or an overlay that no longer exists.
VUIFix* VUIFixPanel::Get(const std::string& id) {
    auto found = std::find_if(fixPanels.begin(), fixPanels.end(), [&](const auto& entry) { return entry.first == id; });
    return found == fixPanels.end() ? nullptr : found->second.Get();
}
