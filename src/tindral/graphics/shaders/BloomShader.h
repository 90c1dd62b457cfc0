#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Adds a glow summed from a grid of neighbours, weighted by the red channel's brightness.
class BloomShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform CURR_PIXEL_WEIGHT{"currPixelWeight", 0.25};
    static constexpr ShaderUniform NEIGHBOR_PIXEL_WEIGHT{"neighborPixelWeight", 0.004};
    static constexpr ShaderUniform SAMPLE_X{"sampleX", 4.0};
    static constexpr ShaderUniform SAMPLE_Y{"sampleY", 3.0};
    static constexpr ShaderUniform LOW_THRESHOLD{"lowThreshold", 0.4};
    static constexpr ShaderUniform MEDIUM_THRESHOLD{"mediumThreshold", 0.6};
    static constexpr ShaderUniform LOW_MULTIPLIER{"lowMultiplier", 0.012};
    static constexpr ShaderUniform MEDIUM_MULTIPLIER{"mediumMultiplier", 0.009};
    static constexpr ShaderUniform HIGH_MULTIPLIER{"highMultiplier", 0.0075};

    BloomShader(rt::Float currPixelWeight = CURR_PIXEL_WEIGHT.start,
                rt::Float neighborPixelWeight = NEIGHBOR_PIXEL_WEIGHT.start, rt::Float sampleX = SAMPLE_X.start,
                rt::Float sampleY = SAMPLE_Y.start, rt::Float lowThreshold = LOW_THRESHOLD.start,
                rt::Float mediumThreshold = MEDIUM_THRESHOLD.start, rt::Float lowMultiplier = LOW_MULTIPLIER.start,
                rt::Float mediumMultiplier = MEDIUM_MULTIPLIER.start, rt::Float highMultiplier = HIGH_MULTIPLIER.start);
};

}  // namespace tindral::graphics::shaders
