#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// The sepia tone matrix; alpha stays.
class SepiaShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;

    SepiaShader();
};

}  // namespace tindral::graphics::shaders
