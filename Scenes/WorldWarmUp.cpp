#include "Scenes/WorldWarmUp.h"

#include "Engine/Render/Light.h"
#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scenes/Art/KeyVisual.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Parts.h"
#include "Scenes/Art/Scenery.h"
#include "Scenes/InterfaceKit.h"

using namespace Engine;

namespace {

// In front of the loading camera (orthographic, looking along +z), small and far enough in for
// the light's shadow box to hold them all.
constexpr float Depth = 20.0f;

}  // namespace

bool WorldWarmUp::Done() const { return made_ >= static_cast<int>(parts_.size()); }

void WorldWarmUp::OnStart() {
    SceneObject* root = Art::Parts::Child(&GetSceneObject(), "Parts", {0.0f, 0.0f, Depth});
    parts_.push_back([this, root] { light_ = Art::MakeSceneLight(root); });
    parts_.push_back([this, root] {
        SceneObject* key = Art::Parts::Child(root, "Key", {-1.0f, 0.0f, 0.0f});
        key_ = &key->GetTransform();
        const Art::KeyVisual visual = Art::MakeKeyVisual(key, 3);
        // Moving, so that its trail draws; bursting, so that its sparks do.
        Tweens::LocalMoveX(*key_, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        if (visual.mergeEffect) visual.mergeEffect->Play();
    });
    // After the moving key: what appears while a caster moves is drawn with the moving shadows
    // too (the ground, seen edge on, lies in no other changed rectangle of the frame).
    parts_.push_back([root] { Art::MakeGround(root, {0.0f, -2.0f, 0.0f}); });
    parts_.push_back([root] { Art::MakeKeyVisual(Art::Parts::Child(root, "BlockedKey", {1.0f, 0.0f, 0.0f}), 2, true); });
    // Every scene material on a block of its own (the transparent ones blend, the outlines are
    // drawn as shells): the materials themselves, so every variant of them is met.
    const Art::SceneMaterials& m = Art::Materials();
    const MaterialPtr all[] = {m.floor[0], m.boardBase, m.socketRim, m.glass,    m.slotPad,   m.pedestal, m.brass,
                               m.lockPlate, m.shackle, m.safeSteel, m.cavity,  m.gold,      m.keyOutline, m.badgeBody};
    float x = -2.0f;
    for (const MaterialPtr& material : all) {
        if (!material) continue;
        parts_.push_back([root, material, x] {
            Art::Parts::Render(Art::Parts::Child(root, "Block", {x, 1.0f, 0.0f}), MeshFactory::Box(Vec3(0.3f)), {material});
        });
        x += 0.3f;
    }
    // The slow-device watchdog may take the shadows away in play: every part is drawn once more
    // without them. (Hard shadows, which no scene asks for, are not warmed: their shaders are
    // made only when a scene does, and the variants of them would be memory held for nothing.)
    for (ShadowMode mode : {ShadowMode::None, ShadowMode::Soft})
        parts_.push_back([this, mode] {
            if (light_) light_->shadows = mode;
        });
    // A key that only changes colour while nothing moves is drawn over the kept layer without
    // the moving casters' shadows, a state of its own: the key stops, and once every shadow has
    // settled each part changes its materials every frame (for an equal copy) under each kind of
    // shadow.
    parts_.push_back([this] {
        if (key_) Tweens::Kill(key_);
    });
    for (int i = 0; i < ShadowsSettleFrames; ++i) parts_.push_back([] {});
    parts_.push_back([this, root] {
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            std::vector<MaterialPtr> copies;
            for (const MaterialPtr& material : renderer->SharedMaterials())
                copies.push_back(material ? material->Clone() : nullptr);
            recoloured_.push_back({renderer, renderer->SharedMaterials(), std::move(copies)});
        }
    });
    for (ShadowMode mode : {ShadowMode::None, ShadowMode::Soft})
        parts_.push_back([this, mode] {
            if (light_) light_->shadows = mode;
        });
    parts_.push_back([this] { recoloured_.clear(); });
    if (!canvas) return;
    Engine::Transform* under = canvas;
    parts_.push_back([under] {
        using namespace Strongbox::Ui;
        const Strongbox::Ui::Art& art = Pictures();
        const std::shared_ptr<Sprite> pictures[] = {art.panel, art.button, art.pill, art.circle, art.ring, art.softDot,
                                                    art.gear, art.hand, art.coin, art.knob, art.speaker, art.phone,
                                                    art.note, art.cross, art.vignette, art.star, art.stationFirst,
                                                    art.stationSecond, art.stationThird, art.stationSingle};
        for (const auto& picture : pictures) {
            RectTransform* rect = Element(*under, "WarmUpPicture", Center, {40.0f, 40.0f}, {0.0f, 0.0f});
            rect->GetTransform().SetAsFirstSibling();  // drawn first: the background covers it
            AddDecal(*rect, picture, Color::White(), picture->border != Vec4(0.0f));
        }
    });
}

void WorldWarmUp::OnUpdate() {
    if (++frames_ < FirstFrame || Done()) return;
    parts_[static_cast<size_t>(made_++)]();
    const bool odd = frames_ % 2 != 0;
    for (const Recoloured& r : recoloured_) r.renderer->SetSharedMaterials(odd ? r.copies : r.own);
}
