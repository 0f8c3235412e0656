/*
 * Reads a road level from JSON text or a file into a GridSystemData. Load fetches the file's text
 * and passes it to FromJson, which starts from the struct's defaults and overwrites them key by
 * key through ReadInt and ReadBool. Unusable input ends in Refuse, which yields nullopt and a
 * message if the caller wants one.
 */
#include "Demos/Road/GridSystemData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "Engine/Json/Json.h"
#include "Engine/Store/WholeFile.h"

namespace {

using Json = nlohmann::json;

// A number beyond 32 bits counts as another type: get<int> would wrap it round.
void ReadInt(const Json& json, const char* key, int& out) {
    auto found = json.find(key);
    if (found == json.end()) return;
    if (std::optional<int> value = Engine::Json::ToInt32(*found)) out = *value;
}

void ReadBool(const Json& json, const char* key, bool& out) {
    auto found = json.find(key);
    // Accepts JSON true and false alone; 1 or "true" leaves the default in place.
    if (found != json.end() && found->is_boolean()) out = found->get<bool>();
}

// The cell records nest three levels ({"Items": [{...}]}); authoring data in them adds a few.
constexpr size_t MaxGridsNesting = 64;

// How deeply a value nests, found without recursion: writing out a value nested some 100 000
// levels deep would overflow the stack.
size_t NestingDepth(const Json& root) {
    // Walks the tree with its own stack. The root counts as 1 and plain values count too:
    // {"Items": [{"x": 0}]} gives 4, for the object, the array, the record and the number.
    size_t deepest = 0;
    std::vector<std::pair<const Json*, size_t>> pending = {{&root, 1}};
    while (!pending.empty()) {
        // Copied out, because pop_back destroys the entry it came from.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (value->is_structured())
            for (const Json& child : *value) pending.push_back({&child, depth + 1});
    }
    return deepest;
}

std::optional<GridSystemData> Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<GridSystemData> GridSystemData::FromJson(std::string_view text, std::string* error) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // line tests.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Refuse(error, "not a JSON object");
    GridSystemData data;
    ReadInt(json, "level", data.level);
    ReadInt(json, "gridSizeX", data.gridSizeX);
    ReadInt(json, "gridSizeY", data.gridSizeY);
    ReadInt(json, "mergeAreaCount", data.mergeAreaCount);
    // 256 passes and 257 is refused. Negative sides pass as well; the road builder treats them as
    // an empty board.
    for (const auto& [key, size] : {std::pair{"gridSizeX", data.gridSizeX}, std::pair{"gridSizeY", data.gridSizeY}})
        if (size > MaxGridSize)
            return Refuse(error, fmt::format("\"{}\" is {}; a road board has at most {} cells a side", key, size, MaxGridSize));
    if (auto gems = json.find("GemOptionsList"); gems != json.end() && gems->is_array()) {
        for (const Json& gem : *gems) {
            // An entry that is not an object still adds a goal of 0, so positions match the array:
            // [{"targetGemCount": 3}, 7] gives 3 and 0.
            GemOptions options;
            if (gem.is_object()) ReadInt(gem, "targetGemCount", options.targetGemCount);
            data.GemOptionsList.push_back(options);
        }
    }
    ReadInt(json, "baseValue", data.baseValue);
    ReadBool(json, "isGlassHook", data.isGlassHook);
    ReadBool(json, "isLock", data.isLock);
    ReadInt(json, "lockUnlockHookCount", data.lockUnlockHookCount);
    if (auto grids = json.find("grids"); grids != json.end()) {
        // A string is kept as it is, without checking that it holds records. An object is measured
        // before dump, which recurses. Other types leave `grids` empty.
        if (grids->is_string())
            data.grids = grids->get<std::string>();
        else if (grids->is_object() && NestingDepth(*grids) <= MaxGridsNesting)
            data.grids = grids->dump();
        else if (grids->is_object())
            return Refuse(error, fmt::format("\"grids\" nests deeper than {} levels", MaxGridsNesting));
    }
    return data;
}

std::optional<GridSystemData> GridSystemData::Load(const std::string& path, std::string* error) {
    std::string why;
    std::optional<std::string> text = Engine::ReadWholeFile(path, &why);
    if (!text) {
        if (error) *error = "cannot read " + path + " (" + why + ")";
        return std::nullopt;
    }
    // Messages from here on do not include the path, unlike the read error above.
    return FromJson(*text, error);
}
