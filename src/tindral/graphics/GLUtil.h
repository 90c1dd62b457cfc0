#pragma once

#include <memory>
#include <optional>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class BitmapData;
}

namespace tindral::graphics {

// Hands images to the graphics card. Drawing goes through the platform's renderer, which reads images from
// memory; what an upload changes here is that a released image can no longer be read. initialize learns the
// card's texture size limit once, from the presenter's context (none without GL).
class GLUtil : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int MAX_TEXTURE_CAP = 4096;
    // Half the card's largest texture side, at most MAX_TEXTURE_CAP; unset until initialize.
    static std::optional<rt::Int> textureMaxSize;
    static bool initialized;

    static void initialize();
    // With disposeSoftwareBuffer, the image's memory copy is given up: it stays drawable but reads give nothing.
    static void uploadTexture(const std::shared_ptr<platform::BitmapData>& image, bool disposeSoftwareBuffer);
    static void disposeSoftwareBuffer(const std::shared_ptr<platform::BitmapData>& image);
    // A transparent size by size image that exists only to be drawn.
    static std::shared_ptr<platform::BitmapData> createNewTexture(rt::Int size);
    // Empties such an image.
    static void clearTexture(const std::shared_ptr<platform::BitmapData>& image);

    // textureMaxSize for a reported largest texture side (null: none reported).
    static rt::Int limitFor(std::optional<rt::Int> maxTextureSize);
    static void resetStatics();
};

}  // namespace tindral::graphics
