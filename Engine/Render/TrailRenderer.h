#pragma once
// A trail: the recent path of its transform, drawn as a ribbon fading from startColor (newest)
// to endColor (oldest). Points are recorded by the engine each frame while emitting.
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
    // Records the current position and drops old points; called by the engine each frame.
    void Record(double now);

protected:
    void OnDisable() override { points_.clear(); }

private:
    std::vector<TrailPoint> points_;
};

}  // namespace Engine
