#pragma once

#include "platform/display/Sprite.h"

namespace tindral::graphics::shaders {

// One full-screen post-processing pass.
class PostProcess : public platform::Sprite {
public:
    // Directs the next rendering of the stage into the pass.
    virtual void capture() {}
};

}  // namespace tindral::graphics::shaders
