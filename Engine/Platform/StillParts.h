#pragma once
// Which mesh renderers have stood still long enough to be drawn once into the still layer, and
// which are live (moved, changed material or appeared lately) and are drawn every frame over it.
// A renderer settles after SettleFrames frames without a change to anything it draws with;
// any change makes it live again at once. Its shadow settles alike on its own: a key that only
// changes colour keeps its shadow in the settled map.
//
//   still.Update(drawList, signature.MeshSignatures(), meshes);   // every frame, drawn or not
//   if (still.Settled(renderer)) ...        // in the layer
//   if (still.LayerSignature() != drawn)    // the set or one of its members changed: redraw
//       for (const auto& box : still.Changed()) ...;   // where, then still.ClearChanged()
//
// Most frames of play move a few keys while the board, the safe and the ground keep still, so
// the costly lit and shadowed pixels of those are shaded once instead of sixty times a second.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Platform/FrameSignature.h"

namespace Engine {
class MeshRenderer;
}

namespace Engine::Platform {

struct DrawList;
class MeshCache;

// A box in the world, lowest and highest corner.
struct WorldBox {
    Vec3 min{0.0f}, max{0.0f};
};

class StillParts {
public:
    // About a fifth of a second at sixty frames: long enough that a key pausing between two
    // moves of one flight does not settle, short enough that a landed key soon costs nothing.
    static constexpr uint32_t SettleFrames = 12;

    // `signatures` holds each listed renderer's MeshSignature, in the list's order.
    void Update(const DrawList& list, const std::vector<MeshPrint>& signatures, MeshCache& meshes);
    bool Settled(const MeshRenderer* renderer) const;
    // Its shadow has settled (it may still change colour): it casts into the settled map.
    bool ShadowSettled(const MeshRenderer* renderer) const;
    // Changes whenever a renderer joins or leaves the settled set, or a settled one changes.
    uint64_t LayerSignature() const { return layerSignature_; }
    // Renderers of this frame that are live (not settled).
    int LiveCount() const { return live_; }
    // Where renderers joined or left the settled set since ClearChanged: the bounds they have in
    // the layer (left) or will have there (joined).
    const std::vector<WorldBox>& Changed() const { return changed_; }
    void ClearChanged() { changed_.clear(); }
    // Forgets everything: every renderer starts live again.
    void Clear() {
        entries_.clear();
        changed_.clear();
    }

private:
    struct Entry {
        uint64_t signature = 0;
        uint64_t shadowSignature = 0;
        uint32_t unchanged = 0;  // frames since the signature last changed
        uint32_t shadowUnchanged = 0;
        uint64_t seen = 0;       // the frame it was last listed in
        bool settled = false;    // at the last update
        WorldBox bounds;         // at the last update
    };

    std::unordered_map<const MeshRenderer*, Entry> entries_;
    uint64_t frame_ = 0;
    std::vector<WorldBox> changed_;
    uint64_t layerSignature_ = 0;
    int live_ = 0;
};

}  // namespace Engine::Platform
