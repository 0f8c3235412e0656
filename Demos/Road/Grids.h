#pragma once
// One cell record of a road level, as authored: the builder reads `x`, `y`, `active`,
// `directionValue` and `gridElementValue`; every other field is authoring data that travels
// through the text form unchanged. A key missing from the text leaves its field at the default.
//
//   std::vector<Grids> cells = JsonHelper::FromJson<Grids>(level.grids);
#include <nlohmann/json.hpp>

struct Grids {
    int directionValueTwo = -1;
    int gridElementValueTwo = -1;
    int colorControllerValueTwo = -1;
    int directionValue = -1;  // a DirectionOption value
    int gridElementValue = -1;
    int colorControllerValue = -1;
    int x = 0;  // column
    int y = 0;  // row
    int otherOneX = 0;
    int otherOneY = 0;
    int otherTwoX = 0;
    int otherTwoY = 0;
    int otherThreeX = 0;
    int otherThreeY = 0;
    int otherFourX = 0;
    int otherFourY = 0;
    int active = 0;  // the cell's element is placed only when this is 1
    int activeTwo = 0;
    int baseValue = 0;
    bool hasVisited = false;

    Grids DeepCopy() const { return *this; }
    bool operator==(const Grids&) const = default;
};

// The record's JSON object: every field under its own name, in declaration order. Reading
// takes the keys that are present with a value of the field's type and leaves the rest.
void to_json(nlohmann::ordered_json& json, const Grids& record);
void from_json(const nlohmann::json& json, Grids& record);
