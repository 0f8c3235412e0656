/*
 * Answers what a graphic looks like and whether presses reach it, by walking the canvas groups
 * above on each call, so nothing here is cached.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
    // tint_ stays apart from color, so dimming a control never overwrites the colour its owner
    // set.
    Color c = color * tint_;
    c.a *= GroupAlpha();
    return c;
}

float Graphic::GroupAlpha() const { return CanvasGroup::ChainAlpha(GetTransform()); }
bool Graphic::GroupsInteractable() const { return CanvasGroup::ChainInteractable(GetTransform()); }
bool Graphic::GroupsBlockRaycasts() const { return CanvasGroup::ChainBlocksRaycasts(GetTransform()); }

}  // namespace Engine
