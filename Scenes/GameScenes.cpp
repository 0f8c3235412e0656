#include "Scenes/GameScenes.h"

#include "Engine/Scene/App.h"
#include "Main/Commands.h"
#include "Main/PlaceholderScene.h"

namespace Strongbox {

// Placeholder until the level scenes exist.
void RegisterGameScenes(Engine::App& app, const Options&) {
    app.AddScene("Placeholder", BuildPlaceholderScene);
    app.LoadScene(0);
}

}  // namespace Strongbox
