// Road levels under broken input: the level record (GridSystemData) keeps, for every field, the
// value of its type the text holds or the default, on a board the builder can lay out; the cell
// records under "Items" (JsonHelper) read the same way, and read back the same from their text.
#include <gtest/gtest.h>

#include <algorithm>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Demos/Road/GridSystemData.h"
#include "Demos/Road/Grids.h"
#include "Demos/Road/JsonHelper.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace {

using Json = nlohmann::json;

std::vector<std::string> Seeds() {
    const std::string records = R"({"Items": [{"x": 0, "y": 0}, {"x": 1, "y": 1, "active": 1, "gridElementValue": 3,
        "directionValue": 2, "hasVisited": true}, 7, {"x": 2, "y": 2, "otherOneX": -4}]})";
    return {Fuzz::SourceFile("Assets/RoadLevels/road_demo.json"),
            R"({"level": 2, "gridSizeX": 3, "gridSizeY": 4, "mergeAreaCount": 6, "baseValue": 1, "isLock": true,
                "isGlassHook": false, "lockUnlockHookCount": 2, "GemOptionsList": [{"targetGemCount": 3}, 5],
                "grids": )" + Json(records).dump() + "}",
            records};
}

// Inputs that once broke the readers.
std::vector<std::string> FixedCases() {
    return {
        // Numbers beyond 32 bits were wrapped round into another value (here 8 and -1).
        R"({"gridSizeX": 4294967304, "baseValue": 18446744073709551615, "level": -4294967295})",
        // A board the builder would lay out cell by cell until the memory ran out.
        R"({"gridSizeX": 100000, "gridSizeY": 100000, "grids": {"Items": [{"x": 0, "y": 0}]}})",
        // Deep nesting under "grids": writing the object out as the record text overflowed the stack.
        R"({"grids": {"Items": [], "notes": )" + Fuzz::NestedLists(150000) + "}}",
    };
}

// The field as read: the text's 32-bit integer there, else the default.
int Expected(const Json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return fallback;
    if (it->is_number_unsigned()) return it->get<uint64_t>() <= uint64_t(INT_MAX) ? it->get<int>() : fallback;
    const int64_t v = it->get<int64_t>();
    return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : fallback;
}

// `json`: the text parsed (discarded when it is not JSON).
std::string RecordsProblem(const std::string& text, const Json& json) {
    const std::vector<Grids> records = JsonHelper::FromJson<Grids>(text);
    const Json* items = nullptr;
    if (!json.is_discarded() && json.is_object())
        if (auto it = json.find(JsonHelper::ItemsKey); it != json.end() && it->is_array()) items = &*it;
    if (!items) return records.empty() ? "" : "records read from a text without an \"Items\" list";
    size_t r = 0;
    const Grids defaults;
    for (const Json& item : *items) {
        if (!item.is_object()) continue;
        if (r >= records.size()) return "a record is missing";
        const Grids& record = records[r++];
        if (record.x != Expected(item, "x", defaults.x) || record.y != Expected(item, "y", defaults.y) ||
            record.active != Expected(item, "active", defaults.active) ||
            record.gridElementValue != Expected(item, "gridElementValue", defaults.gridElementValue) ||
            record.directionValue != Expected(item, "directionValue", defaults.directionValue))
            return "a record field was read as another value";
    }
    if (r != records.size()) return "more records than objects under \"Items\"";
    if (JsonHelper::FromJson<Grids>(JsonHelper::ToJson(records)) != records) return "the records read back differently";
    return "";
}

TEST(RoadLevelFuzz, EveryMutatedLevelKeepsItsValuesOrDefaultsOnABoardTheBuilderCanLay) {
    Fuzz::CaseOptions options;
    options.mutations = 2000;  // each case is read six times over
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(), options);
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("road level", cases, [](const std::string& text) -> std::string {
        Engine::Log::Capture quiet;
        std::string error;
        const auto level = GridSystemData::FromJson(text, &error);
        const Json json = Json::parse(text, nullptr, false);
        if (std::string problem = RecordsProblem(text, json); !problem.empty()) return "as records: " + problem;
        if (!level) return error.empty() ? "refused without a message" : "";
        const GridSystemData defaults;
        if (level->level != Expected(json, "level", defaults.level) ||
            level->mergeAreaCount != Expected(json, "mergeAreaCount", defaults.mergeAreaCount) ||
            level->baseValue != Expected(json, "baseValue", defaults.baseValue) ||
            level->lockUnlockHookCount != Expected(json, "lockUnlockHookCount", defaults.lockUnlockHookCount))
            return "a field was read as another value";
        // The builder lays out sx x sy cells (none for a side below 1).
        if (std::max(level->gridSizeX, level->gridSizeY) > GridSystemData::MaxGridSize) return "a board too large to lay out";
        return RecordsProblem(level->grids, Json::parse(level->grids, nullptr, false));
    });
}

}  // namespace
