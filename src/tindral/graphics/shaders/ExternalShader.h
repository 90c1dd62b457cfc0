#pragma once

#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// An effect from a shader file among the game's data: "assets/data/" + name, an XML description when the name
// ends in ".glslx", else a fragment source.
class ExternalShader : public BasicShader {
public:
    RT_CLASS()

    explicit ExternalShader(const std::string& name);
};

}  // namespace tindral::graphics::shaders
