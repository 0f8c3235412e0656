/*
 * Keeps the cells of a board in an array by column and row, and answers whether a key starts free,
 * which keys a tap opens up and how a key walks to the front row. OnCreate sizes the array,
 * AddGrid fills it, and lookups by position go through At, which turns a gap or an outside
 * position into nullptr. What a cell permits is left to BoardRules; the code here only moves over
 * the array. The flood keeps its visited list in the manager and the path search keeps its costs
 * and back-pointers in the cells, so each run overwrites the state of the one before.
 */
#include "Scripts/Board/GridManager.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "Engine/Log/Log.h"
#include "Rules/BoardRules.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/Key.h"

Engine::Ref<GridManager> GridManager::Instance;

namespace {
// Flood directions and the step each one takes.
enum Direction { Ahead = 0, Back = 1, Right = 2, Left = 3 };

BoardCell Look(const Grid* grid) { return {grid->gridState, static_cast<bool>(grid->triggerKey)}; }

bool IsWalkable(const Grid* grid) { return BoardRules::IsWalkable(Look(grid)); }

// The registry as the rules read a board.
struct LiveBoard {
    const GridManager& board;
    int Columns() const { return board.gridMaxX; }
    int Rows() const { return board.gridMaxY; }
    // An absent cell reads as nullopt, which the rules can tell apart from a cell that exists but
    // holds no key.
    std::optional<BoardCell> Cell(int x, int z) const {
        const Grid* grid = board.At(x, z);
        return grid ? std::optional<BoardCell>(Look(grid)) : std::nullopt;
    }
};
}  // namespace

void GridManager::OnCreate() {
    Instance = this;
    CreateGrids();
}

void GridManager::CreateGrids() {
    // Calling this again drops the registered cells. A negative limit counts as 0; turned straight
    // into an unsigned size it would ask for a huge array.
    allGrid.assign(std::max(0, gridMaxX), std::vector<Engine::Ref<Grid>>(std::max(0, gridMaxY)));
}

void GridManager::AddGrid(Grid* addGrid) {
    const int x = addGrid->positionX, z = addGrid->positionZ;
    if (x < 0 || x >= gridMaxX || z < 0 || z >= gridMaxY) {
        Engine::Log::Error("GridManager: cell \"{}\" at ({}, {}) lies outside the {}x{} board (index error)",
                           addGrid->Name(), x, z, gridMaxX, gridMaxY);
        return;
    }
    // The index relies on the array having been made with the current limits. A second cell at the
    // same place replaces the first.
    allGrid[x][z] = addGrid;
}

Grid* GridManager::At(int x, int z) const {
    if (x < 0 || z < 0 || x >= static_cast<int>(allGrid.size())) return nullptr;
    const auto& column = allGrid[x];
    if (z >= static_cast<int>(column.size())) return nullptr;
    return column[z].Get();
}

bool GridManager::LastKey(Grid* targetGrid) const {
    return BoardRules::StartsFree(LiveBoard{*this}, targetGrid->positionX, targetGrid->positionZ);
}

void GridManager::ChangeKeyMaterial(Grid* firstGrid) {
    // Cells still listed from the previous flood would stop this one early.
    allChangeMaterialGrid.clear();
    ChangeMaterialRecursively(firstGrid, {Ahead, Back, Right, Left});
}

void GridManager::ChangeMaterialRecursively(Grid* currentGrid, std::vector<int> targetPoints) {
    if (currentGrid->triggerKey) currentGrid->triggerKey->ChangeMaterialNormal(true);
    const int x = currentGrid->positionX, z = currentGrid->positionZ;
    for (int code : targetPoints) {
        switch (code) {
            // Each step passes on the direction it came from, so the next cell skips it: from (3,
            // 5), Ahead looks at (3, 6), which then looks everywhere but Back.
            case Ahead: CheckAndChangeMaterial(x, z + 1, Back); break;
            case Back: CheckAndChangeMaterial(x, z - 1, Ahead); break;
            case Right: CheckAndChangeMaterial(x + 1, z, Left); break;
            case Left: CheckAndChangeMaterial(x - 1, z, Right); break;
            default: break;
        }
    }
}

// The flood activates a key next to the open floor but does not pass it.
void GridManager::CheckAndChangeMaterial(int x, int y, int dontLook) {
    if (!BoardRules::FloodMayLook(x, y, gridMaxX)) return;
    Grid* cell = At(x, y);
    if (!cell) return;
    switch (BoardRules::FloodMeets(Look(cell))) {
        // A woken key's cell is not listed, so a flood that reaches it from two sides wakes it
        // twice.
        case BoardRules::FloodStep::Wake: cell->triggerKey->ChangeMaterialNormal(true); return;
        case BoardRules::FloodStep::Stop: return;
        case BoardRules::FloodStep::Pass: break;
    }
    if (std::find(allChangeMaterialGrid.begin(), allChangeMaterialGrid.end(), cell) != allChangeMaterialGrid.end())
        return;
    // Listing the cell before going deeper is what ends the recursion on loops of open floor.
    allChangeMaterialGrid.push_back(cell);
    std::vector<int> next;
    for (int code = Ahead; code <= Left; ++code)
        if (code != dontLook) next.push_back(code);
    ChangeMaterialRecursively(cell, std::move(next));
}

int GridManager::GetReward() const {
    int sum = 0;
    if (goalController)
        for (int value : goalController->targetColors) sum += value;
    return sum;
}

// Heads for the free front-row cell nearest by column that the key can reach; the first
// reachable one wins, even when a farther one would be a shorter walk.
std::vector<Grid*> GridManager::FindPath(GridPosition firstPosition) {
    std::vector<Grid*> front;
    for (int x = 0; x < static_cast<int>(allGrid.size()); ++x)
        for (int z = 0; z < static_cast<int>(allGrid[x].size()); ++z)
            if (Grid* g = allGrid[x][z].Get(); g && g->positionZ == FrontRow) front.push_back(g);
    // Equal distances keep the scan order, lowest column first: from column 5, the cell in column
    // 4 is tried before the one in column 6.
    std::stable_sort(front.begin(), front.end(), [&](const Grid* a, const Grid* b) {
        return std::abs(a->positionX - firstPosition.x) < std::abs(b->positionX - firstPosition.x);
    });
    for (Grid* e : front) {
        // This comes before the walkable test, so a key already in the front row gets a one-cell
        // route even though its own cell may count as blocked.
        if (e->positionX == firstPosition.x && e->positionZ == firstPosition.z) return {e};
        if (!IsWalkable(e)) continue;
        auto path = FindPath(firstPosition, {e->positionX, e->positionZ});
        if (path && !path->empty()) return *path;
    }
    return {};
}

// A* over the four side neighbours. The route leaves out the start and ends on the target; it is
// empty when both are the same cell, and nullopt when a cell is missing or no way exists. Only
// neighbours are tested for walkability, so the start may be occupied.
std::optional<std::vector<Grid*>> GridManager::FindPath(GridPosition startPos, GridPosition targetPos) {
    Grid* start = At(startPos.x, startPos.z);
    Grid* end = At(targetPos.x, targetPos.z);
    if (!start || !end) return std::nullopt;
    start->gCost = 0;
    start->hCost = GetDistance(start, end);
    start->FCost = start->gCost + start->hCost;

    std::vector<Grid*> open{start};
    std::unordered_set<Grid*> closed;
    while (!open.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i) {
            const Grid* c = open[i];
            const Grid* cur = open[best];
            if (c->FCost < cur->FCost || (c->FCost == cur->FCost && c->hCost < cur->hCost)) best = i;
        }
        Grid* current = open[best];
        open.erase(open.begin() + static_cast<long>(best));
        closed.insert(current);
        if (current == end) return RetracePath(start, end);

        for (Grid* n : GetNeighbors(current)) {
            if (closed.count(n) || !IsWalkable(n)) continue;
            const int newCost = current->gCost + GetDistance(current, n);
            const bool inOpen = std::find(open.begin(), open.end(), n) != open.end();
            // A gCost left by an earlier search does no harm: a cell that is not open yet is
            // overwritten whatever it holds.
            if (newCost < n->gCost || !inOpen) {
                n->gCost = newCost;
                n->hCost = GetDistance(n, end);
                n->FCost = n->gCost + n->hCost;
                n->parent = current;
                if (!inOpen) open.push_back(n);
            }
        }
    }
    return std::nullopt;
}

std::vector<Grid*> GridManager::GetNeighbors(Grid* grid) const {
    const int x = grid->positionX, z = grid->positionZ;
    const GridPosition candidates[] = {{x, z + 1}, {x + 1, z}, {x, z - 1}, {x - 1, z}};
    std::vector<Grid*> out;
    for (GridPosition p : candidates) {
        Grid* c = At(p.x, p.z);
        if (c && IsWalkable(c)) out.push_back(c);
    }
    return out;
}

// Cost with diagonals allowed, though the search only steps sideways: 3 columns and 1 row apart
// give 14 + 2 * 10 = 34, against 40 for four real steps. As an estimate it never exceeds the true
// cost, so the route found is a shortest one.
int GridManager::GetDistance(const Grid* gridA, const Grid* gridB) {
    const int dx = std::abs(gridA->positionX - gridB->positionX);
    const int dz = std::abs(gridA->positionZ - gridB->positionZ);
    const int straight = std::min(dx, dz);
    return DiagonalCost * straight + StepCost * (std::max(dx, dz) - straight);
}

std::vector<Grid*> GridManager::RetracePath(Grid* startGrid, Grid* endGrid) {
    std::vector<Grid*> path;
    // Stops at the start by identity, because the start's own parent may still point into an older
    // search.
    for (Grid* current = endGrid; current && current != startGrid; current = current->parent.Get())
        path.push_back(current);
    std::reverse(path.begin(), path.end());
    return path;
}
