/*
 * Counts for each listed renderer how many frames its picture and its shadow have gone unchanged,
 * and so decides what can be drawn once and kept. Update compares this frame's signatures with the
 * stored ones, notes in left_ what has to be drawn again and gathers in candidates_ what has
 * settled. Admit then sets the two flags that InLayer and ShadowInMap read. Entries count only if
 * seen in the current frame, so Update has to run first.
 */
#include "Engine/Platform/StillParts.h"

#include <algorithm>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/FrameSignature.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

WorldBox BoundsOf(const MeshRenderer& renderer, MeshCache& meshes) {
    // Starts inside out, so that the first corner sets both ends.
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    const GpuMesh* gpu = meshes.Get(renderer.mesh);
    if (!gpu) return {};
    const Mat4 model = renderer.GetTransform().LocalToWorld();
    // Each bit of the number picks the high or low end of one axis: 5 (101 in binary) takes max x,
    // min y, max z. All eight are needed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? gpu->boundsMax.x : gpu->boundsMin.x, corner & 2 ? gpu->boundsMax.y : gpu->boundsMin.y,
                         corner & 4 ? gpu->boundsMax.z : gpu->boundsMin.z};
        const Vec3 world = Vec3(model * Vec4(local, 1.0f));
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    float shell = 0.0f;
    for (const MaterialPtr& material : renderer.SharedMaterials())
        if (material && ShaderLibrary::Classify(material->shader) == MeshShader::Outline)
            shell = std::max(shell, material->GetFloat("_OutlineWidth", 0.0f));
    box.min -= Vec3(shell), box.max += Vec3(shell);
    return box;
}

void StillParts::Update(const DrawList& list, const std::vector<MeshPrint>& signatures, MeshCache& meshes) {
    ++frame_;
    live_ = 0;
    candidates_.clear();
    // A new scene: most of what it shows first never moves, so its parts start settled and the
    // few that then move leave the layer, instead of the whole world drawn live until it settles.
    size_t newcomers = 0;
    // Has to be counted before the loop below, where entries_[renderer] adds the missing ones.
    // With 10 listed, 6 unknown make a new scene (12 > 10), 5 do not.
    for (const MeshRenderer* renderer : list.meshes) newcomers += entries_.find(renderer) == entries_.end();
    const bool newScene = newcomers * 2 > list.meshes.size();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshRenderer* renderer = list.meshes[i];
        Entry& entry = entries_[renderer];
        const MeshPrint print = i < signatures.size() ? signatures[i] : MeshSignature(*renderer);
        const bool fresh = entry.seen == 0;
        // What changed leaves from where the layer shows it, before its bounds move on.
        if (!fresh && print.shadow != entry.shadowSignature && entry.shadowInMap) {
            entry.shadowInMap = false;
            if (renderer->castShadows) left_.push_back({entry.bounds, true});
        }
        if (!fresh && print.drawn != entry.signature && entry.inLayer) {
            entry.inLayer = false;
            left_.push_back({entry.bounds, false});
        }
        // The old signature may be overwritten only here, after the comparisons above have used
        // it. A change sets the count to 0 and each unchanged frame adds 1, so after a change in
        // frame 100 the shadow has settled in frame 112.
        if (fresh || print.shadow != entry.shadowSignature) {
            entry.shadowSignature = print.shadow;
            entry.shadowUnchanged = fresh && newScene ? SettleFrames : 0;
        } else if (entry.shadowUnchanged < SettleFrames) {
            ++entry.shadowUnchanged;
        }
        if (fresh || print.drawn != entry.signature) {
            entry.signature = print.drawn;
            entry.unchanged = fresh && newScene ? SettleFrames : 0;
        } else if (entry.unchanged < SettleFrames) {
            ++entry.unchanged;
        }
        entry.seen = frame_;
        // Frozen while body or shadow is held, since left_ has to name the place where it was
        // drawn.
        if (!entry.inLayer && !entry.shadowInMap) entry.bounds = BoundsOf(*renderer, meshes);
        const bool body = !entry.inLayer && entry.unchanged >= SettleFrames;
        const bool shadow = !entry.shadowInMap && entry.shadowUnchanged >= SettleFrames;
        // A shadow only waits if there is one to draw.
        if (shadow && !renderer->castShadows) entry.shadowInMap = true;
        if (body || (shadow && renderer->castShadows)) candidates_.push_back({renderer, entry.bounds, body, shadow});
        // A candidate still counts as live until Admit takes it off.
        if (!entry.inLayer) ++live_;
    }
    // Renderers gone from the scene leave their entries, and the layer if they were in it.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.shadowInMap && it->first->castShadows) left_.push_back({it->second.bounds, true});
        else if (it->second.inLayer) left_.push_back({it->second.bounds, false});
        it = entries_.erase(it);
    }
}

// Settling is judged again from the entry, so a body can go in while its shadow still waits, and a
// second call with nothing new returns false. candidates_ is left alone, which lets AdmitAll loop
// over it.
bool StillParts::Admit(const MeshRenderer* renderer) {
    const auto it = entries_.find(renderer);
    if (it == entries_.end() || it->second.seen != frame_) return false;
    Entry& entry = it->second;
    const bool body = !entry.inLayer && entry.unchanged >= SettleFrames;
    const bool shadow = !entry.shadowInMap && entry.shadowUnchanged >= SettleFrames;
    entry.inLayer = entry.inLayer || body;
    entry.shadowInMap = entry.shadowInMap || shadow;
    if (body && live_ > 0) --live_;
    return body || shadow;
}

void StillParts::AdmitAll() {
    for (const Candidate& candidate : candidates_) Admit(candidate.renderer);
    candidates_.clear();
}

bool StillParts::ShadowInMap(const MeshRenderer* renderer) const {
    const auto it = entries_.find(renderer);
    return it != entries_.end() && it->second.seen == frame_ && it->second.shadowInMap;
}

bool StillParts::InLayer(const MeshRenderer* renderer) const {
    const auto it = entries_.find(renderer);
    return it != entries_.end() && it->second.seen == frame_ && it->second.inLayer;
}

}  // namespace Engine::Platform
