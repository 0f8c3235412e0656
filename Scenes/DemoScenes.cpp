#include "Scenes/DemoScenes.h"

#include "Main/Commands.h"

namespace Strongbox {

// The demos ("road-demo", "panels-demo") are added with the library components.
bool RegisterDemoScene(Engine::App&, const Options&) { return false; }

}  // namespace Strongbox
