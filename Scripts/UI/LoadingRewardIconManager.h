#pragma once
// The scene's list of loading-or-reward icons. One live instance per scene, not persistent: a
// second one removes its object. Icons in a scene without one simply do not register.
//
//   LoadingRewardIconManager::Instance->UpdateLoadingRewards();   // forgets destroyed icons
#include <vector>

#include "Engine/Scene/Component.h"

class LoadingReward;

class LoadingRewardIconManager : public Engine::Component {
public:
    static Engine::Ref<LoadingRewardIconManager> Instance;
    std::vector<Engine::Ref<LoadingReward>> loadingRewards;

    void UpdateLoadingRewards();

protected:
    void OnCreate() override;
};
