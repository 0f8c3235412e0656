#pragma once
// Behind the loading screen, one of each kind of thing a level draws, made one a frame: the
// level's light and its shadows (soft, and for a frame each none and hard, as the slow-device
// watchdog may choose), the quilted ground, a key with its outline, number, trail
// and burst, a blocked key's padlock, a block of every scene material, and under the canvas's
// background every picture of the interface (the driver makes a variant of its own for some
// sizes and kinds of picture, and each is painted once). The world renderer
// draws them under the loading screen's opaque canvas, so the graphics driver compiles every
// shader and state variant a level uses (and the ground's picture is painted) while the bar
// fills, rather than in the level's first frames.
//
//   auto* warmUp = SceneObject::Create("WorldWarmUp")->AddComponent<WorldWarmUp>();
//   warmUp->canvas = &canvas->GetTransform();   // the loading screen's, background first
//
// It waits a few frames first: the frames with no world in them build the world's shader
// programs and the rest of the glyphs, one a frame.
#include <functional>
#include <vector>

#include "Engine/Render/Light.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Transform.h"

class WorldWarmUp : public Engine::Component {
public:
    // Frames before the first part appears; then one part a frame.
    static constexpr int FirstFrame = 20;

    Engine::Transform* canvas = nullptr;  // set before the first frame

    int Made() const { return made_; }
    bool Done() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<std::function<void()>> parts_;
    Engine::Light* light_ = nullptr;
    int frames_ = 0;
    int made_ = 0;
};
