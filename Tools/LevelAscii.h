#pragma once
// The designer's form of a level: a few header lines and a map of characters, one per cell.
//
//   name: Walled in
//   goals: 3 5
//   slots: 5
//   map:
//    1#21
//   .2112
//   31.13
//
// Map characters: '.' free Key floor, '0'..'9' and 'A' (10) a key of that value on Key floor,
// '#' Empty, '~' Clear, '_' None, ' ' no cell at all; in a sketch for `levels fill`, '?' a Key
// floor cell that gets one of the "keys:" values ("." among them: no key). The last map line is the front row (16),
// the lines above it rows 15, 14, ... The map is centred on the merge row: its first character
// stands in column `left` (default (columns - width) / 2). Optional headers: "columns: 14",
// "rows: 17", "left: N", "bottom: Z" (row of the last map line), "tutorial: yes" (level 1: the
// hand points at the solution's first four taps), "note: ..." (ignored).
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
    static char CharOf(const DesignCell& cell);
};

}  // namespace Strongbox
