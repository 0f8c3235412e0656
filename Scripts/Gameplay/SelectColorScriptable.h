#pragma once
// The colour asset: entry k describes key value k (its colorType is k). Shared by pointer between
// every key, the GoalController and the level data; never changed while a level runs.
//
//   const ColorOptions* next = colorScriptable->Entry(key->keyValue + 1);   // nullptr past the last value
#include <memory>
#include <vector>

#include "Scripts/Gameplay/ColorOptions.h"

struct SelectColorScriptable {
    std::vector<ColorOptions> colorOptions;

    const ColorOptions* Entry(int value) const {
        if (value < 0 || value >= static_cast<int>(colorOptions.size())) return nullptr;
        return &colorOptions[value];
    }
};

using ColorScriptablePtr = std::shared_ptr<const SelectColorScriptable>;
