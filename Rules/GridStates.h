#pragma once
// The kind of a board cell, fixed per cell for the whole level.
//   Key    playable floor: holds a key at the start, walkable once emptied
//   Empty  not walkable; blocks the keys behind it while no key stands on it
//   Clear  not walkable, never blocks
//   None   not walkable, never blocks
#include <cstdint>

enum class GridStates : int32_t { None = 0, Key = 1, Clear = 2, Empty = 3 };
