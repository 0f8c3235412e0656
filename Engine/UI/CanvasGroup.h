#pragma once
// Opacity and tap handling for a subtree of the interface. Groups multiply down the tree.
// Not interactable: buttons below ignore presses. Not blocking: elements below let presses
// through to whatever is underneath (and the board).
//
//   auto* group = panel->AddComponent<CanvasGroup>();
//   group->alpha = 0;  group->interactable = false;  // hidden and dead to taps while closed
#include "Engine/Scene/Component.h"

namespace Engine {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The enabled groups on this transform and every one above it, combined.
    static float ChainAlpha(const Transform& from);
    static bool ChainInteractable(const Transform& from);
    static bool ChainBlocksRaycasts(const Transform& from);
};

}  // namespace Engine
