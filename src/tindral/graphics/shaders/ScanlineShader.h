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
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform SCALE{"scale", 1.0};

    explicit ScanlineShader(rt::Float scale = SCALE.start);
    void setScale(rt::Float scale) { setUniform(SCALE, scale); }
};

}  // namespace tindral::graphics::shaders
