#pragma once

#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"
#include "runtime/Class.h"
#include "runtime/Types.h"

namespace tindral::utils::motion {
class TweenFloat;
}

namespace tindral::models::scene {

// A layer of the scene: a sprite in the engine's layer container, moved with the camera by its scroll factors.
class RegularLayer : public platform::Sprite {
public:
    RT_CLASS()

    // The sprite's alpha is opacity clamped to 0 … 1.
    RegularLayer(rt::Int ID, std::string layerName, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
                 rt::Float opacity, platform::BlendMode blendMode = platform::BlendMode::NORMAL);

    // Moves the layer for a camera at (x, y) in screen pixels; the base does nothing.
    virtual void updatePosition(rt::Float x, rt::Float y, rt::Float elapsed);

    rt::Int ID;
    std::string layerName;
    rt::Int order;
    rt::Float scrollFactorX;
    rt::Float scrollFactorY;
    rt::Float opacity;
    std::shared_ptr<utils::motion::TweenFloat> alphaTween;
};

}  // namespace tindral::models::scene
