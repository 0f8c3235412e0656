#pragma once
// Particle presets and the key trail. Each adds its component to the scene object it is given
// and returns it, set up but not playing; the game's code plays them and sets the colours it owns
// (a key's burst and trail take the key colour, a lock's burst its gradient).
//
//   key->mergeEffect = Art::MakeMergeBurst(Make("MergeEffect", keyObject));
//   key->trailRenderer = Art::MakeKeyTrail(Make("Trail", keyObject));
//   ui->winParticles = Art::MakeWinConfetti(&canvas->GetTransform());
#include <memory>
#include <vector>

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

// Sparks of the key colour bursting round a key whose value changes, with white glitter (a child
// of `host`) that plays along whenever the burst plays.
Engine::ParticleSystem* MakeMergeBurst(Engine::SceneObject* host);
// A lock's farewell: a ring of sparks whose colours the lock's gradient gives.
Engine::ParticleSystem* MakeLockBurst(Engine::SceneObject* host);
// Gold glitter thrown out of the opening safe, towards the camera and up.
Engine::ParticleSystem* MakeSafeBurst(Engine::SceneObject* host);
// Confetti over the win screen: one screen-space system per colour, made under `canvas` at its
// top edge, falling across the whole screen.
std::vector<Engine::ParticleSystem*> MakeWinConfetti(Engine::Transform* canvas);
// The ribbon behind a moving key, tapering to nothing.
Engine::TrailRenderer* MakeKeyTrail(Engine::SceneObject* host);

// Particle pictures made in code: a four-pointed sparkle and a confetti strip.
std::shared_ptr<Engine::Sprite> SparkleSprite();
std::shared_ptr<Engine::Sprite> ConfettiSprite();

}  // namespace Art
