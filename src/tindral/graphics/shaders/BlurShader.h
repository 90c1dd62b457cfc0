#pragma once

#include <memory>
#include <string>

#include "tindral/graphics/shaders/BasicShader.h"

namespace tindral::graphics::shaders {

// A nine-tap Gaussian blur along ("dirx", "diry"), "radius" pixels of the width per tap.
class BlurShader : public BasicShader {
public:
    RT_CLASS()

    static const char* const SOURCE;
    // The uniforms the constructor and the setters set, and the values the constructor starts them at.
    static constexpr ShaderUniform RADIUS{"radius", 2.0};
    static constexpr ShaderUniform DIRX{"dirx", 1.0};
    static constexpr ShaderUniform DIRY{"diry", 1.0};

    BlurShader(rt::Float radius = RADIUS.start, rt::Float dirx = DIRX.start, rt::Float diry = DIRY.start);
    void setRadius(rt::Float v) { setUniform(RADIUS, v); }
    void setDirectionX(rt::Float v) { setUniform(DIRX, v); }
    void setDirectionY(rt::Float v) { setUniform(DIRY, v); }
};

}  // namespace tindral::graphics::shaders
