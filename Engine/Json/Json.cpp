/*
 * Parses JSON text without letting the library's exceptions out, and narrows parsed numbers to int
 * without wrapping. When a limit is set, Parse scans the raw text with NestingDepth first, so text
 * that nests too deep is refused before any value is built. ToInt32 checks the range in the
 * number's own wide type and casts only afterwards.
 */
#include "Engine/Json/Json.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace Engine::Json {

int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Value> Parse(std::string_view text, std::string* error, int maxDepth) {
    if (maxDepth > 0 && NestingDepth(text) > maxDepth) {
        if (error) *error = fmt::format("its arrays and objects nest deeper than {} levels", maxDepth);
        return std::nullopt;
    }
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) {  // a number beyond a double is out_of_range, not a parse_error
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<int> ToInt32(const Value& value, bool acceptWholeFloats) {
    // Must come first: is_number_integer() is also true for unsigned values, and a huge one read
    // as int64 would turn negative.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
        return std::nullopt;
    }
    if (acceptWholeFloats && value.is_number_float()) {
        const double d = value.get<double>();
        // NaN fails the first comparison and infinity the range, so neither reaches the cast.
        if (std::trunc(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace Engine::Json
