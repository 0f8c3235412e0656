#pragma once
// What the scenes need to know when the game starts: which scene opens first, whether the game
// plays itself, and the level file a demo scene builds on. Main/ fills it from the command line;
// the scenes never see the command line itself.
//
//   StartupSettings settings;
//   settings.firstScene = "Level 3";
//   RegisterGameScenes(app, settings);   // "Level 3" loads first instead of the splash
#include <string>

namespace Strongbox {

struct StartupSettings {
    bool autoplay = false;    // the game plays itself: level solutions, then the next-level button
    std::string firstScene;   // a demo ("road-demo") or a game scene ("Level 3"); empty: the splash
    std::string levelData;    // the road demo's level file; empty: the shipped one
};

}  // namespace Strongbox
