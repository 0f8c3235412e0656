#pragma once
// The small padlock on a key that cannot be taken yet. It shows while the key wears its passive
// body (the game swaps that body for the free one when the key is freed, and then the padlock
// goes), and it pops up over the key when a tap is refused, so a player sees why nothing moved.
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
    static constexpr float PopScale = 2.1f;   // at the top of the pop

    Engine::Ref<Engine::MeshRenderer> keyRenderer;
    Engine::MaterialPtr passiveBody;
    Engine::Ref<Engine::SceneObject> badge;

    // A refused tap: the padlock jumps up over the key, swells and settles back.
    void Refused();
    bool Shown() const { return shown_; }
    bool Popping() const { return popLeft_ > 0.0f; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    bool Blocked() const;
    void Place(float amount);

    bool shown_ = true;
    float popLeft_ = 0.0f;
    Engine::Vec3 restPosition_{0.0f};
    Engine::Vec3 restScale_{1.0f};
};

}  // namespace Art
