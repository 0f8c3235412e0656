/*
 * Gives the store the fixed list of keys the game owns, and Claim passes that list on.
 */
#include "Scripts/Flow/SaveKeys.h"

#include "Engine/Store/Store.h"

namespace SaveKeys {

const std::vector<std::string>& Owned() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> keys = {
        "LevelIndex", "groupLevelIndex", "totalPlayedLevel", "totalPlayedLevelToDisplay",
        "isAudio", "isVibration", "isMusic", "isShadows", "coin", "tutorialPhase",
        "isFPSBelowMinValue", "dailyStreak", "dailyLastWonDay", "dailyBestStreak", "tipShown_*",
    };
    return keys;
}

void Claim() { Engine::Store::Own(Owned()); }

}  // namespace SaveKeys
