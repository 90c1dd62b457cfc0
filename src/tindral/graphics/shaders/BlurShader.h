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

    BlurShader(rt::Float radius = 2.0, rt::Float dirx = 1.0, rt::Float diry = 1.0);
    void setRadius(rt::Float v) { setProperty("radius", v); }
    void setDirectionX(rt::Float v) { setProperty("dirx", v); }
    void setDirectionY(rt::Float v) { setProperty("diry", v); }
};

}  // namespace tindral::graphics::shaders
