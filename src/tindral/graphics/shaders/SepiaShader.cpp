/*
 * Recolours the image with a fixed colour matrix that has no uniforms to set, so building the
 * program is all the constructor does.
 */
#include "tindral/graphics/shaders/SepiaShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// The red weights sum to 1.351 and the green ones to 1.203, so bright pixels saturate there, while
// blue reaches at most 0.937: white comes out slightly yellow.
const char* const SepiaShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(0.393 * c.r + 0.769 * c.g + 0.189 * c.b, 0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
                        0.272 * c.r + 0.534 * c.g + 0.131 * c.b, c.a);
}
)glsl";

SepiaShader::SepiaShader() {
    makeModel(SOURCE, true);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::SepiaShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
RT_CLASS_END()
