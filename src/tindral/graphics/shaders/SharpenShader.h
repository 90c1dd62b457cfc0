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

    explicit SharpenShader(rt::Float amount = 2.0);
    void setAmount(rt::Float amount) { setProperty("amount", amount); }
};

}  // namespace tindral::graphics::shaders
