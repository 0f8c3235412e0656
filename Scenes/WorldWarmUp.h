#pragma once
// Behind the loading screen, one of each kind of thing a level draws, made one a frame: the
// level's light and its shadows (soft, and for a frame none, as the slow-device watchdog may
// choose), the quilted ground, a key with its outline, number, trail
// and burst, a blocked key's padlock, a block of every scene material (then all of them again
// under each kind of shadow, still but changing colour, as a flooded key does), and under the canvas's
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
#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Transform.h"

namespace Engine {
class MeshRenderer;
}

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
    // Frames for a stopped key's shadow to count as settled, with a few to spare.
    static constexpr int ShadowsSettleFrames = 16;

    // A renderer changing between its own materials and equal copies, one a frame.
    struct Recoloured {
        Engine::MeshRenderer* renderer;
        std::vector<Engine::MaterialPtr> own, copies;
    };

    std::vector<std::function<void()>> parts_;
    std::vector<Recoloured> recoloured_;
    Engine::Light* light_ = nullptr;
    Engine::Transform* key_ = nullptr;
    int frames_ = 0;
    int made_ = 0;
};
