#pragma once
// The rectangle of an interface element, in reference units of its canvas.
//
// The element's pivot is at its Transform's local position; the rect spans
// [-pivot * size, (1 - pivot) * size] around it (before the transform's scale and rotation).
// Anchors are a layout aid on top: the anchor reference point is the point of the parent rect
// between anchorMin and anchorMax (interpolated by the pivot), and
//   AnchoredPosition() = localPosition.xy - that point (relative to the parent's pivot).
// With anchorMin != anchorMax the size stretches with the parent: size = parent span of the
// anchors + sizeDelta.
//
//   auto* rt = button->AddComponent<RectTransform>();
//   rt->SetAnchors({0.5f, 0}, {0.5f, 0});   // bottom centre of the parent
//   rt->sizeDelta = {600, 180};
//   rt->SetAnchoredPosition({0, 300});
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Width and height in reference units (sizeDelta plus the stretched anchor span).
    Vec2 Size() const;
    // The rect in the element's own local space: x, y of the lower-left corner, width, height.
    Vec4 LocalRect() const;
    // The four corners in world space (screen pixels): lower left, upper left, upper right,
    // lower right.
    void WorldCorners(Vec3 out[4]) const;
    // True when the screen point lies inside the element's rect.
    bool Contains(Vec2 screenPoint) const;
    // Sets the anchors and pivot to stretch over the whole parent with zero offsets.
    void StretchToParent();
};

}  // namespace Engine
