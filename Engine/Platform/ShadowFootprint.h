#pragma once
// Where on screen a box of the world may change pixels: its own outline, and with its shadow the
// strip down to the floor along the light. The frame's damage and the still layer's repaints
// both ask it; a key high in flight casts a slanted strip, which Bands follows more tightly than
// the rectangle around it.
//
//   const ShadowFootprint footprint(view, shadows, list.light, width, height);
//   layerWork.Mark(footprint.Rect(bounds), LayerWork::Now);
//   footprint.Bands(bounds).AppendTo(regions);
#include "Engine/Math/Math.h"
#include "Engine/Platform/ScreenRect.h"
#include "Engine/Platform/StillParts.h"

namespace Engine {
class Light;
}

namespace Engine::Platform {

struct CameraView;
class ShadowPass;

// The pixels of a `width` x `height` buffer a box covers; all of them when it reaches behind
// the camera, none for an empty box (min above max).
ScreenRect ProjectedRect(const Mat4& viewProj, const WorldBox& box, int width, int height);

class ShadowFootprint {
public:
    // `light` may be null (shadows then fall straight down); `shadows` gives the light box, the
    // floor and whether shadows are drawn at all.
    ShadowFootprint(const CameraView& view, const ShadowPass& shadows, const Light* light, int width, int height);

    // The pixels the box itself covers.
    ScreenRect Projected(const WorldBox& box) const;
    // The pixels the box may cover, and with `shadow` those of its shadow on the floor too.
    ScreenRect Rect(const WorldBox& box, bool shadow = true) const;
    // The same pixels as Rect, as bands of that rectangle each only as wide as the outline of the
    // box and its shadow is there.
    ScreenPlace Bands(const WorldBox& box) const;

private:
    const CameraView& view_;
    const ShadowPass& shadows_;
    Vec3 down_{0.0f, -1.0f, 0.0f};
    float margin_ = 0.0f;  // a few shadow texels: the soft edge of a shadow
    int width_, height_;
};

}  // namespace Engine::Platform
