#include "Engine/Platform/StillParts.h"

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/FrameSignature.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

namespace {

WorldBox BoundsOf(const MeshRenderer& renderer, MeshCache& meshes) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    const GpuMesh* gpu = meshes.Get(renderer.mesh);
    if (!gpu) return {};
    const Mat4 model = renderer.GetTransform().LocalToWorld();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? gpu->boundsMax.x : gpu->boundsMin.x, corner & 2 ? gpu->boundsMax.y : gpu->boundsMin.y,
                         corner & 4 ? gpu->boundsMax.z : gpu->boundsMin.z};
        const Vec3 world = Vec3(model * Vec4(local, 1.0f));
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    return box;
}

}  // namespace

void StillParts::Update(const DrawList& list, const std::vector<MeshPrint>& signatures, MeshCache& meshes) {
    ++frame_;
    live_ = 0;
    uint64_t layer = 0x6A09E667F3BCC909ull;
    // A new scene: most of what it shows first never moves, so its parts start settled and the
    // few that then move leave the layer, instead of the whole world drawn live until it settles.
    size_t newcomers = 0;
    for (const MeshRenderer* renderer : list.meshes) newcomers += entries_.find(renderer) == entries_.end();
    const bool newScene = newcomers * 2 > list.meshes.size();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshRenderer* renderer = list.meshes[i];
        Entry& entry = entries_[renderer];
        const MeshPrint print = i < signatures.size() ? signatures[i] : MeshSignature(*renderer);
        const uint64_t signature = print.drawn;
        const bool fresh = entry.seen == 0;
        if (fresh || print.shadow != entry.shadowSignature) {
            entry.shadowSignature = print.shadow;
            entry.shadowUnchanged = fresh && newScene ? SettleFrames : 0;
        } else if (entry.shadowUnchanged < SettleFrames) {
            ++entry.shadowUnchanged;
        }
        if (fresh || signature != entry.signature) {
            // It leaves the layer from where the layer shows it.
            if (entry.settled) changed_.push_back(entry.bounds);
            entry.signature = signature;
            entry.unchanged = fresh && newScene ? SettleFrames : 0;
            entry.settled = false;
        } else if (entry.unchanged < SettleFrames) {
            ++entry.unchanged;
        }
        entry.seen = frame_;
        if (fresh || !entry.settled) entry.bounds = BoundsOf(*renderer, meshes);
        if (entry.unchanged >= SettleFrames) {
            if (!entry.settled) changed_.push_back(entry.bounds);
            entry.settled = true;
            layer = (layer ^ signature) * 0x9E3779B97F4A7C15ull;
            layer ^= layer >> 31;
        } else {
            ++live_;
        }
    }
    layerSignature_ = layer;
    // Renderers gone from the scene leave their entries, and the layer if they were in it.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.settled) changed_.push_back(it->second.bounds);
        it = entries_.erase(it);
    }
}

bool StillParts::ShadowSettled(const MeshRenderer* renderer) const {
    const auto it = entries_.find(renderer);
    return it != entries_.end() && it->second.seen == frame_ && it->second.shadowUnchanged >= SettleFrames;
}

bool StillParts::Settled(const MeshRenderer* renderer) const {
    const auto it = entries_.find(renderer);
    return it != entries_.end() && it->second.seen == frame_ && it->second.settled;
}

}  // namespace Engine::Platform
