#pragma once
// Which way a cell's element faces, as stored in Grids::directionValue.
enum class DirectionOption : int { Up = 0, Down = 1, Left = 2, Right = 3 };
