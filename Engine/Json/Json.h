#pragma once
// JSON for plain records, on nlohmann::json.
//
//   struct Cell { int x = 0; int z = 0; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Cell, x, z)
//   std::string text = Json::ToText(cell);
//   std::string error;
//   std::optional<Cell> back = Json::FromText<Cell>(text, &error);
//   std::optional<int> n = Json::ToInt32(value);   // never wraps 4294967298 into 2
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Json {

using Value = nlohmann::json;

template <class T>
std::string ToText(const T& record, int indent = -1) {
    return Value(record).dump(indent);
}

// Parses and converts; nullopt with a message in `error` when the text is not JSON or does not
// fit the record.
template <class T>
std::optional<T> FromText(std::string_view text, std::string* error = nullptr) {
    try {
        return Value::parse(text).get<T>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Parses text into a JSON value; nullopt with a message when it is not valid JSON, or when its
// arrays and objects nest deeper than `maxDepth` (0: no limit). Copying a value recurses once per
// level, so a reader that copies what it parsed sets a limit rather than overflow the stack.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = 0);

// How deep the arrays and objects of a JSON text nest (brackets inside strings do not count).
int NestingDepth(std::string_view text);

// The value as a 32-bit int when it is a JSON integer that fits; nullopt for anything else (a
// number beyond 32 bits, a float, a string), so a number is never wrapped into another value.
// With `acceptWholeFloats`, a float that is a whole number within range (3.0, not 3.5) counts.
std::optional<int> ToInt32(const Value& value, bool acceptWholeFloats = false);

}  // namespace Engine::Json
