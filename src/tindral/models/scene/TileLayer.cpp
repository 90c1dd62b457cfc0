#include "tindral/models/scene/TileLayer.h"

namespace tindral::models::scene {

void TileLayer::draw(rt::Int, rt::Int) {}

void TileLayer::resetStatics() {}

}  // namespace tindral::models::scene
