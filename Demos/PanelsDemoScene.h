#pragma once
// The panels demo: two panels, overlays, a popup with answers and the key test (A, S, W, Q),
// with on-screen buttons that do the same.
namespace Engine { class Scene; }

namespace Strongbox {
void BuildPanelsDemo(Engine::Scene& scene);
}  // namespace Strongbox
