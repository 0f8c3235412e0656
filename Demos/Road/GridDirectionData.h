#pragma once
// The direction pictures of the authoring tools (authoring data).
#include <vector>

#include "Demos/Road/GridDirection.h"

struct GridDirectionData {
    std::vector<GridDirection> gridDirections;
};
