#pragma once
// The input system: holds the events fed between frames (Input::Inject*) and turns them into
// this frame's pointer and key state in the input phase, before the interface system looks at
// the press. Made first by the App, so it steps before every other system.
#include "Engine/Scene/App.h"

namespace Engine {

class InputSystem : public FrameSystem {
public:
    void OnInput() override;
    void OnEndFrame() override;
};

}  // namespace Engine
