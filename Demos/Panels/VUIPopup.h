#pragma once
// The popup root: on its first frame it hides and registers every active VUIPopupChild below
// it by Id, so that `VUIPopup::Get("message")->OnOpen()->SetText(...)` finds it.
#include <map>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

class VUIPopupChild;

class VUIPopup : public Engine::Component {
public:
    Engine::Ref<VUIPopup> m;  // itself
    static inline std::map<std::string, Engine::Ref<VUIPopupChild>> popupList;
    static inline Engine::Ref<VUIPopupChild> activePopup;  // kept for bindings; nothing sets it

    static VUIPopupChild* Get(const std::string& panelId);

protected:
    void OnCreate() override;
    void OnStart() override;
};
