/*
 * Combines the settings of the enabled canvas groups from a transform up to the root, through one
 * shared walk that a visitor can cut short.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

// Calls visit for each enabled group from `from` up to the root; stops when it returns false.
template <class F>
void ForEachGroupAbove(const Transform& from, F&& visit) {
    for (const Transform* t = &from; t; t = t->Parent()) {
        for (auto& component : t->GetSceneObject().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->Enabled() && !visit(*group)) return;
        }
    }
}

}  // namespace

// Multiplies without stopping early: a group at 0.5 inside another at 0.5 gives 0.25, and no
// enabled group gives 1.
float CanvasGroup::ChainAlpha(const Transform& from) {
    float alpha = 1.0f;
    ForEachGroupAbove(from, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::ChainInteractable(const Transform& from) {
    bool all = true;
    // The assignment is both the result and the signal to go on, so the first group that is off
    // ends the walk with false.
    ForEachGroupAbove(from, [&](const CanvasGroup& g) { return all = g.interactable; });
    return all;
}

bool CanvasGroup::ChainBlocksRaycasts(const Transform& from) {
    bool all = true;
    ForEachGroupAbove(from, [&](const CanvasGroup& g) { return all = g.blocksRaycasts; });
    return all;
}

}  // namespace Engine
