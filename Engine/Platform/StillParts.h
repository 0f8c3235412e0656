#pragma once
// Which mesh renderers have stood still long enough to be drawn once into the still layer, and
// which are live (moved, changed material or appeared lately) and are drawn every frame over it.
// A renderer settles after SettleFrames frames without a change to anything it draws with; its
// shadow settles alike on its own (a key that only changes colour keeps its shadow still).
//
// Settling makes a renderer a candidate; it is drawn in the layer once the renderer lets it in
// (Admit), which it may put off a few frames to spread the cost of drawing it there. Any change
// takes it out at once, and the place it had in the layer is noted for drawing again.
//
//   still.Update(drawList, signature.MeshSignatures(), meshes);   // every frame, drawn or not
//   for (const StillParts::Left& left : still.LeftSince()) ...;   // must be drawn again now
//   for (const StillParts::Candidate& c : still.Candidates()) still.Admit(c.renderer);
//   if (still.InLayer(renderer)) ...       // drawn in the layer, not live
//   still.ClearChanged();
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

// What a mesh renderer's picture can cover in the world: its mesh's bounds where it stands, with
// the outline shells that stand out of them. Empty when its mesh is not made.
WorldBox BoundsOf(const MeshRenderer& renderer, MeshCache& meshes);

class StillParts {
public:
    // About a fifth of a second at sixty frames: long enough that a key pausing between two
    // moves of one flight does not settle, short enough that a landed key soon costs nothing.
    static constexpr uint32_t SettleFrames = 12;

    // What left the layer: the bounds it had there; `shadow` when its shadow left the settled
    // shadow map (its whole shadow must go), otherwise only its own pixels.
    struct Left {
        WorldBox bounds;
        bool shadow = false;
    };
    // A renderer that has settled but is not let in yet: its body, its shadow or both.
    struct Candidate {
        const MeshRenderer* renderer = nullptr;
        WorldBox bounds;
        bool body = false, shadow = false;
    };

    // `signatures` holds each listed renderer's MeshSignature, in the list's order.
    void Update(const DrawList& list, const std::vector<MeshPrint>& signatures, MeshCache& meshes);
    // Drawn in the layer this frame (the rest of the list is drawn live).
    bool InLayer(const MeshRenderer* renderer) const;
    // Casts into the settled shadow map (the rest casts into the live one).
    bool ShadowInMap(const MeshRenderer* renderer) const;
    // Settled renderers of this frame not yet let in, in the list's order.
    const std::vector<Candidate>& Candidates() const { return candidates_; }
    // Lets in what of a candidate has settled; false when it is not one.
    bool Admit(const MeshRenderer* renderer);
    void AdmitAll();
    // What left since ClearChanged, noted in Update at the moment it changed.
    const std::vector<Left>& LeftSince() const { return left_; }
    void ClearChanged() { left_.clear(); }
    // Renderers of this frame that are drawn live.
    int LiveCount() const { return live_; }
    // Forgets everything: every renderer starts live again, and the layer as it was is no longer
    // what this knows of (TakeForgotten says so once).
    void Clear() {
        entries_.clear();
        left_.clear();
        candidates_.clear();
        forgotten_ = true;
    }
    bool TakeForgotten() {
        const bool was = forgotten_;
        forgotten_ = false;
        return was;
    }

private:
    struct Entry {
        uint64_t signature = 0;
        uint64_t shadowSignature = 0;
        uint32_t unchanged = 0;  // frames since the signature last changed
        uint32_t shadowUnchanged = 0;
        uint64_t seen = 0;       // the frame it was last listed in
        bool inLayer = false;
        bool shadowInMap = false;
        WorldBox bounds;         // where it is now; while in the layer, where the layer shows it
    };

    std::unordered_map<const MeshRenderer*, Entry> entries_;
    uint64_t frame_ = 0;
    std::vector<Left> left_;
    std::vector<Candidate> candidates_;
    int live_ = 0;
    bool forgotten_ = false;
};

}  // namespace Engine::Platform
