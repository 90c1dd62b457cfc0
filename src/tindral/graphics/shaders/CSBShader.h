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

    CSBShader(rt::Float contrast = 1.0, rt::Float brightness = 1.0, rt::Float saturation = 1.0);
    void setContrast(rt::Float v) { setProperty("contrast", v); }
    void setBrightness(rt::Float v) { setProperty("brightness", v); }
    void setSaturation(rt::Float v) { setProperty("saturation", v); }
    // "contrast" gives (value, 1, 1), "saturation" (1, 1, value), any other kind a brightness (1, value, 1).
    static std::shared_ptr<CSBShader> create(const std::string& kind = "contrast", rt::Float value = 1.0);
};

}  // namespace tindral::graphics::shaders
