#pragma once
// The padlock on a key that cannot be taken yet, and the key's answer to a refused tap. The
// padlock shows while the key wears its passive body (the game swaps that body for the free one
// when the key is freed, and then the padlock goes). A refused tap makes the padlock jump up
// over the key and swell, and tints the key's body coral for a moment, so a player sees at a
// glance, even on a crowded board, which key said no and why.
//
//   auto* mark = keyObject->AddComponent<Art::BlockedMark>();
//   mark->keyRenderer = look.renderer;  mark->passiveBody = Art::MaterialsOf(v).passive;
//   mark->badge = badgeObject;          // a child of the key
//   key->onRefused.AddListener([m = Engine::Ref<Art::BlockedMark>(mark)] { if (m) m->Refused(); });
#include "Engine/Math/Math.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

class BlockedMark : public Engine::Component {
public:
    static constexpr float PopTime = 0.45f;   // up and back, a little longer than the shake
    static constexpr float PopRise = 0.42f;   // world units above its resting place
    static constexpr float PopScale = 1.8f;   // at the top of the pop
    static constexpr float TintTime = 0.4f;   // the body's coral fades back to its own shade
    static constexpr float TintStrength = 0.65f;  // share of coral at the start

    Engine::Ref<Engine::MeshRenderer> keyRenderer;
    Engine::MaterialPtr passiveBody;
    Engine::Ref<Engine::SceneObject> badge;

    // A refused tap: the padlock jumps up over the key and settles back; the body flashes coral.
    void Refused();
    bool Shown() const { return shown_; }
    bool Popping() const { return popLeft_ > 0.0f; }
    bool Tinted() const { return tintLeft_ > 0.0f; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    bool Blocked() const;
    void Place(float amount);
    void Tint(float amount);
    void EndTint();

    bool shown_ = true;
    float popLeft_ = 0.0f;
    float tintLeft_ = 0.0f;
    Engine::MaterialPtr tinted_;  // the key's own copy of its passive body while it flashes
    Engine::Vec3 restPosition_{0.0f};
    Engine::Vec3 restScale_{1.0f};
};

}  // namespace Art
