#include "Rules/LevelBoard.h"

const LevelCell* LevelBoard::CellAt(int x, int z) const {
    for (const LevelCell& c : cells)
        if (c.x == x && c.z == z) return &c;
    return nullptr;
}

int LevelBoard::KeyCount() const {
    int count = 0;
    for (const LevelCell& c : cells) count += c.key ? 1 : 0;
    return count;
}
