/*
 * Grades a win from two facts, help used and an earlier loss, and keeps that loss in the store as
 * a number identifying the level.
 */
#include "Scripts/Flow/WinStars.h"

#include "Engine/Store/Store.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/LevelManager.h"

using namespace Engine;

namespace WinStars {

int Count(bool lostBefore, bool helped) {
    if (helped) return 1;
    return lostBefore ? 2 : Most;
}

const char* Caption(int stars) {
    switch (stars) {
        case Most: return "First try!";
        case 2: return "Won after a loss";
        default: return "Won with help";
    }
}

namespace {
// The store's mark of the level being played; 0 when there is none.
int Mark() {
    // The daily is tested first, as in Key(), so a mark meets only stored values of its own kind.
    if (DailyPuzzle::Instance) return static_cast<int>(DailyPuzzle::Instance->day);
    return LevelManager::Instance ? LevelManager::Instance->totalPlayedLevel : 0;
}
const char* Key() { return DailyPuzzle::Instance ? LostDailyKey : LostLevelKey; }
}  // namespace

void RememberLoss() {
    if (const int mark = Mark()) Store::SetInt(Key(), mark);
}

bool LostBefore() {
    const int mark = Mark();
    // Without the zero test, a missing mark would equal the store's default 0.
    return mark != 0 && Store::GetInt(Key(), 0) == mark;
}

}  // namespace WinStars
