#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Animated film grain, strongest in dark middle tones, none on black or white; opaque.
class GrainShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform GRAIN_AMOUNT{"grainamount", 0.05};
    static constexpr ShaderUniform COLORED{"colored", 0};
    static constexpr ShaderUniform COLOR_AMOUNT{"coloramount", 0.6};
    static constexpr ShaderUniform GRAIN_SIZE{"grainsize", 1.6};
    static constexpr ShaderUniform LUMINANCE{"lumamount", 1.0};

    GrainShader(rt::Float grainAmount = GRAIN_AMOUNT.start, bool colored = COLORED.start != 0,
                rt::Float colorAmount = COLOR_AMOUNT.start, rt::Float grainSize = GRAIN_SIZE.start,
                rt::Float luminance = LUMINANCE.start);
    void enableColor() { setUniform(COLORED, 1); }
    void disableColor() { setUniform(COLORED, 0); }
    void setGrainAmount(rt::Float v) { setUniform(GRAIN_AMOUNT, v); }
    void setColorAmount(rt::Float v) { setUniform(COLOR_AMOUNT, v); }
    void setGrainSize(rt::Float v) { setUniform(GRAIN_SIZE, v); }
    void setLuminance(rt::Float v) { setUniform(LUMINANCE, v); }
};

}  // namespace tindral::graphics::shaders
