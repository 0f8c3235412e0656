#include "Scenes/DemoScenes.h"

#include "Engine/Scene/App.h"
#include "Main/Commands.h"
#include "Scenes/Art/ArtShowcase.h"

namespace Strongbox {

// The demos ("road-demo", "panels-demo") are added with the library components; "art" and
// "art-open" show the art of the level scenes.
bool RegisterDemoScene(Engine::App& app, const Options& options) {
    if (options.scene == "art" || options.scene == "art-open") {
        const bool animate = options.scene == "art-open";
        app.AddScene(options.scene, [animate](Engine::Scene&) { Art::BuildShowcase(animate); });
        app.LoadScene(0);
        return true;
    }
    return false;
}

}  // namespace Strongbox
