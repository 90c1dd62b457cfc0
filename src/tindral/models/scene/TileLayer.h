#pragma once

#include "runtime/Types.h"

namespace tindral::models::scene {

// The tiles of one interactive layer.
class TileLayer {
public:
    virtual ~TileLayer() = default;
    // Redraws the visible tiles for that view position.
    virtual void draw(rt::Int viewX, rt::Int viewY);
    static void resetStatics();
};

}  // namespace tindral::models::scene
