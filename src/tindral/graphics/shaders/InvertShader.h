#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// Each colour channel becomes its complement; alpha stays.
class InvertShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;

    InvertShader();
};

}  // namespace tindral::graphics::shaders
