#include "Engine/Json/Json.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Engine::Json {

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) {  // a number beyond a double is out_of_range, not a parse_error
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<int> ToInt32(const Value& value, bool acceptWholeFloats) {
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
        if (std::trunc(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace Engine::Json
