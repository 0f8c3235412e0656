#pragma once
// A fingerprint of everything a frame would draw: the camera, the light, every mesh part with
// its transform and material, world sprites and texts, every interface graphic with its rect,
// colour and picture, and the game area. Each mesh, world sprite or text and interface graphic
// also keeps a fingerprint of its own, so that a frame can tell which of them changed. Two frames with the same fingerprint look the same, so
// the window loop draws and swaps only when it moves on; a still puzzle then costs no drawing.
// Particles and trails change every frame while they live: a frame that has any is never still.
//
//   FrameSignature signature;
//   const uint64_t now = signature.Of(drawList, &cameraView, ui, area, width, height);
//   if (now != lastDrawn || signature.Animated()) draw ... swap;
//
// Anything the renderers read must be fed here too, or a change to it would not show.
#include <cstdint>
#include <vector>

#include "Engine/Platform/Letterbox.h"

namespace Engine {
class Graphic;
class MeshRenderer;
class UISystem;
}  // namespace Engine

namespace Engine::Platform {

struct CameraView;
struct DrawList;

// The fingerprints of one mesh renderer: as drawn (its mesh, place, shadow flags and
// materials), and of its shadow alone (mesh, place, whether it casts).
struct MeshPrint {
    uint64_t drawn = 0;
    uint64_t shadow = 0;
};
MeshPrint MeshSignature(const MeshRenderer& renderer);

// Each mesh renderer's MeshPrint, kept with the versions of what it was made from (its
// transform, mesh, material list, materials and shadow flags): a renderer none of them moved
// for is not hashed again. Kept by the renderer's object slot and generation, so a renderer made
// in a destroyed one's place starts afresh and nothing of a dead one is read.
//   const MeshPrint print = prints.Of(*renderer);
class MeshPrints {
public:
    MeshPrint Of(const MeshRenderer& renderer);
    // Renderers hashed since this was made (the others were kept).
    uint64_t Hashed() const { return hashed_; }

private:
    struct Entry {
        uint32_t generation = 0;  // 0: empty
        uint64_t transform = 0, mesh = 0, list = 0;
        const void* meshObject = nullptr;
        bool cast = false, receive = false;
        std::vector<uint64_t> materials;
        MeshPrint print;
    };
    std::vector<Entry> bySlot_;
    uint64_t hashed_ = 0;
};

// One thing drawn and the fingerprint of how it is drawn.
struct ItemPrint {
    const void* item = nullptr;
    uint64_t print = 0;
};

class FrameSignature {
public:
    // `camera` is null when no camera draws the world.
    uint64_t Of(const DrawList& list, const CameraView* camera, const UISystem* ui, const GameArea& area, int drawableWidth,
                int drawableHeight);
    // The last fingerprinted frame had live particles or trails.
    bool Animated() const { return animated_; }
    // The last frame's MeshSignature of each of its mesh renderers, in the draw list's order.
    const std::vector<MeshPrint>& MeshSignatures() const { return meshSignatures_; }
    // The last frame's world sprites and texts, and its interface graphics in drawing order
    // (the active ones).
    const std::vector<ItemPrint>& QuadPrints() const { return quadPrints_; }
    const std::vector<ItemPrint>& InterfacePrints() const { return interfacePrints_; }

    // Renderers hashed again since this was made, because something they draw with changed.
    uint64_t MeshesHashed() const { return prints_.Hashed(); }

private:
    MeshPrints prints_;
    std::vector<MeshPrint> meshSignatures_;
    std::vector<ItemPrint> quadPrints_;
    std::vector<ItemPrint> interfacePrints_;
    bool animated_ = false;
    std::vector<Graphic*> order_;  // the interface's drawing order; keeps its storage
};

}  // namespace Engine::Platform
