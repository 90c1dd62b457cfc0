#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "runtime/Array.h"
#include "tindral/models/scene/RegularLayer.h"

namespace tindral::models::scene {

class TileLayer;

// The interactive layer: its tiles, the display objects of its actors above them and an overlay above those that
// the actors' drawing listeners draw on. It decides when its tiles must be redrawn.
class Layer : public RegularLayer {
public:
    RT_CLASS()

    Layer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
          rt::Float opacity, platform::BlendMode blendMode, std::shared_ptr<TileLayer> tiles);
    Layer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
          rt::Float opacity, std::shared_ptr<TileLayer> tiles)
        : Layer(ID, std::move(name), order, scrollFactorX, scrollFactorY, opacity, platform::BlendMode::NORMAL,
                std::move(tiles)) {}

    // Places the layer for the camera; with pixel snapping the tiles are redrawn only when the view crosses a
    // tile boundary, without it whenever the camera moved.
    void updatePosition(rt::Float x, rt::Float y, rt::Float elapsed) override;
    // Removes attached images and actors, clears the overlay and the tile layer.
    void clear();

    std::shared_ptr<TileLayer> tiles;
    std::shared_ptr<platform::Sprite> actorContainer;
    std::shared_ptr<platform::Sprite> overlay;
    std::shared_ptr<rt::Array<std::shared_ptr<platform::DisplayObject>>> attachedImages;
    // The tiles must be redrawn.
    bool cameraMoved = true;
    rt::Float cameraOldX = -1;
    rt::Float cameraOldY = -1;
};

}  // namespace tindral::models::scene
