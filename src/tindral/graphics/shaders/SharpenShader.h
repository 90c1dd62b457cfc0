#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// A four-neighbour sharpen; the step is one pixel of the width on both axes.
class SharpenShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform AMOUNT{"amount", 2.0};

    explicit SharpenShader(rt::Float amount = AMOUNT.start);
    void setAmount(rt::Float amount) { setUniform(AMOUNT, amount); }
};

}  // namespace tindral::graphics::shaders
