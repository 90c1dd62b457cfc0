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

    GrainShader(rt::Float grainAmount = 0.05, bool colored = false, rt::Float colorAmount = 0.6, rt::Float grainSize = 1.6, rt::Float luminance = 1.0);
    void enableColor() { setProperty("colored", 1); }
    void disableColor() { setProperty("colored", 0); }
    void setGrainAmount(rt::Float v) { setProperty("grainamount", v); }
    void setColorAmount(rt::Float v) { setProperty("coloramount", v); }
    void setGrainSize(rt::Float v) { setProperty("grainsize", v); }
    void setLuminance(rt::Float v) { setProperty("lumamount", v); }
};

}  // namespace tindral::graphics::shaders
