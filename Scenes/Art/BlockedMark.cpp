#include "Scenes/Art/BlockedMark.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/Transform.h"
#include "Engine/Time/Time.h"
#include "Scenes/Art/Materials.h"

namespace Art {

void BlockedMark::OnStart() {
    if (!badge) return;
    restPosition_ = badge->GetTransform().localPosition;
    restScale_ = badge->GetTransform().localScale;
    shown_ = badge->ActiveSelf();
}

bool BlockedMark::Blocked() const {
    const Engine::MeshRenderer* renderer = keyRenderer.Get();
    if (!renderer || !passiveBody || renderer->MaterialCount() == 0) return false;
    // The renderer may hold its own copy of the passive body (a copy keeps the name).
    const Engine::MaterialPtr& body = renderer->SharedMaterials()[0];
    return body == passiveBody || (body && body->name == passiveBody->name);
}

void BlockedMark::Refused() {
    if (!Blocked()) return;
    popLeft_ = PopTime;
    tintLeft_ = TintTime;
    // The flash changes a copy: every other key of the value shares the passive body.
    if (keyRenderer->SharedMaterials()[0] != tinted_) {
        auto materials = keyRenderer->SharedMaterials();
        tinted_ = passiveBody->Clone();
        materials[0] = tinted_;
        keyRenderer->SetSharedMaterials(std::move(materials));
    }
    Tint(1.0f);
}

// 0 at rest, 1 at the top of the pop: a quick rise and a softer fall.
void BlockedMark::Place(float amount) {
    Engine::Transform& t = badge->GetTransform();
    t.localPosition = restPosition_ + Engine::Vec3(0.0f, PopRise * amount, 0.0f);
    t.localScale = restScale_ * (1.0f + (PopScale - 1.0f) * amount);
}

void BlockedMark::Tint(float amount) {
    if (!tinted_) return;
    Engine::Color c = Engine::Lerp(passiveBody->color, StuckFlashColor, TintStrength * amount);
    c.a = passiveBody->color.a;
    tinted_->color = c;
}

// The key goes back to the shared passive body, unless the game has dressed it otherwise.
void BlockedMark::EndTint() {
    tintLeft_ = 0.0f;
    if (!tinted_) return;
    if (keyRenderer && keyRenderer->MaterialCount() > 0 && keyRenderer->SharedMaterials()[0] == tinted_) {
        auto materials = keyRenderer->SharedMaterials();
        materials[0] = passiveBody;
        keyRenderer->SetSharedMaterials(std::move(materials));
    }
    tinted_.reset();
}

void BlockedMark::OnLateUpdate() {
    const bool blocked = Blocked();
    if (tintLeft_ > 0.0f) {
        tintLeft_ = std::max(0.0f, tintLeft_ - Engine::Time::Delta());
        if (!blocked || tintLeft_ <= 0.0f) EndTint();
        else Tint(tintLeft_ / TintTime);
    }
    if (!badge) return;
    if (blocked != shown_) {
        shown_ = blocked;
        badge->SetActive(blocked);
        if (!blocked) popLeft_ = 0.0f;
        Place(0.0f);
    }
    if (popLeft_ <= 0.0f) return;
    popLeft_ = std::max(0.0f, popLeft_ - Engine::Time::Delta());
    const float t = 1.0f - popLeft_ / PopTime;  // 0 .. 1 over the pop
    Place(std::sin(3.14159265f * std::pow(t, 0.6f)));
}

}  // namespace Art
