/*
 * Turns a requested state into GL calls by comparing it field by field with the last one applied.
 * While known_ is false every field counts as changed, so the first Apply, and the first after a
 * Reset, sets everything.
 */
#include "Engine/Platform/GlState.h"

#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

void GlState::Apply(const RenderState& s) {
    if (!known_ || s.blend != current_.blend) {
        if (s.blend == Blend::Opaque) {
            gl::Disable(GL_BLEND);
        } else {
            gl::Enable(GL_BLEND);
            // Straight alpha in colour; the framebuffer's own alpha stays a plain coverage value.
            const GLenum dst = s.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
            gl::BlendFuncSeparate(GL_SRC_ALPHA, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (!known_ || s.depthTest != current_.depthTest) {
        if (s.depthTest) gl::Enable(GL_DEPTH_TEST);
        else gl::Disable(GL_DEPTH_TEST);
        // GL starts with GL_LESS; GL_LEQUAL also passes a fragment at exactly the stored depth.
        gl::DepthFunc(GL_LEQUAL);
    }
    if (!known_ || s.depthWrite != current_.depthWrite) gl::DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (!known_ || s.cull != current_.cull) {
        if (s.cull == Cull::None) {
            gl::Disable(GL_CULL_FACE);
        } else {
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(s.cull == Cull::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (!known_ || s.clockwise != current_.clockwise) gl::FrontFace(s.clockwise ? GL_CW : GL_CCW);
    current_ = s;
    known_ = true;
}

}  // namespace Engine::Platform
