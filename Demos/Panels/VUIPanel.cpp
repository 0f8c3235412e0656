/*
 * Keeps the panels by id and switches between them through static calls that go to the current
 * root. It reads activePanel but does not write it: VUIPanelChild::Open does, including for the
 * start panel.
 */
#include "Demos/Panels/VUIPanel.h"

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Demos/Panels/VUIPanelChild.h"

void VUIPanel::OnCreate() { instance = this; }

void VUIPanel::OnStart() {
    panelList.clear();
    for (VUIPanelChild* child : GetSceneObject().GetComponentsInChildren<VUIPanelChild>()) {
        // emplace keeps the first panel of an id. A duplicate ends the loop, so that panel and
        // those after it are neither opened nor hidden here.
        if (!panelList.emplace(child->Id, child).second) {
            Engine::Log::Error("Two panels have the id \"{}\"; the panels from '{}' on are not registered",
                               child->Id, child->Name());
            return;
        }
        if (startPanel == child->Id)
            child->Open(0.0f);
        else
            child->ShotDown();
    }
}

VUIPanelChild* VUIPanel::Open(const std::string& panelId) {
    VUIPanel* root = instance.Get();
    if (!root) return nullptr;
    // Opening the id that is already active skips the close and only plays the opening again. The
    // old panel's close and the new one's opening run side by side.
    if (VUIPanelChild* active = root->activePanel.Get(); active && active->Id != panelId) active->Close();
    VUIPanelChild* panel = Get(panelId);
    if (!panel) return nullptr;
    panel->Open(0.0f);
    return panel;
}

VUIPanelChild* VUIPanel::Close(const std::string& panelId) {
    VUIPanel* root = instance.Get();
    VUIPanelChild* active = root ? root->activePanel.Get() : nullptr;
    if (!active) {
        Engine::Log::Error("Active Panel Not found");
        return nullptr;
    }
    // A panel that is not the active one is left alone, without a log entry.
    if (active->Id != panelId) return nullptr;
    active->Close();
    return active;
}

VUIPanelChild* VUIPanel::Get(const std::string& panelId) {
    VUIPanel* root = instance.Get();
    if (!root) return nullptr;
    auto found = root->panelList.find(panelId);
    return found == root->panelList.end() ? nullptr : found->second.Get();
}
