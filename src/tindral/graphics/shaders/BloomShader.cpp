/*
 * Adds a glow to the picture: the fragment stage sums weighted samples around each pixel, squares
 * the sum, scales it by a factor chosen from the pixel's red value and adds the original colour.
 * The constructor builds the pass and then fills its nine uniforms.
 */
#include "tindral/graphics/shaders/BloomShader.h"

#include <cmath>

#include "platform/gl/ShaderPrelude.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

// Counts are cut towards zero and span -n to n - 1, so 2 by 2 reads 16 samples; zero or negative
// counts read none and leave the pixel unchanged. nx bounds the vertical offset, ny the horizontal
// one, both in texture coordinates. On an even 0.5 with weight 0.05 the sum is 0.4, and a
// multiplier of 2 gives 0.16 * 2 + 0.5 = 0.82.
const char* const BloomShader::SOURCE = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
// GLSL ES wants constant loop bounds: the grid runs within MAX_SAMPLES each way (sample counts up to 8) and
// skips what lies outside.
const int MAX_SAMPLES = 8;
void main() {
    vec4 o = texture2D(uImage0, vTexCoord);
    float nx = sampleX < 0.0 ? ceil(sampleX) : floor(sampleX);
    float ny = sampleY < 0.0 ? ceil(sampleY) : floor(sampleY);
    vec4 sum = vec4(0.0);
    for (int a = -MAX_SAMPLES; a < MAX_SAMPLES; a++) {
        float i = float(a);
        if (i < -nx || i >= nx) continue;
        for (int b = -MAX_SAMPLES; b < MAX_SAMPLES; b++) {
            float j = float(b);
            if (j < -ny || j >= ny) continue;
            sum += texture2D(uImage0, vTexCoord + vec2(j, i) * neighborPixelWeight) * currPixelWeight;
        }
    }
    float m = o.r < lowThreshold ? lowMultiplier : (o.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = sum * sum * m + o;
}
)glsl";

BloomShader::BloomShader(rt::Float currPixelWeight, rt::Float neighborPixelWeight, rt::Float sampleX, rt::Float sampleY, rt::Float lowThreshold, rt::Float mediumThreshold, rt::Float lowMultiplier, rt::Float mediumMultiplier, rt::Float highMultiplier) {
    // Has to come first, since setting a uniform without a pass has no effect.
    makeModel(SOURCE, true);
    setUniform(CURR_PIXEL_WEIGHT, currPixelWeight);
    setUniform(NEIGHBOR_PIXEL_WEIGHT, neighborPixelWeight);
    setUniform(SAMPLE_X, sampleX);
    setUniform(SAMPLE_Y, sampleY);
    setUniform(LOW_THRESHOLD, lowThreshold);
    setUniform(MEDIUM_THRESHOLD, mediumThreshold);
    setUniform(LOW_MULTIPLIER, lowMultiplier);
    setUniform(MEDIUM_MULTIPLIER, mediumMultiplier);
    setUniform(HIGH_MULTIPLIER, highMultiplier);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::BloomShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    // Matched by position, so the order must follow the constructor's parameters.
    RT_CONSTRUCTOR_DEFAULTS(Self::CURR_PIXEL_WEIGHT.start, Self::NEIGHBOR_PIXEL_WEIGHT.start, Self::SAMPLE_X.start,
                            Self::SAMPLE_Y.start, Self::LOW_THRESHOLD.start, Self::MEDIUM_THRESHOLD.start,
                            Self::LOW_MULTIPLIER.start, Self::MEDIUM_MULTIPLIER.start, Self::HIGH_MULTIPLIER.start);
RT_CLASS_END()
