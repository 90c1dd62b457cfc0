#pragma once

#include <string>

#include "platform/display/Sprite.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

class TileLayer;

// A layer of the scene: a sprite in the engine's layer container, moved with the camera by its scroll factors.
class RegularLayer : public platform::Sprite {
public:
    RegularLayer(rt::Int ID, std::string layerName, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
                 rt::Float opacity);

    // Moves the layer for a camera at (x, y).
    virtual void updatePosition(rt::Float x, rt::Float y, rt::Float elapsed);

    rt::Int ID;
    std::string layerName;
    rt::Int order;
    rt::Float scrollFactorX;
    rt::Float scrollFactorY;
    rt::Float opacity;
};

}  // namespace tindral::models::scene
