/*
 * Watches a goal's lock and marks it done in two steps, each happening once. AddLockDoneLook
 * builds both ticks hidden and wires the component; OnStart records where the shackle rests;
 * OnLateUpdate then compares against that to find the opening, and afterwards waits for the goal
 * to vanish. The two flags hold the progress, and the second step cannot come before the first.
 */
#include "Scenes/Art/LockDoneLook.h"

#include "Engine/Render/MeshFactory.h"
#include "Engine/Tween/Tween.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Parts.h"

namespace Art {

namespace {

using Engine::Vec3;
namespace MF = Engine::MeshFactory;

constexpr Engine::Color TickGreen = Engine::Color::FromHex(0x3CC36Bff);
constexpr Engine::Color DoneGlow{0.22f, 0.16f, 0.04f, 0.0f};
constexpr float DiscRadius = 0.2f;
constexpr float DiscDepth = 0.05f;
constexpr Vec3 TickOnLock{0.36f, 0.34f, -0.74f};  // the upper right, in front of the key on the face
constexpr float MedalScale = 1.6f;
constexpr float MedalY = 0.55f;  // above the ground, where the lock's face was seen

struct TickMeshes {
    std::shared_ptr<Engine::Mesh> disc = MF::Cylinder(DiscRadius, DiscDepth, 24);
    std::shared_ptr<Engine::Mesh> shortBar = MF::RoundedBox({0.07f, 0.15f, 0.04f}, 0.02f, 2);
    std::shared_ptr<Engine::Mesh> longBar = MF::RoundedBox({0.07f, 0.27f, 0.04f}, 0.02f, 2);
};

const TickMeshes& Ticks() {
    static const TickMeshes meshes;
    return meshes;
}

Engine::MaterialPtr Lit(Engine::Color color, const char* name) {
    auto m = Engine::Material::Make("Lit", color, name);
    m->smoothness = 0.6f;
    m->emission = Engine::Color(color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, 0.0f);
    return m;
}

// A green disc facing -z (the camera's side) with a white tick on its face.
Engine::SceneObject* MakeTick(Engine::SceneObject* parent, const std::string& name, Vec3 at) {
    // Made on first use and shared by all ticks, so editing either material would recolour every
    // one.
    static const Engine::MaterialPtr green = Lit(TickGreen, "Done Green");
    static const Engine::MaterialPtr white = Lit(Engine::Color::White(), "Done White");
    Engine::SceneObject* badge = Parts::Child(parent, name, at);
    Parts::Render(Parts::Child(badge, "Disc", Vec3(0.0f), {-90, 0, 0}), Ticks().disc, {green}, false);
    // Half the disc's depth plus 0.02 gives -0.045, which puts the white bars in front of the
    // green face.
    const float front = -DiscDepth * 0.5f - 0.02f;
    Parts::Render(Parts::Child(badge, "Short", {-0.07f, -0.02f, front}, {0, 0, 45}), Ticks().shortBar, {white}, false);
    Parts::Render(Parts::Child(badge, "Long", {0.045f, 0.02f, front}, {0, 0, -38}), Ticks().longBar, {white}, false);
    badge->SetActive(false);
    return badge;
}

}  // namespace

void LockDoneLook::OnStart() {
    // Must be read before the shackle starts to slide, since opening is measured from this
    // position.
    if (shackle) shackleRestX_ = shackle->GetTransform().localPosition.x;
}

void LockDoneLook::Pop(Engine::SceneObject& badge) {
    // The current scale is the target, so it has to be read before it is zeroed. A second call
    // during the growth would take a half-grown size as final.
    const Vec3 size = badge.GetTransform().localScale;
    badge.SetActive(true);
    badge.GetTransform().localScale = Vec3(0.0f);
    Engine::Tweens::Scale(badge.GetTransform(), size, PopTime).SetEase(Engine::Ease::OutBack);
}

void LockDoneLook::OnLateUpdate() {
    // The slide runs towards negative x: from a rest of 0, -0.06 counts as open and -0.04 does
    // not.
    if (!opened_ && shackle && shackle->GetTransform().localPosition.x < shackleRestX_ - OpenedBy) {
        opened_ = true;
        if (lockTick) Pop(*lockTick);
        if (Engine::MeshRenderer* r = lockRenderer.Get(); r && r->MaterialCount() > 0) {
            auto materials = r->Materials();
            materials[0]->emission = DoneGlow;
            r->SetMaterials(std::move(materials));
        }
    }
    // A goal that is destroyed and one that is merely inactive both count as gone, but a goal
    // hidden before its lock opened brings no medal.
    if (opened_ && !gone_ && (!goal || !goal->ActiveInHierarchy())) {
        gone_ = true;
        if (medal) Pop(*medal);
    }
}

LockDoneLook* AddLockDoneLook(Engine::SceneObject* goalObject, const GoalVisual& look, Engine::SceneObject* root) {
    const Vec3 at = goalObject->GetTransform().localPosition;
    // The host sits under root, not under the goal, so it stays active when the goal is switched
    // off. The position is local to the goal's parent, so root must share that space for the medal
    // to land in place.
    Engine::SceneObject* host = Parts::Child(root, goalObject->Name() + " Done", at);
    auto* done = host->AddComponent<LockDoneLook>();
    done->goal = goalObject;
    done->shackle = look.shackle;
    done->lockRenderer = look.renderer;
    // On the lock's leaning body, so it leans with the face.
    done->lockTick = MakeTick(look.renderer ? &look.renderer->GetSceneObject() : look.lock, "DoneTick", TickOnLock);
    Engine::SceneObject* medal = MakeTick(host, "DoneMedal", {0.0f, MedalY, 0.0f});
    // Set while the medal is still hidden, because Pop grows it to whatever scale it finds.
    medal->GetTransform().localScale = Vec3(MedalScale);
    medal->GetTransform().localRotation = Engine::QuatFromEuler({LockLean, 0, 0});
    done->medal = medal;
    return done;
}

}  // namespace Art
