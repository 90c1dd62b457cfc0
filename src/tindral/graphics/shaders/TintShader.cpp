/*
 * Blends the image toward one colour, which reaches the shader as three separate float uniforms.
 * The constructor and later colour changes share setColor, so the packed colour is split in one
 * place.
 */
#include "tindral/graphics/shaders/TintShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

const char* const TintShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform float red;
uniform float green;
uniform float blue;
uniform float amount;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(mix(c.rgb, vec3(red, green, blue), amount), 1.0);
}
)glsl";

TintShader::TintShader(rt::Int color, rt::Float amount) {
    makeModel(SOURCE, true);
    setColor(color);
    setUniform(AMOUNT, amount);
}

// For 0xFF8000 this sets red to 1, green to 128 / 255, about 0.502, and blue to 0. Bits above the
// low 24 are masked off, so an alpha byte has no effect.
void TintShader::setColor(rt::Int color) {
    const auto c = static_cast<uint32_t>(color);
    setUniform(RED, ((c >> 16) & 0xFF) / 255.0);
    setUniform(GREEN, ((c >> 8) & 0xFF) / 255.0);
    setUniform(BLUE, (c & 0xFF) / 255.0);
}
}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::TintShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setAmount);
    RT_METHOD(setColor);
    RT_CONSTRUCTOR_DEFAULTS(rt::Int(0), Self::AMOUNT.start);
RT_CLASS_END()
