#pragma once
// Draws the world as the main camera sees it: every mesh renderer's parts with their materials
// (opaque first, then transparent ones back to front together with sprites and world texts),
// lit by the scene's directional light and its shadow map.
//
//   scene.Draw(drawList, CameraView::Of(*camera), shadows);
//
// Opaque parts go nearest first, by the farthest point of their bounds, so that what lies behind
// them fails the depth test before it is shaded, and a ground that reaches behind everything goes
// last. A renderer's material i draws submesh i; materials past the last submesh draw the last one
// again (outline shells). With the still layer the world is drawn in two passes: the settled
// opaque parts once into the layer, and every frame the live opaque parts with everything
// transparent over a copy of it (WorldPass). "Outline" draws the back of a shell pushed out by "_OutlineWidth"
// (nothing at width 0); "Clipped" cuts at "_Plane".
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/ScreenRect.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Render/Mesh.h"

namespace Engine {
struct Material;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Engine::Platform {

struct CameraView;
struct DrawList;
struct GpuMesh;
class GlyphAtlas;
class MeshCache;
class QuadBatch;
class ShadowPass;
class StillParts;
class TextLayout;
class TextureCache;

// Which parts of the world a pass draws, and the moving casters' map of a live pass.
struct WorldPass {
    enum class Parts { All, Settled, Live };
    Parts parts = Parts::All;
    const StillParts* still = nullptr;
    const ShadowPass* moving = nullptr;  // active: lit parts read its shadows too
};

class SceneRenderer {
public:
    SceneRenderer(ShaderLibrary& shaders, MeshCache& meshes, TextureCache& textures, GlState& state,
                  QuadBatch& quads, GlyphAtlas& atlas, TextLayout& layout)
        : shaders_(shaders), meshes_(meshes), textures_(textures), state_(state), quads_(quads), atlas_(atlas),
          layout_(layout) {}

    void Draw(const DrawList& list, const CameraView& camera, const ShadowPass& shadows, const WorldPass& pass = {});
    // The same in two steps, for a pass drawn into several rectangles of a `width` x `height`
    // buffer: the parts gathered and ordered once, then drawn into each rectangle (the caller
    // sets its scissor), only those whose bounds reach into it.
    //   scene.Prepare(list, view, shadows, pass);
    //   for (rect : changed) { scissor(rect); scene.DrawPrepared(list, view, &rect, width, height); }
    void Prepare(const DrawList& list, const CameraView& camera, const ShadowPass& shadows, const WorldPass& pass = {});
    void DrawPrepared(const DrawList& list, const CameraView& camera, const ScreenRect* rect = nullptr, int width = 1,
                      int height = 1);
    // The parts in the still layer, gathered once and then drawn into one rectangle of the layer
    // after another (the caller binds each with its scissor): only those whose bounds reach in.
    //   scene.GatherSettled(list, view, shadows, still);
    //   for (rect : rects) { layer.BindTile(rect); clear; scene.DrawSettled(rect, width, height); ... }
    void GatherSettled(const DrawList& list, const CameraView& camera, const ShadowPass& shadows, const StillParts& still);
    void DrawSettled(const ScreenRect& rect, int width, int height);

private:
    struct MeshPart {
        const Material* material;
        const GpuMesh* gpu;
        Submesh range;
        Mat4 model;
        glm::mat3 normalMatrix;
        MeshShader shader;
        bool clockwise;
        bool receiveShadows;
        float depth;       // of the mesh's centre along the view (transparent parts)
        float farDepth;    // of its bounds' farthest corner (opaque parts)
        size_t sequence;   // scene order, for equal depths
        Vec4 reach;        // the bounds on screen, clip space x0, y0, x1, y1 (when drawn by rectangles)
    };
    // What every mesh program reads the same in one pass: set in a program only when it changed
    // since that program last had them.
    struct SharedValues {
        Mat4 viewProj{1.0f}, lightViewProj{1.0f};
        Vec3 toLight{0.0f}, lightColor{0.0f}, ambient{0.0f};
        Vec4 cameraPos{0.0f};  // w 0: a direction (orthographic views)
        float shadowStrength = 0.0f;
        Vec2 shadowTexel{0.0f};
        bool operator==(const SharedValues&) const = default;
    };
    struct TransparentItem {
        float depth;
        enum class Kind { Part, Sprite, Text } kind;
        size_t index;
        size_t sequence;
        Vec4 reach{-1e30f, -1e30f, 1e30f, 1e30f};  // sprites and texts: as MeshPart::reach
    };

    void SetFrameUniforms(const DrawList& list, const CameraView& camera, const ShadowPass& shadows,
                          const ShadowPass* moving);
    void CollectParts(const DrawList& list, const CameraView& camera, const WorldPass& pass);
    void DrawPart(const MeshPart& part);
    static bool Reaches(const Vec4& reach, const Vec4& region);
    Vec4 SpriteReach(const SpriteRenderer& sprite, const CameraView& camera) const;
    Vec4 TextReach(const TextMesh& text, const CameraView& camera);
    void DrawSprite(const SpriteRenderer& sprite, const CameraView& camera);
    void DrawText(const TextMesh& text);
    static RenderState StateOf(const MeshPart& part);

    ShaderLibrary& shaders_;
    MeshCache& meshes_;
    TextureCache& textures_;
    GlState& state_;
    QuadBatch& quads_;
    GlyphAtlas& atlas_;
    TextLayout& layout_;
    ShadowQuality shadowQuality_ = ShadowQuality::None;
    bool moving_ = false;  // the moving casters' map is read this pass
    bool partsReach_ = false;  // the parts gathered know their reach on screen
    WorldPass::Parts parts_ = WorldPass::Parts::All;
    SharedValues shared_;
    uint64_t sharedStamp_ = 0;             // counts the changes of shared_
    const ShaderProgram* current_ = nullptr;  // in use since the last part drawn (null: unknown)

    std::vector<MeshPart> opaque_;
    std::vector<MeshPart> transparentParts_;
    std::vector<TransparentItem> transparent_;
};

}  // namespace Engine::Platform
