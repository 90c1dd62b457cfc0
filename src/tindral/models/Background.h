#pragma once

#include <memory>

#include "runtime/Types.h"

namespace platform {
class Graphics;
}

namespace tindral::models {

// What every background model offers the engine: a per-step update and drawing into a surface of a given size.
class Background {
public:
    virtual ~Background() = default;
    virtual void update() {}
    virtual void draw(const std::shared_ptr<platform::Graphics>& g, rt::Int x, rt::Int y, rt::Int width,
                      rt::Int height) = 0;
};

}  // namespace tindral::models
