/*
 * Keeps a time-ordered list of recent positions, dropping old points before adding a new one.
 * Expiry runs even when not emitting.
 */
#include "Engine/Render/TrailRenderer.h"

#include <algorithm>

#include "Engine/Render/RenderSystem.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

void TrailRenderer::Record(double now) {
    // Points are kept oldest first, so the expired ones are a prefix.
    auto firstLive = std::find_if(points_.begin(), points_.end(),
                                  [&](const TrailPoint& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), firstLive);
    if (!emitting) return;
    const Vec3 position = GetTransform().Position();
    // Only the newest point is compared, so an object at rest adds no duplicates until that point
    // expires.
    if (points_.empty() || glm::distance(points_.back().position, position) > minVertexDistance)
        points_.push_back({position, now});
}

void TrailRenderer::OnEnable() { App::Current().GetSystem<RenderSystem>().Register(this); }

void TrailRenderer::OnDisable() {
    // Clearing here keeps a re-enabled trail from joining its old path to the new position.
    points_.clear();
    if (auto* system = App::Current().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace Engine
