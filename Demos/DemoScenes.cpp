/*
 * Turns the scene name in the start-up settings into one registered demo scene. The matching
 * branch adds a scene built by a callback and then requests index 0, so the demo has to be the
 * first scene the app gets. A name that matches no branch leaves the app untouched and returns
 * false.
 */
#include "Demos/DemoScenes.h"

#include <memory>

#include "Engine/Scene/App.h"
#include "Demos/ArtShowcase.h"
#include "Demos/KeyChart.h"
#include "Demos/PanelsDemoScene.h"
#include "Demos/RoadDemoScene.h"
#include "Scenes/StartupSettings.h"

namespace Strongbox {

namespace {
constexpr const char* PanelsDemo = "panels-demo";
constexpr const char* RoadDemo = "road-demo";
constexpr const char* ArtDemo = "art";
constexpr const char* ArtOpenDemo = "art-open";
constexpr const char* KeyChartDemo = "key-chart";
}  // namespace

using Engine::App;
using Engine::Scene;

// `key-chart` opens by name but is not in this list.
const std::vector<std::string>& DemoSceneNames() {
    static const std::vector<std::string> names = {RoadDemo, PanelsDemo, ArtDemo, ArtOpenDemo};
    return names;
}

bool RegisterDemoScene(App& app, const StartupSettings& settings) {
    if (settings.firstScene == PanelsDemo) {
        app.AddScene(PanelsDemo, BuildPanelsDemo);
        app.LoadScene(0);
        return true;
    }
    if (settings.firstScene == ArtDemo || settings.firstScene == ArtOpenDemo) {
        // One builder serves both art names; "art" gives animate = false and "art-open" gives
        // true.
        const bool animate = settings.firstScene == ArtOpenDemo;
        app.AddScene(settings.firstScene, [animate](Scene&) { Art::BuildShowcase(animate); });
        app.LoadScene(0);
        return true;
    }
    if (settings.firstScene == KeyChartDemo) {
        app.AddScene(KeyChartDemo, [](Scene&) { Art::BuildKeyChart(); });
        app.LoadScene(0);
        return true;
    }
    if (settings.firstScene == RoadDemo) {
        // Loaded once, before the scene is added. The callback holds its own shared_ptr, so the
        // level outlives this function and a rebuild of the scene reuses the same data.
        std::shared_ptr<const GridSystemData> level = LoadRoadLevel(settings.levelData);
        app.AddScene(RoadDemo, [level](Scene& scene) { BuildRoadDemo(scene, level); });
        app.LoadScene(0);
        return true;
    }
    return false;
}

}  // namespace Strongbox
