#pragma once
// A stand-in scene for the window until the level scenes exist: a lit floor, coloured boxes (one
// outlined, one cut open, one see-through), a shadow-casting light, particles, a trail, a sprite,
// a world text and an interface text. It touches every path of the renderer.
namespace Engine { class Scene; }

namespace Strongbox {
void BuildPlaceholderScene(Engine::Scene& scene);
}
