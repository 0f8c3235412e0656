#include "Scripts/Debug/DebugGoToLevel.h"

#include <charconv>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Scripts/Debug/DebugGate.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/ScenesManager.h"

using namespace Engine;

void DebugGoToLevel::OnStart() { DebugGate::Apply(GetSceneObject()); }

std::string DebugGoToLevel::CleanInput(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::optional<int> DebugGoToLevel::ParseLevel(const std::string& cleaned) {
    int value = 0;
    const char* end = cleaned.data() + cleaned.size();
    const auto [at, error] = std::from_chars(cleaned.data(), end, value);
    if (cleaned.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

void DebugGoToLevel::GoToLevel() {
    const std::string cleaned = CleanInput(levelText ? std::string_view(levelText->text) : std::string_view());
    const std::optional<int> level = ParseLevel(cleaned);
    if (!level) {
        Log::Error("{}{}", ParseError, cleaned);
        Refuse("Type a level number");
        return;
    }
    // The flat position must be in the list: 0 or a number past the end would leave the
    // sequence at a place it does not expect.
    const int count = ABManager::Instance ? static_cast<int>(ABManager::Instance->levelsList.size()) : 0;
    if (*level < 1 || *level > count || !ScenesManager::Instance) {
        Log::Warning("debug jump refused: no level {} (the list holds 1 to {})", *level, count);
        Refuse(fmt::format("No level {}", *level));
        return;
    }
    Log::Info("debug jump to level {}", *level);
    if (messageText) messageText->text.clear();
    // The position, its bundle and its stage move together, so play goes on in order from here.
    ScenesManager::Instance->JumpTo(*level - 1);
}

void DebugGoToLevel::Refuse(const std::string& why) {
    if (messageText) messageText->text = why;
}
