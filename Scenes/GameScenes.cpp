#include "Scenes/GameScenes.h"

#include "Engine/Scene/App.h"
#include "Main/Commands.h"

namespace Strongbox {

// Placeholder until the level scenes exist: an empty scene.
void RegisterGameScenes(Engine::App& app, const Options&) {
    app.AddScene("Placeholder", [](Engine::Scene&) {});
    app.LoadScene(0);
}

}  // namespace Strongbox
