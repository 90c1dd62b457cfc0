/*
 * Builds a one-directional blur whose fragment source samples the input nine times along a line.
 * The constructor compiles that source into the pass and then hands it the radius and the two
 * direction parts, which scripts can change later through the registered setters.
 */
#include "tindral/graphics/shaders/BlurShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// The centre weight plus twice the four side weights comes to 1 (0.227 + 2 * 0.3865), so flat
// areas keep their brightness; a changed weight has to keep that sum. Alpha is replaced by 1.
const char* const BlurShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform vec2 uResolution;
uniform float radius;
uniform float dirx;
uniform float diry;
void main() {
    vec2 d = vec2(dirx, diry) * (radius / uResolution.x);
    vec4 sum = texture2D(uImage0, vTexCoord) * 0.2270270270;
    sum += (texture2D(uImage0, vTexCoord - 1.0 * d) + texture2D(uImage0, vTexCoord + 1.0 * d)) * 0.1945945946;
    sum += (texture2D(uImage0, vTexCoord - 2.0 * d) + texture2D(uImage0, vTexCoord + 2.0 * d)) * 0.1216216216;
    sum += (texture2D(uImage0, vTexCoord - 3.0 * d) + texture2D(uImage0, vTexCoord + 3.0 * d)) * 0.0540540541;
    sum += (texture2D(uImage0, vTexCoord - 4.0 * d) + texture2D(uImage0, vTexCoord + 4.0 * d)) * 0.0162162162;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)glsl";

BlurShader::BlurShader(rt::Float radius, rt::Float dirx, rt::Float diry) {
    makeModel(SOURCE, true);
    setUniform(RADIUS, radius);
    setUniform(DIRX, dirx);
    setUniform(DIRY, diry);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::BlurShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_METHOD(setRadius);
    RT_METHOD(setDirectionX);
    RT_METHOD(setDirectionY);
    RT_CONSTRUCTOR_DEFAULTS(Self::RADIUS.start, Self::DIRX.start, Self::DIRY.start);
RT_CLASS_END()
