/*
 * Rebuilds a frame's draw lists in two stages. Active components are first sorted by kind into
 * kept lists, which are reused while the active set and the app stay the same; the public lists
 * are then refilled from those through cheap per-frame checks. Particles and trails skip the kept
 * lists and are read from the render system each time.
 */
#include "Engine/Platform/DrawList.h"

#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/App.h"

namespace Engine::Platform {

void DrawList::Collect(App& app) {
    meshes.clear();
    sprites.clear();
    texts.clear();
    particles.clear();
    trails.clear();
    light = nullptr;
    // Particle systems and trails are listed by the render system already.
    if (const RenderSystem* render = app.FindSystem<RenderSystem>()) {
        for (ParticleSystem* p : render->ParticleSystems())
            if (!p->Particles().empty()) particles.push_back(p);
        for (TrailRenderer* t : render->Trails())
            if (t->Points().size() >= 2) trails.push_back(t);
    }
    // The kept lists hold raw pointers, so they are only good while the version stands still. app_
    // starts null, so the first call always fills them, whatever the version is.
    if (activeSet_ != Component::ActiveSetVersion() || app_ != &app) {
        activeSet_ = Component::ActiveSetVersion();
        app_ = &app;
        allMeshes_.clear(), allTexts_.clear(), allLights_.clear(), sprites_.clear();
        for (Component* c : app.AllComponents()) {
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c)) allMeshes_.push_back(m);
            else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) sprites_.push_back(s);
            else if (auto* t = dynamic_cast<TextMesh*>(c)) allTexts_.push_back(t);
            else if (auto* l = dynamic_cast<Light*>(c)) allLights_.push_back(l);
        }
    }
    for (MeshRenderer* m : allMeshes_)
        if (m->mesh) meshes.push_back(m);
    sprites.assign(sprites_.begin(), sprites_.end());
    for (TextMesh* t : allTexts_)
        if (!t->text.empty()) texts.push_back(t);
    // The first match in component order wins; with none, light stays null from the reset above.
    for (Light* l : allLights_)
        if (l->type == LightType::Directional) {
            light = l;
            break;
        }
}

}  // namespace Engine::Platform
