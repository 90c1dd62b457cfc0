#include "tindral/graphics/shaders/TintShader.h"

#include <cmath>

#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

const char* const TintShader::SOURCE = R"glsl(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float red;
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
    setProperty("amount", amount);
}

void TintShader::setColor(rt::Int color) {
    const auto c = static_cast<uint32_t>(color);
    setProperty("red", ((c >> 16) & 0xFF) / 255.0);
    setProperty("green", ((c >> 8) & 0xFF) / 255.0);
    setProperty("blue", (c & 0xFF) / 255.0);
}
}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::TintShader, "com.tindral.graphics.shaders.TintShader")
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setAmount);
    RT_METHOD(setColor);
    RT_CONSTRUCTOR_DEFAULTS(rt::Int(0), 1.0);
RT_CLASS_END()
