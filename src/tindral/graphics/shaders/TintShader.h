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

    TintShader(rt::Int color, rt::Float amount = 1.0);
    void setAmount(rt::Float amount) { setProperty("amount", amount); }
    // "red", "green", "blue": the colour's bytes over 255.
    void setColor(rt::Int color);
};

}  // namespace tindral::graphics::shaders
