#include "Engine/Services/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Store/MendedJson.h"
#include "Engine/Store/WholeFile.h"

namespace Engine::RemoteConfig {

namespace {

Json::Value& Values() {
    static Json::Value values = Json::Value::object();
    return values;
}

// The pointer reaches into the shared object, so it holds only until the next load or Clear; the
// getters copy the value out at once.
const Json::Value* Find(const std::string& key) {
    const Json::Value& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

// Takes the object in `text`, or gives every default and one warning naming `source`.
bool Take(const std::string& text, const std::string& source) {
    Clear();
    std::string error;
    std::optional<Json::Value> json = Json::Parse(text, &error);
    if (!json) {
        // JSON but for a few damaged values (1e400, bytes that are not UTF-8): those keys take
        // their defaults, every other value counts.
        int mended = 0;
        const std::string repaired = Store::MendedJson(text, &mended);
        if (mended > 0) json = Json::Parse(repaired);
        if (json && json->is_object())
            Log::Warning("remote config: {} holds {} damaged value(s); those keys take their defaults", source, mended);
    }
    if (json && !json->is_object()) error = "not a JSON object";
    if (!json || !json->is_object()) {
        Log::Warning("remote config: {} is unusable ({}); every value takes its default", source, error);
        return false;
    }
    Values() = std::move(*json);
    return true;
}

}  // namespace

bool Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, &error);
    if (!text) {
        Clear();
        Log::Warning("remote config: cannot read {} ({}); every value takes its default", path, error);
        return false;
    }
    return Take(*text, path);
}

void LoadFromText(const std::string& json) { Take(json, "the given text"); }

void Clear() { Values() = Json::Value::object(); }

bool GetBool(const std::string& key, bool fallback) {
    const Json::Value* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

int GetInt(const std::string& key, int fallback) {
    const Json::Value* value = Find(key);
    // A float counts only when it is a whole number that fits (3.0, not 3.5).
    if (!value) return fallback;
    return Json::ToInt32(*value, true).value_or(fallback);
}

float GetFloat(const std::string& key, float fallback) {
    const Json::Value* value = Find(key);
    if (!value || !value->is_number()) return fallback;
    // A number beyond a float (1e300) has no float value; converting it would be undefined.
    const double d = value->get<double>();
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
    const Json::Value* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace Engine::RemoteConfig
