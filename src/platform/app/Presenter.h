#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gl/GLPresenter.h"

namespace platform {

// One rendered frame: premultiplied ARGB, 32 bits per pixel in native byte order (0xAARRGGBB as a uint32_t).
struct FrameView {
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;  // bytes from one row to the next
    // Where the frame goes in the window (Stage::FrameLayout): pixel (0, 0) at window pixel (x, y), each pixel
    // scaleX × scaleY window pixels. The rest of the window shows `background` (0xRRGGBB).
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    std::uint32_t background = 0;
    // The window's size in pixels (0: the frame's).
    std::int32_t windowWidth = 0, windowHeight = 0;

    // What the stage holds beside the framed object (Frame's overlay), in the frame's format: put over the
    // placed frame at window pixel (x, y), one pixel a window pixel. No pixels: none.
    struct Overlay {
        const std::uint32_t* pixels = nullptr;
        std::int32_t width = 0, height = 0;
        std::int32_t stride = 0;  // bytes from one row to the next
        std::int32_t x = 0, y = 0;
    } overlay;

    // The frame's place in an output of this many pixels (a high-density display gives the window more pixels
    // than its size).
    struct Place {
        double x, y, width, height;
    };
    Place placeIn(int outputWidth, int outputHeight) const {
        double kx = outputScaleX(outputWidth), ky = outputScaleY(outputHeight);
        return {x * kx, y * ky, width * scaleX * kx, height * scaleY * ky};
    }
    // The overlay's place in such an output.
    Place overlayIn(int outputWidth, int outputHeight) const {
        double kx = outputScaleX(outputWidth), ky = outputScaleY(outputHeight);
        return {overlay.x * kx, overlay.y * ky, overlay.width * kx, overlay.height * ky};
    }
    double outputScaleX(int outputWidth) const {
        return windowWidth > 0 && outputWidth > 0 ? double(outputWidth) / windowWidth : 1;
    }
    double outputScaleY(int outputHeight) const {
        return windowHeight > 0 && outputHeight > 0 ? double(outputHeight) / windowHeight : 1;
    }
};

// Puts the rendered frame on the window. The GL presenter uploads it to a texture and runs the post-process
// passes on the way; the SDL texture presenter, where no GL can be had, copies it as it is and has no shaders.
class Presenter {
public:
    // The passes between the uploaded frame and the window (see gl::GLPresenter).
    using PassChain = gl::GLPresenter::PassChain;

    virtual ~Presenter() = default;
    virtual void present(const FrameView& frame) = 0;
    // Whether post-process passes can run.
    virtual bool supportsShaders() const { return false; }
    // Installs the passes for the frames that follow; an empty chain shows the frame as it is. False, and nothing
    // kept, where shaders are unavailable.
    virtual bool setPassChain(PassChain chain) {
        (void)chain;
        return false;
    }
    virtual std::string name() const = 0;
    // The GL facts the engine reports: the kind of context frames go through ("gles", or "none" without GL)
    // and the largest texture side it takes (0 without GL).
    virtual std::string contextKind() const { return "none"; }
    virtual int maxTextureSize() const { return 0; }
};

}  // namespace platform
