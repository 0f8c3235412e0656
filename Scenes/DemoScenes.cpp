/*
 * Compares the requested scene name with the demo names and, on a match, adds that one scene to
 * the app, requests position 0 and returns true; otherwise it leaves the app untouched and returns
 * false. Position 0 is the demo only while the app's scene list is empty, so this has to run
 * before other scenes are added.
 */
#include "Scenes/DemoScenes.h"

#include <memory>

#include "Engine/Scene/App.h"
#include "Main/Commands.h"
#include "Scenes/Art/ArtShowcase.h"
#include "Scenes/Art/KeyChart.h"
#include "Scenes/PanelsDemoScene.h"
#include "Scenes/RoadDemoScene.h"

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

bool RegisterDemoScene(App& app, const Options& options) {
    if (options.scene == PanelsDemo) {
        app.AddScene(PanelsDemo, BuildPanelsDemo);
        app.LoadScene(0);
        return true;
    }
    if (options.scene == ArtDemo || options.scene == ArtOpenDemo) {
        const bool animate = options.scene == ArtOpenDemo;
        app.AddScene(options.scene, [animate](Scene&) { Art::BuildShowcase(animate); });
        app.LoadScene(0);
        return true;
    }
    if (options.scene == KeyChartDemo) {
        app.AddScene(KeyChartDemo, [](Scene&) { Art::BuildKeyChart(); });
        app.LoadScene(0);
        return true;
    }
    if (options.scene == RoadDemo) {
        // Obtained once here; the builder's copy of the shared pointer keeps the level alive after
        // this function returns.
        std::shared_ptr<const GridSystemData> level = LoadRoadLevel(options);
        app.AddScene(RoadDemo, [level](Scene& scene) { BuildRoadDemo(scene, level); });
        app.LoadScene(0);
        return true;
    }
    return false;
}

}  // namespace Strongbox
