#pragma once
// Demo scenes of the library components, opened with `strongbox --scene NAME`.
#include <string>

namespace Engine { class App; }

namespace Strongbox {
struct Options;
// Registers the demo scene `name` and requests it; false when there is no such demo.
bool RegisterDemoScene(Engine::App& app, const Options& options);
}  // namespace Strongbox
