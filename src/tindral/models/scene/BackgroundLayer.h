#pragma once

#include "tindral/models/scene/RegularLayer.h"

namespace tindral::models::scene {

// A layer showing a background image.
class BackgroundLayer : public RegularLayer {
public:
    using RegularLayer::RegularLayer;
};

}  // namespace tindral::models::scene
