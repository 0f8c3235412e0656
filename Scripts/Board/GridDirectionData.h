#pragma once
// The direction pictures of the authoring tools (authoring data).
#include <vector>

#include "Scripts/Board/GridDirection.h"

struct GridDirectionData {
    std::vector<GridDirection> gridDirections;
};
