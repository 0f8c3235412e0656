#pragma once
// The panel root: on its first frame it registers every active VUIPanelChild below it by Id,
// opens the one named by startPanel and hides the others. Panels are then switched by id:
//
//   VUIPanel::Open("shop");    // closes the active panel (another id) and opens "shop"
//   VUIPanel::Close("shop");   // closes it if it is the active one
//   VUIPanel::Get("shop");     // the registered panel, or nullptr
//
// Panels added after the first frame are not registered.
#include <map>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

class VUIPanelChild;

class VUIPanel : public Engine::Component {
public:
    static inline Engine::Ref<VUIPanel> instance;  // the root created last

    std::map<std::string, Engine::Ref<VUIPanelChild>> panelList;
    Engine::Ref<VUIPanelChild> activePanel;
    std::string startPanel;
    bool isLoading = false;  // a scene may set it; no code reads it

    // Closes the active panel when it has another id, then opens `panelId`; nullptr when no
    // panel has that id (the old one closes all the same).
    static VUIPanelChild* Open(const std::string& panelId);
    // Closes the active panel if its id is `panelId` and returns it; nullptr otherwise. Logs
    // "Active Panel Not found" when there is no active panel.
    static VUIPanelChild* Close(const std::string& panelId);
    static VUIPanelChild* Get(const std::string& panelId);

protected:
    void OnCreate() override;
    void OnStart() override;
};
