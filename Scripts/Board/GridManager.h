#pragma once
// The board of a level: every registered cell in a gridMaxX x gridMaxY array indexed by its
// coordinates, and the board's verdicts on it, asked of the rules (Rules/BoardRules.h).
//
//   GridManager::Instance->LastKey(cell)            // does the key on `cell` start free?
//   GridManager::Instance->ChangeKeyMaterial(cell)  // after a tap: free the keys around the open floor
//   auto route = GridManager::Instance->FindPath({x, z});   // the way out to the front row
//
// The array is made at creation; the cells fill it 0.01 s after the scene starts and it does
// not change afterwards. Row 16 is the front row next to the merge row.
//
// Board and keys talk both ways on purpose: only the board knows the routes, so a key asks it at
// its start whether it is free (LastKey), and the board tells the keys it frees after a tap.
#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Rules/BoardRules.h"
#include "Rules/GridPosition.h"

class GoalController;
class Grid;

class GridManager : public Engine::Component {
public:
    static constexpr int FrontRow = BoardRules::FrontRow;
    static constexpr int MinRows = FrontRow + 1;
    static constexpr int StepCost = 10;
    static constexpr int DiagonalCost = 14;

    int gridMaxX = 0;
    int gridMaxY = MinRows;
    static Engine::Ref<GridManager> Instance;
    std::vector<std::vector<Engine::Ref<Grid>>> allGrid;  // [x][z]
    // The row whose locks' values make the level's reward; the level builder sets it.
    Engine::Ref<GoalController> goalController;

    void CreateGrids();
    void AddGrid(Grid* addGrid);
    // The registered cell at (x, z), or nullptr (outside the array or no cell there).
    Grid* At(int x, int z) const;

    bool LastKey(Grid* targetGrid) const;
    void ChangeKeyMaterial(Grid* firstGrid);
    void ChangeMaterialRecursively(Grid* currentGrid, std::vector<int> targetPoints);
    void CheckAndChangeMaterial(int x, int y, int dontLook);
    int GetReward() const;

    std::vector<Grid*> FindPath(GridPosition firstPosition);
    std::optional<std::vector<Grid*>> FindPath(GridPosition startPos, GridPosition targetPos);
    std::vector<Grid*> GetNeighbors(Grid* grid) const;
    static int GetDistance(const Grid* gridA, const Grid* gridB);
    static std::vector<Grid*> RetracePath(Grid* startGrid, Grid* endGrid);

protected:
    void OnCreate() override;

private:
    std::vector<Grid*> allChangeMaterialGrid;
};
