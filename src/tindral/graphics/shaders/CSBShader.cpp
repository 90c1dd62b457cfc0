/*
 * Adjusts contrast, brightness and saturation in one fragment source, with 1 as the neutral value
 * of all three. The factory fills in neutral values around a single chosen setting, and a wrapper
 * makes its arguments optional for scripts.
 */
#include "tindral/graphics/shaders/CSBShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// Saturation and contrast are straight-line blends that may run past their ends: contrast 2 takes
// a channel of 0.75 to 0.5 * (1 - 2) + 0.75 * 2 = 1, and 0.25 to 0. The order matters, because
// contrast works on the colour already brightened and saturated.
const char* const CSBShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform float contrast;
uniform float brightness;
uniform float saturation;
void main() {
    vec3 b = texture2D(uImage0, vTexCoord).rgb * brightness;
    float i = 0.2125 * b.r + 0.7154 * b.g + 0.0721 * b.b;
    vec3 s = vec3(i) * (1.0 - saturation) + b * saturation;
    vec3 o = vec3(0.5) * (1.0 - contrast) + s * contrast;
    gl_FragColor = vec4(o, 1.0);
}
)glsl";

CSBShader::CSBShader(rt::Float contrast, rt::Float brightness, rt::Float saturation) {
    makeModel(SOURCE, true);
    setUniform(CONTRAST, contrast);
    setUniform(BRIGHTNESS, brightness);
    setUniform(SATURATION, saturation);
}

std::shared_ptr<CSBShader> CSBShader::create(const std::string& kind, rt::Float value) {
    if (kind == "contrast") return std::make_shared<CSBShader>(value, 1, 1);
    if (kind == "saturation") return std::make_shared<CSBShader>(1, 1, value);
    return std::make_shared<CSBShader>(1, value, 1);
}
}  // namespace tindral::graphics::shaders

namespace {

// By name the kind and the value are optional.
std::shared_ptr<tindral::graphics::shaders::CSBShader> createByName(const rt::Dynamic& kind, const rt::Dynamic& value) {
    return tindral::graphics::shaders::CSBShader::create(
        kind.isNull() ? "contrast" : rt::fromDynamic<std::string>(kind), value.isNull() ? 1.0 : value.toFloat());
}

}  // namespace

RT_CLASS_BEGIN(tindral::graphics::shaders::CSBShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setContrast);
    RT_METHOD(setBrightness);
    RT_METHOD(setSaturation);
    // Registers the wrapper, not the class's own create, so that null arguments get their defaults
    // before conversion.
    table.staticMethod("create", &createByName);
    RT_CONSTRUCTOR_DEFAULTS(Self::CONTRAST.start, Self::BRIGHTNESS.start, Self::SATURATION.start);
RT_CLASS_END()
