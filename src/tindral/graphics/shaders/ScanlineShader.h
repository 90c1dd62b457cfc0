#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Every even band of "scale" rows, counted from the bottom, is black.
class ScanlineShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;

    explicit ScanlineShader(rt::Float scale = 1.0);
    void setScale(rt::Float scale) { setProperty("scale", scale); }
};

}  // namespace tindral::graphics::shaders
