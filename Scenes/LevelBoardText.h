#pragma once
// Boards drawn as text: the one notation of the designers' maps, the tests and `levels ascii`.
// One line a row, the first line the front row (the row next to the merge row, at the top of the
// board as the player sees it), one character a cell from column `left` on:
//
//   std::string error;
//   auto cells = LevelBoardText::Parse({"_0_",     // row 16, the front row: x = 0, 1, 2
//                                       "o1#"},    // row 15
//                                      /*left*/ 0, /*front*/ 16, &error);
//
//   '.' or ' '  no cell at all          '_'  bare Key floor
//   '#'  Empty (blocks while bare)      '~'  Clear          'o'  None (a cell that is no floor)
//   '0'..'9'  a key of that value on Key floor              'X'  a key of value 10
//   '?'  (sketches) Key floor that is still to get a key; Parse lists them in `blanks`
//
// A blank and 'o' differ: a None cell behind a key counts when deciding whether it starts free
// (the farthest existing cell decides), a missing one does not.
#include <optional>
#include <string>
#include <vector>

#include "Scenes/LevelData.h"

class LevelBoardText {
public:
    // nullopt (with `error` naming the line and the character) on a character outside the
    // notation, or when a row would fall outside 0..16 or a column below 0.
    static std::optional<std::vector<LevelCell>> Parse(const std::vector<std::string>& rowsFromFront, int left,
                                                       int frontRow, std::string* error = nullptr,
                                                       std::vector<GridPosition>* blanks = nullptr);
    // The rows of the cells' bounding box, front first; `left` and `front` get its column and row.
    static std::vector<std::string> Format(const std::vector<LevelCell>& cells, int* left = nullptr,
                                           int* front = nullptr);
    static char CharOf(const LevelCell& cell);
};
