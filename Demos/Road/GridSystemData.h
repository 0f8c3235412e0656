#pragma once
// A road level as authored: the board size and the cell records (`grids`, the text form of
// JsonHelper) that the road builder (AStar) reads, plus authoring data it carries along.
//
// On disk it is one JSON object with the fields below by name; `grids` is either the record
// text itself or, for hand-written files, the {"Items": [...]} object:
//
//   {"level": 1, "gridSizeX": 5, "gridSizeY": 5, "grids": {"Items": [{"x": 0, "y": 0}, ...]}}
//
//   std::string error;
//   auto level = GridSystemData::Load("Assets/RoadLevels/road_demo.json", &error);
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Demos/Road/GemOptions.h"
#include "Demos/Road/GridDirectionData.h"

struct SelectColorScriptable;

struct GridSystemData {
    int level = 1;
    int gridSizeX = 5;
    int gridSizeY = 5;
    int mergeAreaCount = 5;
    std::vector<GemOptions> GemOptionsList;
    int baseValue = 0;
    bool isGlassHook = false;
    bool isLock = false;
    int lockUnlockHookCount = 0;
    std::shared_ptr<const SelectColorScriptable> colorController;  // the palette, authoring data
    std::shared_ptr<const GridDirectionData> gridDirectionDatas;
    std::string grids;  // the cell records, {"Items": [...]}

    // The builder lays out every cell of the board, so a side longer than this is refused.
    static constexpr int MaxGridSize = 256;

    // Keys that are missing, or hold a value of another type, keep their defaults. nullopt with
    // a message when the text is not a JSON object, a side of the board exceeds MaxGridSize, or
    // `grids` is an object nested too deeply to be written out as text.
    static std::optional<GridSystemData> FromJson(std::string_view text, std::string* error = nullptr);
    static std::optional<GridSystemData> Load(const std::string& path, std::string* error = nullptr);
};
