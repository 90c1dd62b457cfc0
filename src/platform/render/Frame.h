#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    int width() const { return w; }
    int height() const { return h; }
    int stride() const { return strideBytes; }
    uint32_t* pixels() { return data; }
    const uint32_t* pixels() const { return data; }
    // 0 outside the frame.
    uint32_t pixel(int x, int y) const;
    cairo_surface_t* surface() const { return surf; }
    cairo_t* context() const { return cr; }

    // PNG of the frame (unpremultiplied by the encoder).
    std::vector<uint8_t> encodePNG() const;
    bool writePNG(const std::string& path) const;

private:
    void release();
    int w = 0, h = 0, strideBytes = 0;
    uint32_t* data = nullptr;
    cairo_surface_t* surf = nullptr;
    cairo_t* cr = nullptr;
};

}  // namespace platform
