#include "Scripts/Flow/ABManager.h"

#include <algorithm>

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Time/Time.h"
#include "Scripts/Flow/LevelCatalog.h"

using namespace Engine;

Ref<ABManager> ABManager::Instance;

void ABManager::OnCreate() {
    MakeSingleton();
    if (Instance.Get() != this) return;  // a later scene's copy: it is going, and its warnings would be repeats
    RefreshData();
    Time::SetTargetFrameRate(TargetFrameRate);
}

void ABManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes); }

void ABManager::RefreshData() {
    isRemoveAdsOn = RemoteConfig::GetBool("isRemoveAdsOn", isRemoveAdsOn);
    isTutorialOn = RemoteConfig::GetBool("isTutorialOn", isTutorialOn);
    isShowDebugMenu = RemoteConfig::GetBool("isShowDebugMenu", isShowDebugMenu);
    const float delay = RemoteConfig::GetFloat("loadingSceneDelayTime", loadingSceneDelayTime);
    loadingSceneDelayTime = std::clamp(delay, 0.0f, MaxLoadingDelay);
    if (loadingSceneDelayTime != delay)
        Log::Warning("remote config: loadingSceneDelayTime {} is outside 0 to {} s; using {}", delay, MaxLoadingDelay,
                     loadingSceneDelayTime);
    isLevelBundleSystemOn = RemoteConfig::GetBool("is_level_bundle_system_on", isLevelBundleSystemOn);
    const std::string shipped = levelsStr;
    levelsStr = RemoteConfig::GetString("levels", levelsStr);
    ParseLevels(levelsStr);
    if (!AnyPlayable()) {
        // A list that names no level this build can play would keep every player from playing.
        Log::Warning("remote config: \"levels\" names no level that can be played; using the shipped list");
        levelsList.clear();
        groupedLevels.clear();
        levelsStr = shipped;
        ParseLevels(levelsStr);
    }
    levelLoopStartLevel = RemoteConfig::GetInt("levelLoopStartLevel", levelLoopStartLevel);
}

bool ABManager::AnyPlayable() const {
    return std::any_of(levelsList.begin(), levelsList.end(), LevelCatalog::IsPlayable);
}

void ABManager::ParseLevels(const std::string& text) {
    // An element's level number is its first run of digits; lower-case letters and more digits
    // after it are ignored, so 12, 12b and 12b3 are all level 12. (Found by a plain scan: a
    // regular expression recurses once per digit and a long run overflowed the stack.)
    constexpr const char* Digits = "0123456789";
    size_t groupStart = 0;
    while (true) {
        const size_t groupEnd = text.find(',', groupStart);
        const std::string group = text.substr(groupStart, groupEnd - groupStart);
        Levels levels;
        size_t elementStart = 0;
        while (true) {
            const size_t elementEnd = group.find('_', elementStart);
            const std::string item = group.substr(elementStart, elementEnd - elementStart);
            if (const size_t first = item.find_first_of(Digits); first != std::string::npos) {
                const std::string digits = item.substr(first, item.find_first_not_of(Digits, first) - first);
                const size_t firstSignificant = digits.find_first_not_of('0');
                const std::string significant =
                    firstSignificant == std::string::npos ? "0" : digits.substr(firstSignificant);
                // Level numbers are 16-bit; a longer or larger run cannot name a level.
                if (significant.size() <= 5 && std::stoi(significant) <= 32767) {
                    const int number = std::stoi(significant);
                    levelsList.push_back(number);
                    levels.levels.push_back(number);
                } else {
                    Log::Warning("levels: \"{}\" is not a level number; skipped", item);
                }
            } else {
                Log::Warning("levels: \"{}\" has no level number; skipped", item);
            }
            if (elementEnd == std::string::npos) break;
            elementStart = elementEnd + 1;
        }
        groupedLevels.push_back(std::move(levels));
        if (groupEnd == std::string::npos) break;
        groupStart = groupEnd + 1;
    }
}
