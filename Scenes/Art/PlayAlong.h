#pragma once
// A particle system that plays whenever another one starts playing: a white glitter that goes
// with a burst whose colour the game sets (a dark key colour alone hardly shows on the ground).
//
//   auto* sparkle = Art::MakeMergeSparkle(burstObject);   // plays along with the burst on it
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Component.h"

namespace Art {

class PlayAlong : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> leader;
    Engine::Ref<Engine::ParticleSystem> follower;

protected:
    void OnStart() override;
    // Late, so that a play started by a routine this frame is seen in this frame.
    void OnLateUpdate() override;

private:
    int seen_ = 0;
};

}  // namespace Art
