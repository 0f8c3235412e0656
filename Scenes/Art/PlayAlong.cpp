/*
 * Plays the follower once when the leader's play count differs from the last one seen; plays
 * before OnStart are ignored.
 */
#include "Scenes/Art/PlayAlong.h"

namespace Art {

void PlayAlong::OnStart() {
    if (auto* l = leader.Get()) seen_ = l->PlayCount();
}

void PlayAlong::OnLateUpdate() {
    Engine::ParticleSystem* l = leader.Get();
    if (!l || l->PlayCount() == seen_) return;
    seen_ = l->PlayCount();
    if (auto* f = follower.Get()) f->Play();
}

}  // namespace Art
