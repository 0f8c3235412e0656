/*
 * Gathers the rectangles of pixels to draw again this frame, first in the scene's buffer and then
 * in the window. Each group of things runs through its own ChangeTracker: Begin, Add with a print
 * and a way to measure, then End, which yields rectangles. FindQuads leaves its rectangles in
 * quads_ for FindWorld, and FindWindow scales the resulting scene_ into the window and joins it
 * with what FindInterface found, so the calls depend on that order. Remember then shifts the
 * window's rectangles into a short history, which CanMend and FindWindow consult by the back
 * buffer's age.
 */
#include "Engine/Platform/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/FrameSignature.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/ShadowFootprint.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/UiRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/UISystem.h"

namespace Engine::Platform {

namespace {

// A part inside the still layer counts as live all the same when one of its materials is
// transparent; empty material slots are passed over.
bool DrawnLive(const MeshRenderer& renderer, const StillParts& still) {
    if (!still.InLayer(&renderer)) return true;
    for (const MaterialPtr& material : renderer.SharedMaterials())
        if (material && material->transparent) return true;
    return false;
}

// A particle system's or trail's extent: where its quads' corners may reach.
WorldBox ExtentOf(const ParticleSystem& system) {
    // Starts inside out, so that the first particle sets both corners. With no particles min stays
    // above max, which FindInterface tests for.
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    for (const Particle& p : system.Particles()) {
        // A quad turned any way stays within its half diagonal of the centre.
        const Vec3 reach(0.75f * system.SizeOf(p));
        box.min = glm::min(box.min, p.position - reach);
        box.max = glm::max(box.max, p.position + reach);
    }
    return box;
}

WorldBox ExtentOf(const TrailRenderer& trail) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    // Half the wider end covers the trail at each point, whatever its width there, and is applied
    // along all three axes because the quads may face any way.
    const Vec3 reach(0.5f * std::max(trail.startWidth, trail.endWidth));
    for (const TrailPoint& p : trail.Points()) {
        box.min = glm::min(box.min, p.position - reach);
        box.max = glm::max(box.max, p.position + reach);
    }
    return box;
}

}  // namespace

// A plain sum: pixels shared by two rectangles count twice, so the rectangles should not overlap
// when a true area is wanted.
long long AreaOf(const std::vector<ScreenRect>& rects) {
    long long area = 0;
    for (const ScreenRect& r : rects) area += r.Area();
    return area;
}

// Ages 1 to 4 are possible. Index 0 is the last frame: age 1 needs no history, while age 3 needs
// frames 0 and 1 to have been partial, as a whole frame leaves no usable rectangles.
bool FrameDamage::CanMend(int backBufferAge) const {
    if (backBufferAge < 1 || backBufferAge > static_cast<int>(KeptFrames) + 1) return false;
    // A back buffer older than the last frame lacks what the frames since changed too.
    for (int i = 0; i + 1 < backBufferAge; ++i)
        if (wholeHistory_[i]) return false;
    return true;
}

void FrameDamage::FindWorld(const DrawList& list, const FrameSignature& signature, const StillParts& still,
                            MeshCache& meshes, const ShadowFootprint& footprint,
                            const std::vector<ScreenRect>& layerRepainted, bool partial, uint64_t frame, int width,
                            int height) {
    scene_.clear();
    const ScreenRect all{0, 0, width, height};
    // A live part changed, came or went: where it and its shadow were, and are.
    const std::vector<MeshPrint>& prints = signature.MeshSignatures();
    liveParts_.Begin();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshRenderer* renderer = list.meshes[i];
        // A part that stops being live is no longer added, so the tracker sees it go and its old
        // place is drawn again.
        if (!DrawnLive(*renderer, still)) continue;
        // A shadow that settles moves from the moving casters' map into the settled one: the
        // part's place is drawn again then too, as a whole frame would draw it.
        const uint64_t print = (i < prints.size() ? prints[i].drawn : MeshSignature(*renderer).drawn) ^
                               (still.ShadowInMap(renderer) ? 0x9E3779B97F4A7C15ull : 0);
        liveParts_.Add(renderer, print, [&] { return footprint.Bands(BoundsOf(*renderer, meshes)); });
    }
    liveParts_.End(scene_);
    // These come from this frame's FindQuads, which must already have run.
    scene_.insert(scene_.end(), quads_.begin(), quads_.end());
    // Effects change every frame they live.
    worldEffects_.Begin();
    // The frame number serves as the print, so it differs from the last frame's even if the trail
    // itself did not move.
    for (const TrailRenderer* trail : list.trails)
        worldEffects_.Add(trail, frame, [&] { return footprint.Projected(ExtentOf(*trail)); });
    for (const ParticleSystem* system : list.particles)
        if (!system->screenSpace)
            worldEffects_.Add(system, frame, [&] { return footprint.Projected(ExtentOf(*system)); });
    worldEffects_.End(scene_);
    scene_.insert(scene_.end(), layerRepainted.begin(), layerRepainted.end());
    // Tested only after the trackers have run: a whole frame must still record its prints and
    // places, or the next partial frame would compare with an outdated one.
    if (!partial) {
        scene_.assign(1, all);
        return;
    }
    for (ScreenRect& r : scene_) r = r.Intersect(all);
    // The live parts and effects are drawn once per rectangle, so a pixel in two of them would
    // have its transparent layers blended twice, and AreaOf would count it twice.
    Disjoint(scene_, MaxRects);
    // In a buffer of 1000 by 500, 360000 changed pixels are 0.72 of it and give one whole
    // rectangle; 340000 are 0.68 and stay separate.
    if (static_cast<double>(AreaOf(scene_)) > MostPartialShare * all.Area()) scene_.assign(1, all);
}

// Where a sprite's quad lies, as the scene draws it.
WorldBox FrameDamage::SpriteExtent(const SpriteRenderer& renderer, const CameraView& view) const {
    const Transform& t = renderer.GetTransform();
    const Vec2 half = renderer.size * 0.5f;
    const Vec3 scale = t.LossyScale();
    const Mat4 model = t.LocalToWorld();
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    // All four corners are needed, since a turned sprite can have its extreme at any of them. A
    // billboard spans the camera's right and up axes instead of its own.
    for (const Vec2 corner : {Vec2(-half.x, -half.y), Vec2(-half.x, half.y), Vec2(half.x, half.y), Vec2(half.x, -half.y)}) {
        const Vec3 p = renderer.billboard ? t.Position() + view.right * (corner.x * scale.x) + view.up * (corner.y * scale.y)
                                          : Vec3(model * Vec4(corner, 0.0f, 1.0f));
        box.min = glm::min(box.min, p), box.max = glm::max(box.max, p);
    }
    return box;
}

// Where a world text's glyphs lie, as the scene lays them out.
WorldBox FrameDamage::TextExtent(const TextMesh& text, GlyphAtlas& atlas, TextLayout& layout) const {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    if (text.size <= 0.0f || !atlas.Ready()) return box;
    // Scales the font so that CapHeight() comes out as text.size: size 2 with a cap height of 40
    // gives 0.05. The floor of 1 prevents a division by zero.
    const float scale = text.size / static_cast<float>(std::max(1, atlas.CapHeight()));
    const TextBlock& block = layout.Lay(text.text, scale, TextAlign::Center, 0.0f);
    const Mat4 model = text.GetTransform().LocalToWorld();
    // Centres the block on the text's origin: top 30 and bottom -10 give a lift of -10, so it runs
    // from 20 to -20.
    const float lift = -(block.top + block.bottom) * 0.5f;
    for (const GlyphQuad& q : block.quads)
        for (const Vec2 corner : {q.min, q.max, Vec2(q.min.x, q.max.y), Vec2(q.max.x, q.min.y)}) {
            const Vec3 p = Vec3(model * Vec4(corner.x, corner.y + lift, 0.0f, 1.0f));
            box.min = glm::min(box.min, p), box.max = glm::max(box.max, p);
        }
    return box;
}

void FrameDamage::FindQuads(const DrawList& list, const FrameSignature& signature, const CameraView& view,
                            GlyphAtlas& atlas, TextLayout& layout, int width, int height) {
    quads_.clear();
    worldQuads_.Begin();
    const std::vector<ItemPrint>& quads = signature.QuadPrints();
    // Relies on the prints listing the sprites first and then the texts, both in the draw list's
    // order: with 3 sprites, print 4 belongs to texts[1].
    for (size_t i = 0; i < quads.size(); ++i)
        worldQuads_.Add(quads[i].item, quads[i].print, [&] {
            const WorldBox box = i < list.sprites.size() ? SpriteExtent(*list.sprites[i], view)
                                                         : TextExtent(*list.texts[i - list.sprites.size()], atlas, layout);
            return ProjectedRect(view.viewProj, box, width, height);
        });
    worldQuads_.End(quads_);
}

void FrameDamage::FindInterface(const DrawList& list, const FrameSignature& signature, UiRenderer& ui,
                                const GameArea& area, uint64_t frame) {
    interfaceRects_.clear();
    const ScreenRect all{area.x, area.y, area.x + area.width, area.y + area.height};
    // Shifts a rectangle from game area pixels to window pixels and clips it to the area: with
    // area.x at 100, columns 5 to 15 become 105 to 115.
    auto inWindow = [&](const ScreenRect& r) {
        return r.Empty() ? r : ScreenRect{r.x0 + area.x, r.y0 + area.y, r.x1 + area.x, r.y1 + area.y}.Intersect(all);
    };
    interface_.Begin();
    for (const ItemPrint& item : signature.InterfacePrints())
        interface_.Add(item.item, item.print, [&] { return inWindow(ui.Bounds(*static_cast<const Graphic*>(item.item))); });
    // Graphics that trade places in the drawing order change what shows where they overlap.
    if (interface_.End(interfaceRects_)) interfaceRects_.assign(1, all);
    screenEffects_.Begin();
    for (const ParticleSystem* system : list.particles) {
        if (!system->screenSpace) continue;
        screenEffects_.Add(system, frame, [&] {
            const WorldBox box = ExtentOf(*system);
            // Without particles the corners are still at 1e30 and -1e30, which do not fit an int,
            // so the conversion below must not be reached.
            if (box.min.x > box.max.x) return ScreenRect{};
            // Rounds outwards and adds a pixel on each side: 10.3 to 20.2 becomes 9 to 22.
            return inWindow({static_cast<int>(std::floor(box.min.x)) - 1, static_cast<int>(std::floor(box.min.y)) - 1,
                             static_cast<int>(std::ceil(box.max.x)) + 1, static_cast<int>(std::ceil(box.max.y)) + 1});
        });
    }
    screenEffects_.End(interfaceRects_);
}

void FrameDamage::FindWindow(const GameArea& area, int width, int height, int backBufferAge) {
    window_.clear();
    // A scaled world is filtered into the window: a changed scene pixel reaches the window's
    // pixels around it too.
    const bool scaled = width != area.width || height != area.height;
    const double sx = static_cast<double>(area.width) / width, sy = static_cast<double>(area.height) / height;
    for (const ScreenRect& r : scene_) {
        if (!scaled) {
            window_.push_back({r.x0 + area.x, r.y0 + area.y, r.x1 + area.x, r.y1 + area.y});
            continue;
        }
        // Rounds outwards, then adds two pixels for the filter. From a scene 500 wide to an area
        // 1000 wide, columns 10 to 20 become 18 to 42.
        window_.push_back({area.x + static_cast<int>(std::floor(r.x0 * sx)) - 2,
                           area.y + static_cast<int>(std::floor(r.y0 * sy)) - 2,
                           area.x + static_cast<int>(std::ceil(r.x1 * sx)) + 2,
                           area.y + static_cast<int>(std::ceil(r.y1 * sy)) + 2});
    }
    window_.insert(window_.end(), interfaceRects_.begin(), interfaceRects_.end());
    // Age 1 adds nothing, age 3 adds the last two frames. CanMend must have accepted this age, or
    // the index could run past history_.
    for (int i = 0; i + 1 < backBufferAge; ++i) window_.insert(window_.end(), history_[i].begin(), history_[i].end());
    const ScreenRect all{area.x, area.y, area.x + area.width, area.y + area.height};
    // The margin added above can reach over the game area's edge into the bars.
    for (ScreenRect& r : window_) r = r.Intersect(all);
    Disjoint(window_, MaxRects);
}

void FrameDamage::Remember(bool whole) {
    // Goes from the oldest entry down so that none is overwritten before it has moved on. The
    // swaps pass the oldest vector to index 0, where its storage is used again.
    for (size_t i = KeptFrames - 1; i > 0; --i) {
        history_[i].swap(history_[i - 1]);
        wholeHistory_[i] = wholeHistory_[i - 1];
    }
    // After a whole frame window_ may still hold an earlier frame's rectangles; the flag set with
    // it makes CanMend refuse any age that would read them.
    history_[0] = window_;
    wholeHistory_[0] = whole;
}

}  // namespace Engine::Platform
