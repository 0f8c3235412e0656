#pragma once
// Where the game's assets are on this desktop, found from the running binary's own place so an
// installed game, a copied install tree and a developer's build folder all work from any folder:
//
//   Engine::Resources::SetRootSearch(Engine::Platform::FindAssetRoot);   // first thing in main
//
//   <prefix>/bin/strongbox          ->  <prefix>/share/strongbox      (installed, or a copy of it)
//   <build>/strongbox               ->  <build>/Assets, <build>/../Assets   (a developer's build)
//
// Gives "" when none of them holds the assets. An Android build brings its own version.
#include <string>

namespace Engine::Platform {

std::string FindAssetRoot();

}  // namespace Engine::Platform
