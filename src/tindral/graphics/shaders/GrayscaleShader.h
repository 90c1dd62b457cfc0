#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Each pixel becomes the grey of its luminance, opaque.
class GrayscaleShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;

    GrayscaleShader();
};

}  // namespace tindral::graphics::shaders
