#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace platform {
class BitmapData;
}

namespace tindral::graphics {

// Hands images to the graphics card. Drawing goes through the platform's renderer, which reads images from
// memory; what an upload changes here is that a released image can no longer be read.
class GLUtil : public rt::Object {
public:
    RT_CLASS()

    // With release, the image's memory copy is given up: it stays drawable but reads give nothing.
    static void uploadTexture(const std::shared_ptr<platform::BitmapData>& image, bool release);
};

}  // namespace tindral::graphics
