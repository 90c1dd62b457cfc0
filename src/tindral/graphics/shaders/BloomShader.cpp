#include "tindral/graphics/shaders/BloomShader.h"

#include <cmath>

#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

const char* const BloomShader::SOURCE = R"glsl(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float currPixelWeight;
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
    makeModel(SOURCE, true);
    setProperty("currPixelWeight", currPixelWeight);
    setProperty("neighborPixelWeight", neighborPixelWeight);
    setProperty("sampleX", sampleX);
    setProperty("sampleY", sampleY);
    setProperty("lowThreshold", lowThreshold);
    setProperty("mediumThreshold", mediumThreshold);
    setProperty("lowMultiplier", lowMultiplier);
    setProperty("mediumMultiplier", mediumMultiplier);
    setProperty("highMultiplier", highMultiplier);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::BloomShader, "com.tindral.graphics.shaders.BloomShader")
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_CONSTRUCTOR_DEFAULTS(0.25, 0.004, 4.0, 3.0, 0.4, 0.6, 0.012, 0.009, 0.0075);
RT_CLASS_END()
