// Remote config from broken text: the typed getters give the value when it has their type and
// fits, else the default; a text that is not a JSON object gives every default and one warning.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Store/MendedJson.h"
#include "Engine/Services/ServicesContext.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace {

using namespace Engine;
using Json = nlohmann::json;

constexpr bool BoolFallback = true;
constexpr int IntFallback = -777;
constexpr float FloatFallback = -7.5f;
const std::string StringFallback = "@fallback";

std::vector<std::string> Seeds() {
    return {Fuzz::SourceFile("Assets/remote-config.json"), Fuzz::SourceFile("Tests/Screenshots/Assets/remote-config.json"),
            R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 4.0, "bigInt": 4294967296, "loadingSceneDelayTime": 0.25,
                "isTutorialOn": 1, "nothing": null, "list": [1, 2], "text": "caf\u00e9"})"};
}

// Texts that once broke the remote config.
std::vector<std::string> FixedCases() {
    return {
        // A number beyond a double: its exception was not a parse error and escaped the load.
        R"({"loadingSceneDelayTime": 1e400, "isTutorialOn": true})",
        // A number beyond a float: GetFloat converted it anyway, giving infinity.
        R"({"loadingSceneDelayTime": 1e300})",
    };
}

std::optional<int> ExpectedInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX) ? std::optional<int>(int(v.get<uint64_t>())) : std::nullopt;
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        return n >= INT_MIN && n <= INT_MAX ? std::optional<int>(int(n)) : std::nullopt;
    }
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    return std::trunc(d) == d && d >= INT_MIN && d <= INT_MAX ? std::optional<int>(int(d)) : std::nullopt;
}

std::optional<float> ExpectedFloat(const Json& v) {
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= FLT_MAX)) return std::nullopt;
    return v.get<float>();
}

// Every getter on one key against what the text holds there.
std::string CheckKey(const Json* root, const std::string& key) {
    const Json* v = nullptr;
    if (root) {
        auto it = root->find(key);
        if (it != root->end()) v = &*it;
    }
    const bool b = RemoteConfig::GetBool(key, BoolFallback);
    if (b != (v && v->is_boolean() ? v->get<bool>() : BoolFallback)) return "GetBool(\"" + key + "\") is wrong";
    const std::optional<int> i = v ? ExpectedInt(*v) : std::nullopt;
    if (RemoteConfig::GetInt(key, IntFallback) != i.value_or(IntFallback)) return "GetInt(\"" + key + "\") is wrong";
    const float f = RemoteConfig::GetFloat(key, FloatFallback);
    if (!std::isfinite(f)) return "GetFloat(\"" + key + "\") is not a finite number";
    const std::optional<float> ef = v ? ExpectedFloat(*v) : std::nullopt;
    if (f != ef.value_or(FloatFallback)) return "GetFloat(\"" + key + "\") is wrong";
    const std::string s = RemoteConfig::GetString(key, StringFallback);
    if (s != (v && v->is_string() ? v->get<std::string>() : StringFallback)) return "GetString(\"" + key + "\") is wrong";
    return "";
}

TEST(RemoteConfigFuzz, EveryGetterGivesAValueOfItsTypeOrTheDefault) {
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(), {});
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));
    std::vector<std::string> keys = {"fuzz", "a", "x", "Items"};
    for (const std::string& seed : Seeds()) {
        const Json json = Json::parse(seed);
        for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    }

    Fuzz::ForEachCase("remote config", cases, [&](const std::string& text) -> std::string {
        Log::Capture capture;
        RemoteConfig::LoadFromText(text);
        Json json = Json::parse(text, nullptr, false);
        if (int mended = 0; json.is_discarded()) {
            // JSON but for a few damaged values: read as mended, one warning.
            const std::string repaired = Store::MendedJson(text, &mended);
            if (mended > 0) json = Json::parse(repaired, nullptr, false);
            if (json.is_object() && capture.Count(Log::Level::Warning, "damaged") != 1) return "a mended text gave no single warning";
        }
        const bool usable = !json.is_discarded() && json.is_object();
        if (!usable && capture.Count(Log::Level::Warning, "remote config") != 1) return "an unusable text gave no single warning";
        std::vector<std::string> asked = keys;
        if (usable)
            for (auto it = json.begin(); it != json.end(); ++it) asked.push_back(it.key());
        for (const std::string& key : asked)
            if (std::string problem = CheckKey(usable ? &json : nullptr, key); !problem.empty()) return problem;
        return "";
    });
    RemoteConfig::Clear();
}

// Whatever the remote config says, a level scene loads: the managers made from it restore the
// position of an empty save and load a level that the scene list holds.
TEST(RemoteConfigFuzz, EveryRemoteConfigLetsALevelStart) {
    constexpr int Levels = 9;
    std::vector<std::string> seeds = Seeds();
    seeds.push_back(R"({"levels": "1_2,3", "levelLoopStartLevel": 4, "is_level_bundle_system_on": false})");
    seeds.push_back(R"({"levels": "99_100_101,0_0_0", "levelLoopStartLevel": 7, "is_level_bundle_system_on": true})");
    Fuzz::CaseOptions options;
    options.mutations = 600;
    const std::vector<std::string> cases = Fuzz::MakeCases(seeds, options);
    Fuzz::ForEachCase("remote config", cases, [&](const std::string& text) -> std::string {
        Log::Capture capture;
        ServicesContext services;
        RemoteConfig::LoadFromText(text);
        App app;
        for (int i = 0; i < Levels + 2; ++i) app.AddScene("scene" + std::to_string(i), [](Scene&) {});
        ABManager* ab = nullptr;
        ScenesManager* scenes = nullptr;
        {
            BuildScope build;
            SceneObject* o = SceneObject::Create("Managers");
            ab = o->AddComponent<ABManager>();
            scenes = o->AddComponent<ScenesManager>();
        }
        app.StepFrames(1);
        if (!(ab->loadingSceneDelayTime >= 0.0f && ab->loadingSceneDelayTime <= ABManager::MaxLoadingDelay))
            return "the loading delay is " + std::to_string(ab->loadingSceneDelayTime);
        // Three levels in a row, so a loop or a move to the next bundle is reached too.
        for (int played = 0; played < 3; ++played) {
            scenes->LoadScene();
            app.StepFrames(1);
            const int position = app.ActiveScene().BuildIndex();
            if (position < 2 || position > Levels + 1) return "no level started (scene " + std::to_string(position) + ")";
            scenes->IncreaseLevelIndex();
        }
        return "";
    });
}

}  // namespace
