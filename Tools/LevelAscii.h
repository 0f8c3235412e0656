#pragma once
// The designer's form of a level: a few header lines and the board drawn in the one text
// notation of boards (Scenes/LevelBoardText.h), the first map line the front row.
//
//   name: Walled in
//   goals: 3 5
//   slots: 5
//   map:
//   31_13
//   _2112
//    1#21
//
// '_' bare Key floor, '0'..'9' and 'X' (10) keys, '#' Empty, '~' Clear, 'o' None, '.' or ' ' no
// cell; in a sketch for `levels fill`, '?' a Key floor cell that gets one of the "keys:" values
// ("." among them: no key). The map is centred on the merge row: its first character stands in
// column `left` (default (columns - width) / 2). Optional headers: "columns: 14", "rows: 17",
// "left: N", "front: Z" (row of the first map line, 16 by default), "tutorial: yes" (level 1:
// the hand points at the solution's first four taps), "stage: ..." and "tip: ..." (shown with the
// level), "note: ..." (ignored).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/LevelDesign.h"

namespace Strongbox {

struct LevelSource {
    LevelDesign level;
    bool tutorial = false;  // the hand follows the first four taps of the solution
    std::vector<LevelTap> blanks;  // '?' cells: Key floor awaiting a key of `fill`
    std::vector<int> fill;         // "keys:": the values to place on the blanks (NoKey: bare floor)
};

class LevelAscii {
public:
    static std::optional<LevelSource> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<LevelSource> Read(const std::string& path, std::string* error = nullptr);
    // The map of a level (the fields the tools record, like the solution, are left out).
    static std::string Format(const LevelDesign& level);
};

}  // namespace Strongbox
