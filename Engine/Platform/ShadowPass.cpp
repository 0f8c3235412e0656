/*
 * Draws the shadow casters into a depth map seen from the light, and redraws as little of it as it
 * can. Render fits the light box round the meshes, collects the casters with a hash each, and
 * compares a signature of them all with that of the last drawing. An equal signature keeps the
 * map; otherwise the rectangles where casters came or went are drawn again, or the whole map when
 * that is cheaper or the light box moved. Bounds and casters are kept per renderer between frames,
 * and the casters last drawn stay as the record of what the map holds.
 */
#include "Engine/Platform/ShadowPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/StillParts.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

namespace {

// The light box grows in these steps, so that small moves in the scene do not rescale the map
// (which makes shadow edges crawl).
constexpr float RadiusStep = 0.5f;
// Room before and behind the scene's sphere along the light: with radius 8 the eye stands 9 from
// the centre and the depth range is 0 to 18, so the sphere fills 1 to 17.
constexpr float DepthMargin = 1.0f;

// Transforms all eight corners, since a rotation can make any of them the outermost. It only
// widens min and max, so the caller starts them inside out.
void WorldBounds(const Mat4& model, const GpuMesh& gpu, Vec3& min, Vec3& max) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? gpu.boundsMax.x : gpu.boundsMin.x, corner & 2 ? gpu.boundsMax.y : gpu.boundsMin.y,
                         corner & 4 ? gpu.boundsMax.z : gpu.boundsMin.z};
        const Vec3 world = Vec3(model * Vec4(local, 1.0f));
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
}

}  // namespace

ShadowPass::~ShadowPass() { Release(); }

// Can be called repeatedly, as the handles go back to 0. Clearing mapValid_ makes the next drawing
// a whole one, since a new texture holds nothing of the old map.
void ShadowPass::Release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (depthTexture_) gl::DeleteTextures(1, &depthTexture_);
    framebuffer_ = depthTexture_ = 0;
    mapValid_ = false;
    drawnCasters_.clear();
}

// made_ stays true through a later Release, which is how Render knows that it may make the map
// again.
bool ShadowPass::Init() {
    made_ = Make();
    return made_;
}

bool ShadowPass::Make() {
    gl::GenTextures(1, &depthTexture_);
    gl::BindTexture(GL_TEXTURE_2D, depthTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, MapSize, MapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    // Linear filtering of comparisons: every tap is already a 2 x 2 percentage-closer sample.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the outcome of comparing its reference with the stored depth, not the depth
    // itself: less or equal passes, so what lies no farther from the light than the caster is lit.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are turned off; otherwise some
    // drivers call the framebuffer incomplete.
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    if (!complete) Release();
    return complete;
}

// Remakes the kept box when the renderer, its GPU mesh or that mesh's version changed. FitLight
// calls this before CollectCasters does, so a change noticed there reaches the later step through
// castersMade.
ShadowPass::Kept& ShadowPass::KeptFor(const MeshRenderer& renderer, const GpuMesh& gpu) {
    Kept& kept = kept_.For(renderer);
    if (kept.watch.Changed(renderer) || kept.gpu != &gpu || kept.gpuVersion != gpu.version) {
        kept.gpu = &gpu, kept.gpuVersion = gpu.version;
        kept.box = {Vec3(1e30f), Vec3(-1e30f)};
        WorldBounds(renderer.GetTransform().LocalToWorld(), gpu, kept.box.min, kept.box.max);
        kept.castersMade = false;
    }
    return kept;
}

// Expects a unit direction. It bounds all meshes of the list, casting or not, because the ones
// that receive shadows must lie in the map too. False means that no mesh had a GPU form.
bool ShadowPass::FitLight(const DrawList& list, MeshCache& meshes, Vec3 direction) {
    Vec3 min(1e30f), max(-1e30f);
    bool any = false;
    // Each renderer's bounds are kept until it changes.
    for (MeshRenderer* renderer : list.meshes) {
        const GpuMesh* gpu = meshes.Get(renderer->mesh);
        if (!gpu) continue;
        const WorldBox& box = KeptFor(*renderer, *gpu).box;
        min = glm::min(min, box.min), max = glm::max(max, box.max);
        any = true;
    }
    if (!any) return false;
    // The lowest point of any mesh serves as the floor that shadows fall on.
    floorY_ = min.y;
    Vec3 centre = (min + max) * 0.5f;
    // Half the diagonal is the radius of a sphere round the box, so the fit holds for any light
    // direction. It is rounded up to the step: 7.3 becomes 7.5.
    float radius = std::max(RadiusStep, std::ceil(glm::length(max - min) * 0.5f / RadiusStep) * RadiusStep);
    // A box that still holds everything and is not much too big is kept: a key flying over the
    // board then neither moves the map nor redraws what the map shades.
    const float needed = glm::length(max - min) * 0.5f;
    // The old sphere holds the new one when the distance of the centres plus the new radius fits
    // inside it. With 8 kept, 7 needed and a move of 0.8, 7.8 fits and 8 is under 9.25, so it
    // stays; with 5.9 needed the limit is 7.875 and the box is fitted anew.
    if (boxValid_ && direction == boxDirection_ && glm::length(centre - boxCentre_) + needed <= boxRadius_ &&
        boxRadius_ <= needed * 1.25f + RadiusStep) {
        centre = boxCentre_;
        radius = boxRadius_;
    }
    boxValid_ = true, boxCentre_ = centre, boxRadius_ = radius, boxDirection_ = direction;
    // lookAt needs an up vector that is not parallel to the light, so a nearly vertical light
    // takes z.
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(centre - direction * (radius + DepthMargin), centre, up);
    Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * (radius + DepthMargin));
    // Snap the map to whole texels of the world, so that a moving box does not shimmer.
    const Vec4 origin = projection * view * Vec4(0, 0, 0, 1) * (MapSize * 0.5f);
    // The world origin's place in texels is rounded and the difference turned back into the map's
    // -1..1: at 100.3 the shift is -0.3 texels. The projection is orthographic, so adding it to
    // the translation column moves everything alike.
    const Vec2 shift = (glm::round(Vec2(origin)) - Vec2(origin)) * (2.0f / MapSize);
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    lightViewProj_ = projection * view;
    return true;
}

// Fills casters_ with one entry per drawn part and casterBounds_ with one box per renderer that
// casts. It needs the matrix FitLight has just set, for the texel rectangles.
void ShadowPass::CollectCasters(const DrawList& list, MeshCache& meshes, const StillParts* still,
                                ShadowCasters casters) {
    casters_.clear();
    casterBounds_.clear();
    for (MeshRenderer* renderer : list.meshes) {
        if (!renderer->castShadows) continue;
        // Settled takes the renderers whose shadow is in the still map and Live takes the others;
        // without still parts, or with All, nothing is left out here.
        if (still && casters != ShadowCasters::All &&
            still->ShadowInMap(renderer) != (casters == ShadowCasters::Settled))
            continue;
        const GpuMesh* gpu = meshes.Get(renderer->mesh);
        if (!gpu) continue;
        // A renderer that did not change casts as it did, while the light box holds.
        Kept& kept = KeptFor(*renderer, *gpu);
        // The light matrix is compared because the kept texel rectangles depend on it. An empty
        // list is a valid result as well, so a renderer without casting parts is not examined
        // again.
        if (kept.castersMade && kept.castersLight == lightViewProj_) {
            casters_.insert(casters_.end(), kept.casters.begin(), kept.casters.end());
            if (!kept.casters.empty()) casterBounds_.push_back(kept.box);
            continue;
        }
        kept.castersMade = true, kept.castersLight = lightViewProj_;
        kept.casters.clear();
        const Mat4 model = renderer->GetTransform().LocalToWorld();
        const size_t before = casters_.size();
        const auto& materials = renderer->SharedMaterials();
        // Extra materials draw the last part again (outline shells): they add no shadow.
        const int parts = renderer->mesh->SubmeshCount();
        for (int i = 0; i < parts; ++i) {
            const Material* material = i < static_cast<int>(materials.size()) ? materials[i].get() : nullptr;
            // A renderer with no materials at all casts as Lit, but an empty slot, or a part past
            // the end of the list, casts nothing: with two materials and three parts the third is
            // skipped.
            if (!materials.empty() && !material) continue;
            const MeshShader kind = material ? ShaderLibrary::Classify(material->shader) : MeshShader::Lit;
            if (kind == MeshShader::Outline || (material && material->transparent)) continue;
            const Submesh part = renderer->mesh->GetSubmesh(i);
            // A part whose indices reach past the uploaded buffer would read beyond it.
            if (part.indexCount == 0 || part.firstIndex + part.indexCount > gpu->indexCount) continue;
            const bool clipped = kind == MeshShader::Clipped;
            casters_.push_back({gpu->vao, gpu->version, part, model, clipped,
                                clipped ? material->GetVector("_Plane", Vec4(0, 1, 0, 1e6f)) : Vec4(0.0f)});
        }
        if (casters_.size() == before) continue;
        const WorldBox box = kept.box;
        casterBounds_.push_back(box);
        // Where it lands in the map, a texel more around for the rasteriser's rounding.
        Vec2 lo(1e30f), hi(-1e30f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 c{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
            // An orthographic matrix leaves w at 1, so no division is needed; 0 lands in the
            // middle of the map.
            const Vec2 p = (Vec2(lightViewProj_ * Vec4(c, 1.0f)) * 0.5f + 0.5f) * static_cast<float>(MapSize);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        // Stored as left, bottom, right, top in whole texels: 10.4 to 20.2 becomes 9 to 22. All
        // parts of the renderer share this rectangle.
        const Vec4 texels(glm::floor(lo) - 1.0f, glm::ceil(hi) + 1.0f);
        for (size_t i = before; i < casters_.size(); ++i) {
            Caster& c = casters_[i];
            c.texels = texels;
            uint64_t hash = 14695981039346656037ull;
            auto mix = [&hash](const void* data, size_t size) {
                const auto* bytes = static_cast<const unsigned char*>(data);
                for (size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
            };
            // Fields are hashed one by one, so padding between them does not count. The version
            // tells a mesh uploaded again into the same vertex array from its former self.
            mix(&c.vao, sizeof c.vao), mix(&c.version, sizeof c.version), mix(&c.part, sizeof c.part);
            mix(&c.model, sizeof c.model), mix(&c.clipped, sizeof c.clipped), mix(&c.plane, sizeof c.plane);
            c.print = hash;
        }
        kept.casters.assign(casters_.begin() + static_cast<std::ptrdiff_t>(before), casters_.end());
    }
}

// FNV-1a over everything that shapes the map; an unchanged value means an unchanged map.
uint64_t ShadowPass::Signature() const {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(&lightViewProj_, sizeof lightViewProj_);
    // The order of the casters counts here but not in ChangedTexels, so a mere reordering leads to
    // a redraw in part with no rectangles.
    for (const Caster& c : casters_) mix(&c.print, sizeof c.print);
    return hash;
}

// True when redrawing changed_ is enough, false when the whole map must be drawn. It compares with
// drawnCasters_, so it has to run before Render overwrites that record.
bool ShadowPass::ChangedTexels() {
    changed_.clear();
    // A different light matrix moves every caster in the map, so no old texel can be kept.
    if (!mapValid_ || lightViewProj_ != drawnLightViewProj_) return false;
    // Casters are matched by their prints; what is left over on either side came or went.
    auto prints = [](const std::vector<Caster>& casters, std::vector<std::pair<uint64_t, size_t>>& out) {
        out.clear();
        for (size_t i = 0; i < casters.size(); ++i) out.push_back({casters[i].print, i});
        std::sort(out.begin(), out.end());
    };
    prints(drawnCasters_, printsBefore_);
    prints(casters_, printsNow_);
    size_t a = 0, b = 0;
    // Walks both sorted lists together: prints 3, 5, 9 before and 3, 7, 9 now report 5 and 7.
    // Equal prints pair off one to one, so of two copies the lost one is still found. A moved
    // caster has a new print and reports both its old and its new place.
    while (a < printsBefore_.size() || b < printsNow_.size()) {
        if (b == printsNow_.size() || (a < printsBefore_.size() && printsBefore_[a].first < printsNow_[b].first)) {
            changed_.push_back(drawnCasters_[printsBefore_[a++].second].texels);
        } else if (a == printsBefore_.size() || printsNow_[b].first < printsBefore_[a].first) {
            changed_.push_back(casters_[printsNow_[b++].second].texels);
        } else {
            ++a, ++b;
        }
    }
    // Overlapping rectangles become one, until none overlaps.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < changed_.size() && !merged; ++i)
            for (size_t j = i + 1; j < changed_.size() && !merged; ++j) {
                const Vec4 &p = changed_[i], &q = changed_[j];
                // Rectangles that merely touch are joined too. The search then starts over, since
                // the grown rectangle may reach one already passed.
                if (p.z < q.x || q.z < p.x || p.w < q.y || q.w < p.y) continue;
                changed_[i] = Vec4(glm::min(Vec2(p), Vec2(q)), glm::max(Vec2(p.z, p.w), Vec2(q.z, q.w)));
                changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    float area = 0.0f;
    for (Vec4& r : changed_) {
        // A rectangle outside the map shrinks to nothing here, which also keeps negative sizes
        // from glScissor.
        r = glm::clamp(r, Vec4(0.0f), Vec4(static_cast<float>(MapSize)));
        area += (r.z - r.x) * (r.w - r.y);
    }
    // Past a third of the map, clearing it whole is the cheaper way.
    return area < MapSize * MapSize / 3.0f;
}

void ShadowPass::DrawCasters(ShaderLibrary& shaders, const Vec4* within) {
    for (const Caster& c : casters_) {
        // Only skips casters that miss the rectangle; the scissor set by Render does the exact
        // cut.
        if (within && (c.texels.z < within->x || within->z < c.texels.x || c.texels.w < within->y || within->w < c.texels.y))
            continue;
        ShaderProgram& program = shaders.ShadowDepth(c.clipped);
        program.Use();
        program.Set("uModel", c.model);
        program.Set("uLightViewProj", lightViewProj_);
        if (c.clipped) program.Set("uPlane", c.plane);
        gl::BindVertexArray(c.vao);
        // With an index buffer in the vertex array, the pointer is a byte offset: first index 36
        // starts at byte 144.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.part.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<size_t>(c.part.firstIndex) * sizeof(uint32_t)));
    }
}

void ShadowPass::Render(const DrawList& list, MeshCache& meshes, ShaderLibrary& shaders, GlState& state,
                        const StillParts* still, ShadowCasters casters) {
    // Cleared first, so that each early return before the light is fitted leaves the frame without
    // shadows.
    active_ = false;
    const Light* light = list.light;
    if (!light || light->shadows == ShadowMode::None || light->shadowStrength <= 0.0f || !made_) return;
    if (!FitLight(list, meshes, glm::normalize(light->GetTransform().Forward()))) return;
    active_ = true;
    quality_ = light->shadows == ShadowMode::Hard ? ShadowQuality::Hard : ShadowQuality::Soft;
    strength_ = light->shadowStrength;

    // Most frames nothing that casts moves: the map from the last frame still holds.
    CollectCasters(list, meshes, still, casters);
    // A map of the live casters alone is needed only while there are some.
    if (casters == ShadowCasters::Live && casters_.empty()) {
        // With no live caster there is nothing to sample, and the map's memory may be given back;
        // the next live caster makes it again below.
        active_ = false;
        if (freeWhileEmpty_) Release();
        return;
    }
    if (!framebuffer_ && !Make()) {
        active_ = false;
        return;
    }
    const uint64_t signature = Signature();
    // The map is kept as it is and active_ stays true, so the frame still reads it.
    if (mapValid_ && signature == signature_) return;
    // Must come before mapValid_ is set, or a new, undrawn map would pass for one that can be
    // mended in part.
    const bool inPart = ChangedTexels();
    signature_ = signature;
    mapValid_ = true;

    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is still the map's when Render returns, so later drawing has to set its own.
    gl::Viewport(0, 0, MapSize, MapSize);
    state.Apply({Blend::Opaque, true, true, Cull::None});
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that a lit surface
    // does not shadow itself.
    gl::PolygonOffset(1.5f, 3.0f);
    if (inPart) {
        // Inside each rectangle the casters that reach it draw the same texels a whole drawing would.
        gl::Enable(GL_SCISSOR_TEST);
        for (const Vec4& r : changed_) {
            gl::Scissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z - r.x),
                        static_cast<GLsizei>(r.w - r.y));
            // A clear obeys the scissor, so the depths outside this rectangle survive.
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(shaders, &r);
        }
        gl::Disable(GL_SCISSOR_TEST);
    } else {
        // A scissor left on by earlier drawing would keep old depths outside it.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(shaders, nullptr);
    }
    // Recorded after a drawing in part as well, since the map then equals a whole drawing of these
    // casters.
    drawnCasters_ = casters_;
    drawnLightViewProj_ = lightViewProj_;
    gl::BindVertexArray(0);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine::Platform
