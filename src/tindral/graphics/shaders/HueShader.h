#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Rotates the hue in YIQ space by "hue" (radians), keeping the luminance; opaque.
class HueShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform HUE{"hue", 0.0};

    HueShader(rt::Float hue = HUE.start, bool degrees = true);
    // In degrees unless degrees is false.
    void setHue(rt::Float hue, bool degrees = true);
};

}  // namespace tindral::graphics::shaders
