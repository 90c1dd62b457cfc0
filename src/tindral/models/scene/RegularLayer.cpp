#include "tindral/models/scene/RegularLayer.h"

namespace tindral::models::scene {

RegularLayer::RegularLayer(rt::Int ID, std::string layerName, rt::Int order, rt::Float scrollFactorX,
                           rt::Float scrollFactorY, rt::Float opacity)
    : ID(ID),
      layerName(std::move(layerName)),
      order(order),
      scrollFactorX(scrollFactorX),
      scrollFactorY(scrollFactorY),
      opacity(opacity) {}

void RegularLayer::updatePosition(rt::Float, rt::Float, rt::Float) {}

}  // namespace tindral::models::scene
