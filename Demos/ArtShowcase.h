#pragma once
// A scene that shows every piece of the art at once: a small board with all cell kinds and all
// eleven key colours (some passive), a merge row, goal stands and the safe box, under the level
// camera and light. `strongbox --scene art` opens it; `--scene art-open` plays the effects and
// opens the safe, so each look can be checked by eye and by screenshot.
namespace Art {
void BuildShowcase(bool animate);
}  // namespace Art
