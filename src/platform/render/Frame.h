#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ImageSurface.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// The picture the renderer draws a whole stage into: width × height pixels, premultiplied ARGB32, each pixel
// one native-endian uint32_t 0xAARRGGBB, rows from the top, stride() bytes apart (width × 4 for this format).
// The presenter uploads pixels() as it is. The frame owns a Cairo image surface and a context on it.
class Frame {
public:
    Frame();
    Frame(int width, int height);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Keeps the pixels when the size does not change; otherwise a new, cleared surface.
    void resize(int width, int height);
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int stride() const { return image_.strideWords() * 4; }
    uint32_t* pixels() { return image_.pixels(); }
    const uint32_t* pixels() const { return image_.pixels(); }
    // 0 outside the frame.
    uint32_t pixel(int x, int y) const;
    cairo_surface_t* surface() const { return image_.get(); }
    // The context on the surface. One that a failed drawing left in an error state (where Cairo draws nothing
    // more) is replaced, so one bad frame does not blank every later one.
    cairo_t* context();

    // What the stage holds beside the object its frame layout frames (Stage::FrameLayout::content), drawn at
    // window pixels for the presenter to put over the placed frame, unscaled: overlayWidth() × overlayHeight()
    // pixels in the frame's format whose pixel (0, 0) is window pixel (overlayX(), overlayY()). 0 by 0: none.
    int overlayX() const { return overlayX_; }
    int overlayY() const { return overlayY_; }
    int overlayWidth() const { return overlayUsed_ ? overlay_.width() : 0; }
    int overlayHeight() const { return overlayUsed_ ? overlay_.height() : 0; }
    int overlayStride() const { return overlay_.strideWords() * 4; }
    const uint32_t* overlayPixels() const { return overlayUsed_ ? overlay_.pixels() : nullptr; }
    // The overlay's pixel at a window pixel; 0 outside it.
    uint32_t overlayPixel(int windowX, int windowY) const;
    // For the renderer: an overlay cleared to transparent at that place and size, and a context on it with the
    // identity matrix and no clip (null, and no overlay, when none can be made); clearOverlay: none.
    cairo_t* beginOverlay(int x, int y, int width, int height);
    void clearOverlay() { overlayUsed_ = false; }

    // PNG of the frame (unpremultiplied by the encoder).
    std::vector<uint8_t> encodePNG() const;
    bool writePNG(const std::string& path) const;

private:
    void release();
    ImageSurface image_;
    cairo_t* cr_ = nullptr;
    // Kept between frames: the overlay is as a rule the same few objects at the same place.
    ImageSurface overlay_;
    cairo_t* overlayCr_ = nullptr;
    int overlayX_ = 0, overlayY_ = 0;
    bool overlayUsed_ = false;
};

}  // namespace platform
