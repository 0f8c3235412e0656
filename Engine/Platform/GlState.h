#pragma once
// The fixed-function state the renderer switches between draws: blending, depth and culling.
// Every pass says what it needs; the tracker only touches GL when a value really changes.
//
//   state.Apply({Blend::Alpha, DepthTest::On, DepthWrite::Off, Cull::Back});
//
// Reset() forgets what it knows (after code outside the tracker changed GL state).
namespace Engine::Platform {

enum class Blend { Opaque, Alpha, Additive };
enum class Cull { None, Back, Front };

struct RenderState {
    Blend blend = Blend::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    Cull cull = Cull::Back;
    bool clockwise = false;  // front faces wind clockwise (mirrored transforms, CW meshes)
};

class GlState {
public:
    void Apply(const RenderState& state);
    void Reset() { known_ = false; }

private:
    RenderState current_;
    bool known_ = false;
};

}  // namespace Engine::Platform
