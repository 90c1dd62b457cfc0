#include "tindral/models/scene/Layer.h"

namespace tindral::models::scene {

Layer::Layer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
             rt::Float opacity, std::shared_ptr<TileLayer> tiles)
    : RegularLayer(ID, std::move(name), order, scrollFactorX, scrollFactorY, opacity),
      tiles(std::move(tiles)),
      actorContainer(std::make_shared<platform::Sprite>()),
      overlay(std::make_shared<platform::Shape>()) {}

void Layer::updatePosition(rt::Float, rt::Float, rt::Float) {}

}  // namespace tindral::models::scene
