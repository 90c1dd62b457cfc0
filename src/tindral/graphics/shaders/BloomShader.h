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

    BloomShader(rt::Float currPixelWeight = 0.25, rt::Float neighborPixelWeight = 0.004, rt::Float sampleX = 4.0, rt::Float sampleY = 3.0, rt::Float lowThreshold = 0.4, rt::Float mediumThreshold = 0.6, rt::Float lowMultiplier = 0.012, rt::Float mediumMultiplier = 0.009, rt::Float highMultiplier = 0.0075);
};

}  // namespace tindral::graphics::shaders
