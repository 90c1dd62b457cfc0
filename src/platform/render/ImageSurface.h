#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A premultiplied ARGB32 Cairo image surface with one owner: made cleared, destroyed with its owner. Pixels are
// native-endian 0xAARRGGBB words, rows strideWords() apart.
class ImageSurface {
public:
    ImageSurface() = default;
    ~ImageSurface();
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // A new cleared surface in place of the old one; false, and empty, when Cairo cannot make it.
    bool create(int width, int height);
    void reset();

    cairo_surface_t* get() const { return surface_; }
    uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int strideWords() const { return strideWords_; }

    // PNG of the surface (the encoder unpremultiplies); no bytes when empty or when encoding fails.
    static std::vector<uint8_t> encodePNG(cairo_surface_t* surface);

private:
    cairo_surface_t* surface_ = nullptr;
    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, strideWords_ = 0;
};

// A 1 by 1 context for measuring text and testing paths, never drawn into (main thread).
cairo_t* measuringContext();

}  // namespace platform
