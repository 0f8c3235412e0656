#pragma once
// A trail: the recent path of its transform, drawn as a ribbon fading from startColor (newest)
// to endColor (oldest). Points are recorded by the engine each frame while emitting; old points
// expire whether or not it emits, so a trail that stops emitting fades out behind its object.
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

struct TrailPoint {
    Vec3 position{0.0f};
    double time = 0.0;
};

class TrailRenderer : public Component {
public:
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float time = 0.25f;  // seconds a point lives
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    const std::vector<TrailPoint>& Points() const { return points_; }
    // Drops points older than `time` and, while emitting, adds the current world position once
    // it is more than minVertexDistance from the newest point. `now` is scaled time; called by
    // the RenderSystem each frame while the component is active and enabled.
    void Record(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace Engine
