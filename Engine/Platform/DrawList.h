#pragma once
// What one frame draws: the active, enabled render components of the loaded scenes (the active
// scene and the persistent one), sorted by kind in a single pass over App::AllComponents(), plus
// the scene's directional light; particle systems and trails come from the render system's
// lists. Collected once per frame; the lists keep their storage.
// The pass over every component is made only when some component started or stopped being
// active (Component::ActiveSetVersion); other frames only filter the render components kept
// from it (a renderer without a mesh, a text without letters, a light turned into a spot).
#include <cstdint>
#include <vector>

namespace Engine {
class App;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;
}  // namespace Engine

namespace Engine::Platform {

struct DrawList {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextMesh*> texts;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    Light* light = nullptr;  // the first directional light

    void Collect(App& app);

private:
    // The active, enabled render components by kind, as of activeSet_.
    std::vector<MeshRenderer*> allMeshes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<TextMesh*> allTexts_;
    std::vector<Light*> allLights_;
    uint64_t activeSet_ = 0;
    const App* app_ = nullptr;
};

}  // namespace Engine::Platform
