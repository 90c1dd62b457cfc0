#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Mixes each pixel toward a colour (0xRRGGBB) by "amount"; opaque.
class TintShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform AMOUNT{"amount", 1.0};
    // The colour's channels; the constructor sets them from its colour.
    static constexpr ShaderUniform RED{"red", 0};
    static constexpr ShaderUniform GREEN{"green", 0};
    static constexpr ShaderUniform BLUE{"blue", 0};

    TintShader(rt::Int color, rt::Float amount = AMOUNT.start);
    void setAmount(rt::Float amount) { setUniform(AMOUNT, amount); }
    // "red", "green", "blue": the colour's bytes over 255.
    void setColor(rt::Int color);
};

}  // namespace tindral::graphics::shaders
