/*
 * Produces a negative with a fixed fragment source: a channel of 0.2 becomes 0.8, and running the
 * effect twice gives the first picture back.
 */
#include "tindral/graphics/shaders/InvertShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

const char* const InvertShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(1.0 - c.r, 1.0 - c.g, 1.0 - c.b, c.a);
}
)glsl";

InvertShader::InvertShader() {
    makeModel(SOURCE, true);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::InvertShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
RT_CLASS_END()
