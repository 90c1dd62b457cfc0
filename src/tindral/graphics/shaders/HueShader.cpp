/*
 * Shifts every colour's hue by one angle, which setHue converts to the radians the fragment source
 * expects.
 */
#include "tindral/graphics/shaders/HueShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// The i and q parts form a vector whose length k is the colour strength and whose angle is the
// hue; only the angle changes, and y is carried over.
const char* const HueShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform float hue;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    float i = 0.595716 * c.r - 0.274453 * c.g - 0.321263 * c.b;
    float q = 0.211456 * c.r - 0.522591 * c.g + 0.311135 * c.b;
    float k = sqrt(i * i + q * q);
    float h = atan(q, i) + hue;
    i = k * cos(h);
    q = k * sin(h);
    gl_FragColor = vec4(y + 0.9563 * i + 0.6210 * q, y - 0.2721 * i - 0.6474 * q, y - 1.1070 * i + 1.7046 * q, 1.0);
}
)glsl";

HueShader::HueShader(rt::Float hue, bool degrees) {
    makeModel(SOURCE, true);
    setHue(hue, degrees);
}

void HueShader::setHue(rt::Float hue, bool degrees) {
    // An angle of 90 degrees is stored as about 1.5708, so reading the uniform back gives radians.
    setUniform(HUE, degrees ? hue * M_PI / 180 : hue);
}
}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::HueShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD_DEFAULTS(setHue, true);
    RT_CONSTRUCTOR_DEFAULTS(Self::HUE.start, true);
RT_CLASS_END()
