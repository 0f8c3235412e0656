#pragma once
// The look of a key piece: a bevelled body in its value's colour, a raised ring in the value's
// own shape (ValueMarks.h) and a foot in a lighter shade, its number lying on the face, a dark outline while it waits on the board, a
// ribbon behind it when it moves and a burst of its colour when its value changes.
//
//   Art::KeyVisual look = Art::MakeKeyVisual(keyObject, 3, /*passive*/ false);
//   key->_meshRenderer = look.renderer;  key->valueText = look.valueText;
//   key->trailRenderer = look.trail;     key->mergeEffect = look.mergeEffect;
//
// Material slots of the renderer: 0 body, 1 and 2 ring (the ring and the foot), 3 the outline
// hull's own (never drawn), 4, 6, ..., 16 outline shells with "_OutlineWidth" (4 is the visible
// one, the others have width 0), 5, 7, ..., 15 unused shells. A key that starts passive is made
// in its passive shades, which the game's first ChangeMaterialNormal replaces; a small padlock
// stands on its face for as long as it wears them.
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/Art/BlockedMark.h"

namespace Art {

constexpr int KeyMaterialSlots = 17;
constexpr float KeyTextSize = 0.3f;  // cap height

struct KeyVisual {
    Engine::MeshRenderer* renderer = nullptr;
    Engine::TextMesh* valueText = nullptr;
    Engine::TrailRenderer* trail = nullptr;
    Engine::ParticleSystem* mergeEffect = nullptr;
    BlockedMark* blockedMark = nullptr;  // the padlock of a blocked key; pops on a refused tap
};

// Adds the renderer to `key` itself (it moves and spins as the key does) and the text, the trail
// and the burst as its children. The text already shows `value`.
KeyVisual MakeKeyVisual(Engine::SceneObject* key, int value, bool passive = false);

}  // namespace Art
