#pragma once

#include "runtime/Types.h"

namespace tindral::graphics {

// What the drawing context and the animation bitmaps read of the actor they draw for; the actor implements it.
class DrawnActor {
public:
    struct Placement {
        bool smoothMove = false;
        // Scene pixels: the top-left corner, the smoothed origin point, the size and the origin's offset.
        rt::Float colX = 0, colY = 0;
        rt::Float drawX = 0, drawY = 0;
        rt::Float cacheWidth = 0, cacheHeight = 0;
        rt::Float currOffsetX = 0, currOffsetY = 0;
    };

    virtual ~DrawnActor() = default;
    // The actor's isHUD: it is anchored to the screen and takes no camera correction.
    virtual bool drawnOnHUD() const = 0;
    virtual Placement drawPlacement() const = 0;
};

}  // namespace tindral::graphics
