/*
 * Sorts what a frame draws into one list per kind. Collect empties the lists, takes particle
 * systems and trails from the render system if there is one, then walks the app's components for
 * the rest. The pointers are borrowed, so the lists must be collected again once components have
 * gone.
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
        // A ribbon segment needs two ends, and DrawTrail reads the first point unchecked.
        for (TrailRenderer* t : render->Trails())
            if (t->Points().size() >= 2) trails.push_back(t);
    }
    for (Component* c : app.AllComponents()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
            if (m->mesh) meshes.push_back(m);
        } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            sprites.push_back(s);
        } else if (auto* t = dynamic_cast<TextMesh*>(c)) {
            if (!t->text.empty()) texts.push_back(t);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            // The first one in component order wins; lights of other types are passed over.
            if (!light && l->type == LightType::Directional) light = l;
        }
    }
}

}  // namespace Engine::Platform
