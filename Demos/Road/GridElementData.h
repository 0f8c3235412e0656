#pragma once
// What an authoring tool knows about one kind of cell element: its kind, whether it clears its
// area, the direction it starts in, its colours and the template object it is made from
// (authoring data; the running game does not read it).
#include "Demos/Road/DirectionOption.h"
#include "Demos/Road/GridElement.h"
#include "Scripts/Board/ObjectTemplate.h"
#include "Scripts/Gameplay/ColorOptions.h"

struct GridElementData {
    GridElement elementType = GridElement::None;
    bool ClearArea = false;
    DirectionOption selectedDirection = DirectionOption::Up;
    ColorOptions cellColorOptions;
    ObjectTemplate elementTemplate;
};
