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
#include "Engine/Platform/PartWatch.h"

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

// Each mesh renderer's MeshPrint, kept while its PartWatch sees no change: a renderer whose
// transform, mesh, materials and flags kept their versions is not hashed again.
//   const MeshPrint print = prints.Of(*renderer);
class MeshPrints {
public:
    MeshPrint Of(const MeshRenderer& renderer);

private:
    struct Entry {
        PartWatch watch;
        MeshPrint print;
    };
    PartTable<Entry> entries_;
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

private:
    MeshPrints prints_;
    std::vector<MeshPrint> meshSignatures_;
    std::vector<ItemPrint> quadPrints_;
    std::vector<ItemPrint> interfacePrints_;
    bool animated_ = false;
    std::vector<Graphic*> order_;  // the interface's drawing order; keeps its storage
};

}  // namespace Engine::Platform
