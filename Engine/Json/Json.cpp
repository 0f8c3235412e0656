#include "Engine/Json/Json.h"

namespace Engine::Json {

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) {  // a number beyond a double is out_of_range, not a parse_error
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Engine::Json
