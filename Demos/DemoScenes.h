#pragma once
// Demo scenes of the library components, opened with `strongbox --scene NAME`:
//   panels-demo   two panels, overlays and a popup on one canvas; keys A/S/W/Q or the buttons
//   road-demo     the road-grid builder on --level-data FILE (default Assets/RoadLevels/road_demo.json)
//   art           every piece of the level scenes' art at once; art-open plays its effects
#include <string>
#include <vector>

namespace Engine { class App; }

namespace Strongbox {
struct StartupSettings;
// Registers the demo scene named by `settings.firstScene` and requests it; false when there is no
// such demo.
bool RegisterDemoScene(Engine::App& app, const StartupSettings& settings);
// The demos' names, for the help and for a scene name that names nothing.
const std::vector<std::string>& DemoSceneNames();
}  // namespace Strongbox
