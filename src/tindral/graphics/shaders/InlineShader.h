#pragma once

#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// An effect whose fragment stage a script gives as text.
class InlineShader : public BasicShader {
public:
    RT_CLASS()

    explicit InlineShader(const std::string& source);
};

}  // namespace tindral::graphics::shaders
