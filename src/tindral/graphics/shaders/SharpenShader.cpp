/*
 * Sharpens the image by adding to each pixel its difference from four neighbours, multiplied by
 * the amount uniform.
 */
#include "tindral/graphics/shaders/SharpenShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// In a flat area the four differences are 0 and the colour stays. A channel at 0.5 with all
// neighbours at 0.4 and an amount of 2 gives 0.5 + 2 * 0.4 = 1.3, which saturates. Alpha is forced
// to 1, whatever the source had.
const char* const SharpenShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform vec2 uResolution;
uniform float amount;
void main() {
    float reach = 1.0 / uResolution.x;
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 right = texture2D(uImage0, vTexCoord + vec2(reach, 0.0));
    vec4 left = texture2D(uImage0, vTexCoord - vec2(reach, 0.0));
    vec4 up = texture2D(uImage0, vTexCoord + vec2(0.0, reach));
    vec4 down = texture2D(uImage0, vTexCoord - vec2(0.0, reach));
    vec4 sum = c + amount * ((c - right) + (c - left) + (c - up) + (c - down));
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)glsl";

SharpenShader::SharpenShader(rt::Float amount) {
    makeModel(SOURCE, true);
    setUniform(AMOUNT, amount);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::SharpenShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setAmount);
    RT_CONSTRUCTOR_DEFAULTS(Self::AMOUNT.start);
RT_CLASS_END()
