#pragma once
// What a mesh renderer draws with, by the versions of its pieces: its transform, its mesh, its
// material list and each material, and its shadow flags. Whatever a pass works out of a renderer
// (a fingerprint, its bounds, its shadow casters) it keeps until the watch says it changed.
//
//   PartWatch& watch = watches.For(*renderer);
//   if (watch.Changed(*renderer)) kept = WorkOut(*renderer);
//
// Watches are kept by the renderer's object slot and generation (PartTable): a renderer made in
// a destroyed one's place starts with a fresh one, and nothing of the dead one is read.
#include <cstdint>
#include <vector>

#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

class PartWatch {
public:
    // True when anything moved since the last call (always on the first); then remembers it.
    bool Changed(const MeshRenderer& renderer) {
        const auto& materials = renderer.SharedMaterials();
        const uint64_t transform = renderer.GetTransform().Version();
        const uint64_t mesh = renderer.mesh ? renderer.mesh->version : 0;
        bool same = seen_ && transform_ == transform && meshObject_ == renderer.mesh.get() && mesh_ == mesh &&
                    list_ == renderer.MaterialListVersion() && cast_ == renderer.castShadows &&
                    receive_ == renderer.receiveShadows && materials_.size() == materials.size();
        for (size_t i = 0; same && i < materials.size(); ++i)
            same = materials_[i] == (materials[i] ? materials[i]->Version() : 0);
        if (same) return false;
        seen_ = true;
        transform_ = transform, meshObject_ = renderer.mesh.get(), mesh_ = mesh;
        list_ = renderer.MaterialListVersion(), cast_ = renderer.castShadows, receive_ = renderer.receiveShadows;
        materials_.clear();
        for (const MaterialPtr& m : materials) materials_.push_back(m ? m->Version() : 0);
        return true;
    }

private:
    bool seen_ = false;
    uint64_t transform_ = 0, mesh_ = 0, list_ = 0;
    const void* meshObject_ = nullptr;
    bool cast_ = false, receive_ = false;
    std::vector<uint64_t> materials_;
};

// One entry per live object, by its slot; an entry left by a destroyed object is never handed
// out for another (it starts afresh, value-initialised).
template <class Entry>
class PartTable {
public:
    Entry& For(const Object& object) {
        const size_t slot = object.Slot();
        if (slot >= entries_.size()) entries_.resize(slot + 1);
        Kept& kept = entries_[slot];
        if (kept.generation != object.Generation()) kept = Kept{object.Generation(), Entry{}};
        return kept.entry;
    }

private:
    struct Kept {
        uint32_t generation = 0;
        Entry entry;
    };
    std::vector<Kept> entries_;
};

}  // namespace Engine::Platform
