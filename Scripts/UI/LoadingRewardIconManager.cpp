/*
 * Keeps the scene's list of icons: OnCreate claims the shared instance, icons append themselves,
 * and UpdateLoadingRewards drops the entries whose icon is gone.
 */
#include "Scripts/UI/LoadingRewardIconManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Scripts/UI/LoadingReward.h"

using namespace Engine;

Ref<LoadingRewardIconManager> LoadingRewardIconManager::Instance;

void LoadingRewardIconManager::OnCreate() { Core::Patterns::ClaimInstance(Instance, *this); }

void LoadingRewardIconManager::UpdateLoadingRewards() {
    // From gone, gone, live, index 0 is erased twice before i moves.
    for (size_t i = 0; i < loadingRewards.size();) {
        if (!loadingRewards[i])
            loadingRewards.erase(loadingRewards.begin() + static_cast<std::ptrdiff_t>(i));  // look at this index again
        else
            ++i;
    }
}
