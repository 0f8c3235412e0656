#pragma once
// The debug menu's container on the overlay: it hides itself, and all the tools in it, unless
// the remote flag "isShowDebugMenu" is on.
//
//   menu->AddComponent<DebugConsole>();   // the coin grant, level jump and frame counter below it
#include "Engine/Scene/Component.h"

class DebugConsole : public Engine::Component {
public:
    static Engine::Ref<DebugConsole> Instance;  // declared for the tools; nothing sets it

protected:
    void OnCreate() override;
};
