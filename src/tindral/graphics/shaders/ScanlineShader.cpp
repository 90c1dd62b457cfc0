/*
 * Blacks out alternate horizontal bands of the image in a fragment shader. The bands are sized in
 * pixels, so the result depends on uResolution as well as on the scale uniform.
 */
#include "tindral/graphics/shaders/ScanlineShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// With a scale of 2, a fragment 3.5 rows up gives floor(1.75) = 1, an odd band that keeps its
// image, while one 0.5 rows up falls in band 0 and turns black.
const char* const ScanlineShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform vec2 uResolution;
uniform float scale;
void main() {
    float band = floor(vTexCoord.y * uResolution.y / scale);
    if (mod(band, 2.0) < 0.5) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    } else {
        gl_FragColor = texture2D(uImage0, vTexCoord);
    }
}
)glsl";

ScanlineShader::ScanlineShader(rt::Float scale) {
    makeModel(SOURCE, true);
    setUniform(SCALE, scale);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::ScanlineShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setScale);
    RT_CONSTRUCTOR_DEFAULTS(Self::SCALE.start);
RT_CLASS_END()
