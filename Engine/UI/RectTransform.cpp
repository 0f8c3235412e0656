#include "Engine/UI/RectTransform.h"

#include <cmath>

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

namespace {

// A rect centred on its pivot: x, y of the lower-left corner, width, height.
Vec4 CentredRect(Vec2 size) { return {-0.5f * size.x, -0.5f * size.y, size.x, size.y}; }

// The parent's rect in the parent's local space; a zero rect at the origin when the parent is
// no interface element (then anchors add nothing and the size is sizeDelta).
Vec4 ParentRect(const RectTransform& rt) {
    const Transform* parent = rt.GetTransform().Parent();
    if (!parent) return Vec4(0.0f);
    const SceneObject& p = parent->GetSceneObject();
    if (const auto* canvas = p.GetComponent<Canvas>()) return CentredRect(canvas->Size());
    if (const auto* prt = p.GetComponent<RectTransform>()) return prt->LocalRect();
    return Vec4(0.0f);
}

// The point of the parent rect between the anchors, interpolated by the pivot.
Vec2 AnchorReference(const RectTransform& rt) {
    const Vec4 parent = ParentRect(rt);
    const Vec2 origin{parent.x, parent.y};
    const Vec2 size{parent.z, parent.w};
    const Vec2 low = origin + rt.anchorMin * size;
    const Vec2 high = origin + rt.anchorMax * size;
    return low + (high - low) * rt.pivot;
}

}  // namespace

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(GetTransform().localPosition) - AnchorReference(*this);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3& local = GetTransform().localPosition;
    const Vec2 p = AnchorReference(*this) + position;
    local.x = p.x;
    local.y = p.y;
}

Vec2 RectTransform::Size() const {
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->Size();
    const Vec4 parent = ParentRect(*this);
    return sizeDelta + (anchorMax - anchorMin) * Vec2(parent.z, parent.w);
}

Vec4 RectTransform::LocalRect() const {
    const Vec2 size = Size();
    if (GetComponent<Canvas>()) return CentredRect(size);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::WorldCorners(Vec3 out[4]) const {
    const Mat4 toWorld = GetTransform().LocalToWorld();
    const Vec4 r = LocalRect();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec3(toWorld * Vec4(local[i], 0.0f, 1.0f));
}

// The rect on screen is a parallelogram (scale and z-rotation up the chain): solve the point
// in the basis of its edges. A rect squashed to nothing contains nothing.
bool RectTransform::Contains(Vec2 screenPoint) const {
    Vec3 corners[4];
    WorldCorners(corners);
    const Vec2 origin{corners[0]};
    const Vec2 u = Vec2(corners[3]) - origin;  // along the bottom edge
    const Vec2 v = Vec2(corners[1]) - origin;  // up the left edge
    const float det = u.x * v.y - u.y * v.x;
    if (!(std::abs(det) > 1e-6f)) return false;
    const Vec2 d = screenPoint - origin;
    const float a = (d.x * v.y - d.y * v.x) / det;
    const float b = (u.x * d.y - u.y * d.x) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace Engine
