#pragma once

#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tindral/models/scene/RegularLayer.h"

namespace tindral::models::scene {

class TileLayer;

// The interactive layer: it holds actors and tiles, and an overlay that the actors' drawing listeners draw on.
class Layer : public RegularLayer {
public:
    Layer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
          rt::Float opacity, std::shared_ptr<TileLayer> tiles);

    void updatePosition(rt::Float x, rt::Float y, rt::Float elapsed) override;

    std::shared_ptr<TileLayer> tiles;
    std::shared_ptr<platform::Sprite> actorContainer;
    std::shared_ptr<platform::Shape> overlay;
    // The tiles must be redrawn.
    bool cameraMoved = true;
};

}  // namespace tindral::models::scene
