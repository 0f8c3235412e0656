#include "Engine/Platform/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Platform/StillParts.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

namespace {

// Without a directional light the scene still reads: soft light from above and in front.
constexpr Vec3 DefaultLightDirection{0.3f, 1.0f, -0.5f};  // towards the light
constexpr Vec3 DefaultLightColor{0.6f, 0.6f, 0.6f};
constexpr Vec3 DefaultAmbient{0.55f, 0.55f, 0.6f};

// Static, so parts can keep its address after the call. It serves renderers whose material list is
// empty.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

// How far the farthest corner of a mesh's bounds lies along the view. Opaque parts go in this
// order: a ground or a backdrop that reaches far behind everything else is drawn after what
// stands on it, so only its uncovered pixels are shaded (sorting by the centre would put a
// ground first, its centre being near the camera, and shade the whole screen twice).
float FarthestDepth(const CameraView& camera, const Mat4& model, const GpuMesh& gpu) {
    // Starts at minus infinity rather than 0, so that a mesh wholly at negative depths still gets
    // its true value.
    float farthest = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose min or max per axis: 5 is binary 101, so max x, min y,
        // max z. After a rotation any of the eight can be the farthest.
        const Vec3 local{corner & 1 ? gpu.boundsMax.x : gpu.boundsMin.x, corner & 2 ? gpu.boundsMax.y : gpu.boundsMin.y,
                         corner & 4 ? gpu.boundsMax.z : gpu.boundsMin.z};
        farthest = std::max(farthest, camera.Depth(Vec3(model * Vec4(local, 1.0f))));
    }
    return farthest;
}

// The rectangle of clip space (x0, y0, x1, y1) a mesh's bounds, grown by `margin` in the world,
// may cover; all of it when a corner lies behind the camera.
Vec4 ReachOnScreen(const CameraView& camera, const Mat4& model, const GpuMesh& gpu, float margin) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? gpu.boundsMax.x : gpu.boundsMin.x, corner & 2 ? gpu.boundsMax.y : gpu.boundsMin.y,
                         corner & 4 ? gpu.boundsMax.z : gpu.boundsMin.z};
        const Vec3 world = Vec3(model * Vec4(local, 1.0f));
        lo = glm::min(lo, world), hi = glm::max(hi, world);
    }
    lo -= Vec3(margin), hi += Vec3(margin);
    Vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec4 clip = camera.viewProj * Vec4(p, 1.0f);
        if (clip.w <= 1e-4f) return Vec4(-1e30f, -1e30f, 1e30f, 1e30f);
        min = glm::min(min, Vec2(clip) / clip.w), max = glm::max(max, Vec2(clip) / clip.w);
    }
    return Vec4(min, max);
}

// A part reaches this far out of its mesh's bounds besides its outline shell, if it has one
// (the shader pushes a shell out by its width in the world): for the rounding of the corners.
constexpr float EdgeMargin = 0.01f;

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
Vec4 Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// The uniforms each part sets, and those its pass shares, resolved once a program.
enum Slot : size_t {
    Model, NormalMatrix, BaseColor, Emission, Smoothness, OutlineWidth, Plane,
    ViewProj, LightViewProj, LightDir, LightColor, Ambient, CameraPos, ShadowStrength, ShadowTexel, SlotCount
};
constexpr std::array<const char*, SlotCount> SlotNames = {
    "uModel", "uNormalMatrix", "uColor", "uEmission", "uSmoothness", "uOutlineWidth", "uPlane",
    "uViewProj", "uLightViewProj", "uLightDir", "uLightColor", "uAmbient", "uCameraPos", "uShadowStrength",
    "uShadowTexel"};

void SceneRenderer::SetFrameUniforms(const DrawList& list, const CameraView& camera, const ShadowPass& shadows,
                                     const ShadowPass* moving) {
    SharedValues values;
    values.toLight = glm::normalize(DefaultLightDirection);
    values.lightColor = DefaultLightColor, values.ambient = DefaultAmbient;
    if (const Light* light = list.light) {
        values.toLight = -glm::normalize(light->GetTransform().Forward());
        values.lightColor = Rgb(light->color) * light->intensity;
        values.ambient = Rgb(light->ambient);
    }
    values.viewProj = camera.viewProj;
    values.lightViewProj = shadows.LightViewProj();
    values.cameraPos = camera.LightingEye();
    values.shadowStrength = shadows.Strength();
    values.shadowTexel = shadows.Texel();
    // The programs take them when they next draw (DrawPart).
    if (!(values == shared_) || sharedStamp_ == 0) shared_ = values, ++sharedStamp_;
    shadowQuality_ = shadows.Quality();
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadows.DepthTexture());
    moving_ = moving && moving->Active() && shadowQuality_ != ShadowQuality::None;
    if (moving_) {
        gl::ActiveTexture(GL_TEXTURE2);
        gl::BindTexture(GL_TEXTURE_2D, moving->DepthTexture());
    }
    gl::ActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::CollectParts(const DrawList& list, const CameraView& camera, const WorldPass& pass) {
    opaque_.clear();
    transparentParts_.clear();
    transparent_.clear();
    const bool settledOnly = pass.parts == WorldPass::Parts::Settled;
    const bool layered = pass.still && pass.parts != WorldPass::Parts::All;
    for (MeshRenderer* renderer : list.meshes) {
        const GpuMesh* gpu = meshes_.Get(renderer->mesh);
        if (!gpu) continue;
        // In the layer: its settled opaque parts; over it: the rest.
        const bool settled = layered && pass.still->InLayer(renderer);
        if (settledOnly && !settled) continue;
        // Over the layer a settled renderer draws only its transparent parts, if it has any.
        if (layered && settled && !settledOnly &&
            std::none_of(renderer->SharedMaterials().begin(), renderer->SharedMaterials().end(),
                         [](const MaterialPtr& m) { return m && m->transparent; }))
            continue;
        const Transform& t = renderer->GetTransform();
        const Mat4 model = t.LocalToWorld();
        const glm::mat3 linear(model);
        const bool mirrored = glm::determinant(linear) < 0.0f;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const float depth = camera.Depth(Vec3(model * Vec4((gpu->boundsMin + gpu->boundsMax) * 0.5f, 1.0f)));
        const float farDepth = FarthestDepth(camera, model, *gpu);
        const auto& materials = renderer->SharedMaterials();
        const int parts = renderer->mesh->SubmeshCount();
        const int slots = std::max<int>(1, static_cast<int>(materials.size()));
        for (int i = 0; i < slots; ++i) {
            const Material* material = materials.empty() ? &DefaultMaterial() : materials[i].get();
            if (!material) continue;
            const MeshShader shader = ShaderLibrary::Classify(material->shader);
            if (shader == MeshShader::Outline && material->GetFloat("_OutlineWidth", 0.0f) <= 0.0f) continue;
            const Submesh range = renderer->mesh->GetSubmesh(std::min(i, parts - 1));
            if (range.indexCount == 0 || range.firstIndex + range.indexCount > gpu->indexCount) continue;
            MeshPart part{material, gpu, range, model, normalMatrix, shader,
                          (gpu->clockwise != mirrored) != camera.mirrored, renderer->receiveShadows, depth,
                          farDepth, opaque_.size(), Vec4(0.0f)};
            if (layered && (material->transparent ? settledOnly : settled != settledOnly)) continue;
            if (material->transparent) {
                transparent_.push_back({depth, TransparentItem::Kind::Part, transparentParts_.size(), transparent_.size()});
                transparentParts_.push_back(part);
            } else {
                opaque_.push_back(part);
            }
        }
    }
    // A pass drawn by rectangles draws a part only into those its bounds reach.
    partsReach_ = layered;
    if (partsReach_) {
        auto reach = [&camera](MeshPart& part) {
            const float shell = part.shader == MeshShader::Outline ? part.material->GetFloat("_OutlineWidth", 0.0f) : 0.0f;
            part.reach = ReachOnScreen(camera, part.model, *part.gpu, std::max(0.0f, shell) + EdgeMargin);
        };
        for (MeshPart& part : opaque_) reach(part);
        for (MeshPart& part : transparentParts_) reach(part);
    }
    if (settledOnly) {
        std::sort(opaque_.begin(), opaque_.end(), [](const MeshPart& a, const MeshPart& b) {
            return a.farDepth != b.farDepth ? a.farDepth < b.farDepth : a.sequence < b.sequence;
        });
        return;
    }
    // World sprites and texts too are drawn only into the rectangles they reach.
    for (size_t i = 0; i < list.sprites.size(); ++i) {
        transparent_.push_back({camera.Depth(list.sprites[i]->GetTransform().Position()), TransparentItem::Kind::Sprite, i,
                                transparent_.size()});
        if (partsReach_) transparent_.back().reach = SpriteReach(*list.sprites[i], camera);
    }
    if (atlas_.Ready())
        for (size_t i = 0; i < list.texts.size(); ++i) {
            transparent_.push_back({camera.Depth(list.texts[i]->GetTransform().Position()), TransparentItem::Kind::Text, i,
                                    transparent_.size()});
            if (partsReach_) transparent_.back().reach = TextReach(*list.texts[i], camera);
        }
    // Equal depths keep their scene order. (std::sort with the order as a tie-break: a stable
    // sort would take a buffer from the heap every frame.)
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshPart& a, const MeshPart& b) {
        return a.farDepth != b.farDepth ? a.farDepth < b.farDepth : a.sequence < b.sequence;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const TransparentItem& a, const TransparentItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
}

RenderState SceneRenderer::StateOf(const MeshPart& part) {
    RenderState s;
    s.blend = part.material->transparent ? Blend::Alpha : Blend::Opaque;
    // Transparent parts leave the depth buffer alone, so they do not hide what is drawn after
    // them.
    s.depthWrite = !part.material->transparent;
    // The shell shows only its inside, behind the mesh; a cut-open mesh shows its inside too.
    s.cull = part.shader == MeshShader::Outline ? Cull::Front : part.shader == MeshShader::Clipped ? Cull::None : Cull::Back;
    s.clockwise = part.clockwise;
    return s;
}

void SceneRenderer::DrawPart(const MeshPart& part) {
    const Material& m = *part.material;
    state_.Apply(StateOf(part));
    ShaderProgram& p = shaders_.Mesh(part.shader, part.receiveShadows ? shadowQuality_ : ShadowQuality::None, moving_);
    if (&p != current_) p.Use(), current_ = &p;
    if (!p.Resolved()) p.Resolve(SlotNames);
    if (p.sharedStamp != sharedStamp_) {
        p.sharedStamp = sharedStamp_;
        p.Set(p.At(ViewProj), shared_.viewProj);
        p.Set(p.At(LightViewProj), shared_.lightViewProj);
        p.Set(p.At(LightDir), shared_.toLight);
        p.Set(p.At(LightColor), shared_.lightColor);
        p.Set(p.At(Ambient), shared_.ambient);
        p.Set(p.At(CameraPos), shared_.cameraPos);
        p.Set(p.At(ShadowStrength), shared_.shadowStrength);
        p.Set(p.At(ShadowTexel), shared_.shadowTexel);
    }
    p.Set(p.At(Model), part.model);
    p.Set(p.At(NormalMatrix), part.normalMatrix);
    p.Set(p.At(BaseColor), Rgba(m.color));
    p.Set(p.At(Emission), Rgb(m.emission));
    p.Set(p.At(Smoothness), m.smoothness);
    if (part.shader == MeshShader::Outline) p.Set(p.At(OutlineWidth), m.GetFloat("_OutlineWidth", 0.0f));
    if (part.shader == MeshShader::Clipped) p.Set(p.At(Plane), m.GetVector("_Plane", Vec4(0, 1, 0, 1e6f)));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
    gl::BindVertexArray(part.gpu->vao);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.range.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(part.range.firstIndex) * sizeof(uint32_t)));
}

bool SceneRenderer::Reaches(const Vec4& reach, const Vec4& region) {
    return reach.z >= region.x && reach.w >= region.y && reach.x <= region.z && reach.y <= region.w;
}

namespace {

// The clip-space rectangle of a flat quad's corners, grown by QuadMargin for the rasteriser's
// rounding and the glyphs' soft edges; all of it when a corner lies behind the camera.
constexpr float QuadMargin = 0.02f;

Vec4 QuadReach(const CameraView& camera, const Vec3 (&corners)[4]) {
    Vec2 min(1e30f), max(-1e30f);
    for (const Vec3& p : corners) {
        const Vec4 clip = camera.viewProj * Vec4(p, 1.0f);
        if (clip.w <= 1e-4f) return Vec4(-1e30f, -1e30f, 1e30f, 1e30f);
        min = glm::min(min, Vec2(clip) / clip.w), max = glm::max(max, Vec2(clip) / clip.w);
    }
    return Vec4(min - Vec2(QuadMargin), max + Vec2(QuadMargin));
}

// A sprite's four corners in the world, facing the camera when it is a billboard: where DrawSprite
// puts them, and what SpriteReach measures.
void SpriteCorners(const SpriteRenderer& renderer, const CameraView& camera, Vec3 (&corners)[4]) {
    const Transform& t = renderer.GetTransform();
    const Vec2 half = renderer.size * 0.5f;
    const Vec2 local[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
    if (renderer.billboard) {
        const Vec3 centre = t.Position();
        const Vec3 scale = t.LossyScale();
        for (int i = 0; i < 4; ++i)
            corners[i] = centre + camera.right * (local[i].x * scale.x) + camera.up * (local[i].y * scale.y);
    } else {
        const Mat4 model = t.LocalToWorld();
        for (int i = 0; i < 4; ++i) corners[i] = Vec3(model * Vec4(local[i], 0.0f, 1.0f));
    }
}

}  // namespace

Vec4 SceneRenderer::SpriteReach(const SpriteRenderer& renderer, const CameraView& camera) const {
    Vec3 corners[4];
    SpriteCorners(renderer, camera, corners);
    return QuadReach(camera, corners);
}

// Where DrawText puts the text's glyphs: the box of them all, laid out as it lays them.
Vec4 SceneRenderer::TextReach(const TextMesh& text, const CameraView& camera) {
    if (text.size <= 0.0f) return Vec4(1e30f, 1e30f, -1e30f, -1e30f);  // draws nothing
    const float scale = text.size / static_cast<float>(std::max(1, atlas_.CapHeight()));
    const TextBlock& block = layout_.Lay(text.text, scale, TextAlign::Center, 0.0f);
    if (block.quads.empty()) return Vec4(1e30f, 1e30f, -1e30f, -1e30f);
    const float lift = -(block.top + block.bottom) * 0.5f;
    Vec2 lo(1e30f), hi(-1e30f);
    for (const GlyphQuad& q : block.quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
    lo.y += lift, hi.y += lift;
    const Mat4 model = text.GetTransform().LocalToWorld();
    const Vec3 corners[4] = {Vec3(model * Vec4(lo.x, lo.y, 0, 1)), Vec3(model * Vec4(lo.x, hi.y, 0, 1)),
                             Vec3(model * Vec4(hi.x, hi.y, 0, 1)), Vec3(model * Vec4(hi.x, lo.y, 0, 1))};
    return QuadReach(camera, corners);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const CameraView& camera) {
    const Sprite* sprite = renderer.sprite.get();
    Vec3 corners[4];
    SpriteCorners(renderer, camera, corners);
    const Vec4 r = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    const Vec2 uvs[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    quads_.SetTexture(textures_.Get(sprite ? sprite->texture : nullptr));
    quads_.Quad(corners, uvs, renderer.color);
}

void SceneRenderer::DrawText(const TextMesh& text) {
    if (text.size <= 0.0f) return;
    // Text size is the height of the capitals in local units: size 2 with capitals 50 atlas pixels
    // high gives a scale of 0.04. The lower limit of 1 prevents a division by zero.
    const float scale = text.size / static_cast<float>(std::max(1, atlas_.CapHeight()));
    const TextBlock& block = layout_.Lay(text.text, scale, TextAlign::Center, 0.0f);
    const Mat4 model = text.GetTransform().LocalToWorld();
    // With the top at 3 and the bottom at -1 the lift is -1, which puts the block between 2 and
    // -2.
    const float lift = -(block.top + block.bottom) * 0.5f;  // centred on the capitals
    // Asked for after the layout, since Texture() uploads the glyphs added up to that point.
    quads_.SetTexture(atlas_.Texture(), true);
    auto emit = [&](Color color) {
        for (const GlyphQuad& q : block.quads) {
            const Vec2 lo = q.min + Vec2(0, lift), hi = q.max + Vec2(0, lift);
            const Vec3 corners[4] = {Vec3(model * Vec4(lo.x, lo.y, 0, 1)), Vec3(model * Vec4(lo.x, hi.y, 0, 1)),
                                     Vec3(model * Vec4(hi.x, hi.y, 0, 1)), Vec3(model * Vec4(hi.x, lo.y, 0, 1))};
            const Vec2 uvs[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            quads_.Quad(corners, uvs, color);
        }
    };
    // The outline goes first because triangles blend in the order they were added, and the fill
    // must cover its middle. Both passes use the same texture and differ only in the per-vertex
    // edge, so they can share one draw.
    if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
        // Text size over scale is the capital height in atlas pixels, so the width is a fraction
        // of that height: 0.1 with capitals of 50 grows the glyph by 5 atlas pixels.
        quads_.SetEdge(GlyphAtlas::EdgeFor(text.outlineWidth * text.size / scale));
        emit(text.outlineColor);
    }
    quads_.SetEdge(GlyphAtlas::EdgeFor(0.0f));
    emit(text.color);
}

void SceneRenderer::Draw(const DrawList& list, const CameraView& camera, const ShadowPass& shadows,
                         const WorldPass& pass) {
    Prepare(list, camera, shadows, pass);
    DrawPrepared(list, camera);
}

void SceneRenderer::Prepare(const DrawList& list, const CameraView& camera, const ShadowPass& shadows,
                            const WorldPass& pass) {
    // A world of no meshes (the splash: only a background) needs none of the mesh programs.
    moving_ = false;
    if (!list.meshes.empty()) SetFrameUniforms(list, camera, shadows, pass.moving);
    CollectParts(list, camera, pass);
    parts_ = pass.parts;
}

void SceneRenderer::DrawPrepared(const DrawList& list, const CameraView& camera, const ScreenRect* rect, int width,
                                 int height) {
    const bool culled = rect && partsReach_;
    const Vec4 region = culled ? Vec4(rect->x0 * 2.0f / width - 1.0f, rect->y0 * 2.0f / height - 1.0f,
                                      rect->x1 * 2.0f / width - 1.0f, rect->y1 * 2.0f / height - 1.0f)
                               : Vec4(0.0f);
    current_ = nullptr;
    for (const MeshPart& part : opaque_)
        if (!culled || Reaches(part.reach, region)) DrawPart(part);
    if (parts_ == WorldPass::Parts::Settled) {
        gl::BindVertexArray(0);
        return;
    }

    // Back to front; world quads share one batch until a mesh part comes between them.
    const RenderState quadState{Blend::Alpha, true, false, Cull::None};
    quads_.Begin(camera.viewProj);
    for (const TransparentItem& item : transparent_) {
        if (item.kind == TransparentItem::Kind::Part) {
            const MeshPart& part = transparentParts_[item.index];
            if (culled && !Reaches(part.reach, region)) continue;
            quads_.Flush();
            current_ = nullptr;  // the quads have their own program
            DrawPart(part);
            continue;
        }
        if (culled && !Reaches(item.reach, region)) continue;
        state_.Apply(quadState);
        if (item.kind == TransparentItem::Kind::Sprite) DrawSprite(*list.sprites[item.index], camera);
        else DrawText(*list.texts[item.index]);
    }
    quads_.Flush();
    gl::BindVertexArray(0);
}

void SceneRenderer::GatherSettled(const DrawList& list, const CameraView& camera, const ShadowPass& shadows,
                                  const StillParts& still) {
    moving_ = false;
    if (!list.meshes.empty()) SetFrameUniforms(list, camera, shadows, nullptr);
    CollectParts(list, camera, {WorldPass::Parts::Settled, &still, nullptr});
    parts_ = WorldPass::Parts::Settled;
}

void SceneRenderer::DrawSettled(const ScreenRect& rect, int width, int height) {
    const Vec4 region(rect.x0 * 2.0f / width - 1.0f, rect.y0 * 2.0f / height - 1.0f, rect.x1 * 2.0f / width - 1.0f,
                      rect.y1 * 2.0f / height - 1.0f);
    current_ = nullptr;
    for (const MeshPart& part : opaque_)
        if (Reaches(part.reach, region)) DrawPart(part);
    gl::BindVertexArray(0);
}

}  // namespace Engine::Platform
