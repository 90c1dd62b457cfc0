#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Brightness, then saturation around the pixel's intensity, then contrast around mid-grey; opaque.
class CSBShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform CONTRAST{"contrast", 1.0};
    static constexpr ShaderUniform BRIGHTNESS{"brightness", 1.0};
    static constexpr ShaderUniform SATURATION{"saturation", 1.0};

    CSBShader(rt::Float contrast = CONTRAST.start, rt::Float brightness = BRIGHTNESS.start,
              rt::Float saturation = SATURATION.start);
    void setContrast(rt::Float v) { setUniform(CONTRAST, v); }
    void setBrightness(rt::Float v) { setUniform(BRIGHTNESS, v); }
    void setSaturation(rt::Float v) { setUniform(SATURATION, v); }
    // "contrast" gives (value, 1, 1), "saturation" (1, 1, value), any other kind a brightness (1, value, 1).
    static std::shared_ptr<CSBShader> create(const std::string& kind = "contrast", rt::Float value = 1.0);
};

}  // namespace tindral::graphics::shaders
