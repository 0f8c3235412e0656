#pragma once
// Shows a scene object a while after this component's object is shown: the lose screen's
// "Tap to continue" appears a moment after the screen, once the player has read it.
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

class DelayedReveal : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    float delay = 2.0f;  // seconds of scaled time

protected:
    void OnEnable() override { StartRoutine(Reveal()); }

private:
    Engine::Routine Reveal();
};
