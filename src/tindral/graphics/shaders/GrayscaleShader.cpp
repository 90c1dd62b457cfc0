/*
 * Turns the picture grey with a fixed fragment source that has no settings of its own.
 */
#include "tindral/graphics/shaders/GrayscaleShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// The three weights sum to 1, so white stays white, while pure green becomes a grey of 0.587.
const char* const GrayscaleShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    gl_FragColor = vec4(y, y, y, 1.0);
}
)glsl";

GrayscaleShader::GrayscaleShader() {
    makeModel(SOURCE, true);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::GrayscaleShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
RT_CLASS_END()
