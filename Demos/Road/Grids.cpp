/*
 * Converts a road cell record to and from a JSON object through one table that pairs each integer
 * key with its member. Writing and reading walk the same table, so a key cannot differ between the
 * two directions; the one boolean is handled beside it.
 */
#include "Demos/Road/Grids.h"

#include <limits>
#include <optional>

#include "Engine/Json/Json.h"

namespace {

struct IntField {
    const char* name;
    int Grids::*field;
};

// Declaration order, which is also the order the text form writes.
constexpr IntField IntFields[] = {
    {"directionValueTwo", &Grids::directionValueTwo},
    {"gridElementValueTwo", &Grids::gridElementValueTwo},
    {"colorControllerValueTwo", &Grids::colorControllerValueTwo},
    {"directionValue", &Grids::directionValue},
    {"gridElementValue", &Grids::gridElementValue},
    {"colorControllerValue", &Grids::colorControllerValue},
    {"x", &Grids::x},
    {"y", &Grids::y},
    {"otherOneX", &Grids::otherOneX},
    {"otherOneY", &Grids::otherOneY},
    {"otherTwoX", &Grids::otherTwoX},
    {"otherTwoY", &Grids::otherTwoY},
    {"otherThreeX", &Grids::otherThreeX},
    {"otherThreeY", &Grids::otherThreeY},
    {"otherFourX", &Grids::otherFourX},
    {"otherFourY", &Grids::otherFourY},
    {"active", &Grids::active},
    {"activeTwo", &Grids::activeTwo},
    {"baseValue", &Grids::baseValue},
};
constexpr const char* HasVisitedKey = "hasVisited";

// A 32-bit integer, or false for anything else (text, fractions, values out of range).
bool ReadInt(const nlohmann::json& value, int& out) {
    const std::optional<int> v = Engine::Json::ToInt32(value);
    // Written only on success, so a rejected value leaves the caller's field as it was.
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const Grids& record) {
    json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, which is what carries the table's order into the text.
    for (const IntField& f : IntFields) json[f.name] = record.*f.field;
    json[HasVisitedKey] = record.hasVisited;
}

void from_json(const nlohmann::json& json, Grids& record) {
    if (!json.is_object()) return;
    for (const IntField& f : IntFields) {
        auto found = json.find(f.name);
        // The result is dropped on purpose: a value such as 1.5 or "3" counts the same as a
        // missing key.
        if (found != json.end()) ReadInt(*found, record.*f.field);
    }
    auto visited = json.find(HasVisitedKey);
    // The type is tested first because get<bool>() throws on a value that is not a boolean.
    if (visited != json.end() && visited->is_boolean()) record.hasVisited = visited->get<bool>();
}
