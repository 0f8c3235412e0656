#pragma once
// What an authoring tool puts on a cell (authoring data; the road builder reads the raw
// Grids::gridElementValue instead).
enum class GridElement : int {
    None = 0,
    Key1 = 1,
    Key2 = 2,
    Key3 = 3,
    Key4 = 4,
    Key5 = 5,
    Key6 = 6,
    Key7 = 7,
    Key8 = 8,
    Key9 = 9,
    Clear = 10,
    GridKeysiz = 11,
    Key10 = 12,
};
