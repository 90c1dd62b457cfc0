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

    // PNG of the frame (unpremultiplied by the encoder).
    std::vector<uint8_t> encodePNG() const;
    bool writePNG(const std::string& path) const;

private:
    void release();
    ImageSurface image_;
    cairo_t* cr_ = nullptr;
};

}  // namespace platform
