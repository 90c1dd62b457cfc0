#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One rendered frame: premultiplied ARGB, 32 bits per pixel in native byte order (0xAARRGGBB as a uint32_t).
struct FrameView {
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;  // bytes from one row to the next
};

// Puts the rendered frame on the window. The SDL texture presenter copies it as it is; a GL presenter uploads
// it to a texture and may run post-processing passes on the way.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(const FrameView& frame) = 0;
    virtual bool supportsShaders() const { return false; }
    virtual std::string name() const = 0;
};

}  // namespace platform
