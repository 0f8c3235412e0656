#pragma once
// Opacity and tap handling for a subtree of the interface. Groups multiply down the tree.
// Not interactable: buttons below ignore presses. Not blocking: elements below let presses
// through to whatever is underneath (and the board).
#include "Engine/Scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine
