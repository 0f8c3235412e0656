/*
 * Hides the popups below this object and fills a static registry with them, which Get searches
 * without needing the root.
 */
#include "Demos/Panels/VUIPopup.h"

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Demos/Panels/VUIPopupChild.h"

void VUIPopup::OnCreate() { m = this; }

void VUIPopup::OnStart() {
    // The map is static and outlives a scene, so entries of an earlier root are dropped first.
    popupList.clear();
    for (VUIPopupChild* popup : GetSceneObject().GetComponentsInChildren<VUIPopupChild>()) {
        // Hidden before the id check, so the first duplicate is hidden too, though it is not
        // registered.
        popup->ShotDown();
        if (!popupList.emplace(popup->Id, popup).second) {
            Engine::Log::Error("Two popups have the id \"{}\"; the popups from '{}' on are not registered",
                               popup->Id, popup->Name());
            return;
        }
    }
}

VUIPopupChild* VUIPopup::Get(const std::string& panelId) {
    auto found = popupList.find(panelId);
    return found == popupList.end() ? nullptr : found->second.Get();
}
