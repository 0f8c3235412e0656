#include "Engine/Json/Json.h"

namespace Engine::Json {

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text);
    } catch (const Value::parse_error& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Engine::Json
