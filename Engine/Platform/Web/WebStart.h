#pragma once
// The browser build's start: what a command line gives on the desktop, the page gives here.
//
//   std::vector<std::string> args = Engine::Platform::WebArguments();   // in main, on the web
//
// The save lives in SaveFolder, a folder the page keeps in the browser's IndexedDB (pre.js loads
// it before main and writes it back after every save: each save of the store is copied in one
// IndexedDB transaction, so a closed or killed tab keeps the old save or the new one, whole).
// The remote values are the ones the page fetched from its own server at start (FetchedRemote),
// when they read as a remote configuration file; those are then kept as the last good copy in the
// save folder. Offline, or when the server's copy does not read, the last good copy is used, and
// without one the values shipped with the game.
#include <string>
#include <vector>

namespace Engine::Platform {

inline constexpr const char* SaveFolder = "/save";
inline constexpr const char* AssetFolder = "/assets";
inline constexpr const char* FetchedRemote = "/fetched/remote-config.json";
inline constexpr const char* LastGoodRemote = "/save/remote-config.last-good.json";

std::vector<std::string> WebArguments();

// Which remote configuration file to start with, from the three above (pure file checks).
std::string ChooseRemoteConfig(const std::string& fetched, const std::string& lastGood, const std::string& shipped);

}  // namespace Engine::Platform
