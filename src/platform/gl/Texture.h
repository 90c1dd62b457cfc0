#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
}

namespace platform::gl {

// An RGBA texture. Images go in from the CPU's 32-bit ARGB words (0xAARRGGBB, premultiplied as the renderer
// keeps them) and are stored upright in GL's convention: the image's top row at v = 1, its bottom row at v = 0,
// so a pass drawn into a framebuffer keeps the picture the right way up and readPixels gives it back unchanged.
class Texture {
public:
    // An empty texture of the given size (contents undefined), nearest sampling, clamped at the edges.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture holding the pixels; stride is in pixels (0: width). Null when the size is not usable.
    static std::unique_ptr<Texture> fromARGB(const uint32_t* pixels, int width, int height, int stride = 0);

    // The picture as it stands (premultiplied, as the renderer keeps it); null for an empty or unusable one.
    static std::unique_ptr<Texture> fromBitmapData(const BitmapData& bitmap);

    // Replaces the contents, reallocating when the size differs. False for a size GL refuses.
    bool upload(const uint32_t* pixels, int width, int height, int stride = 0);
    // Replaces the contents with the words as they lie in memory, top row first and unconverted: a shader reads
    // such a texture's channels as the words' bytes, and its rows upside down (GLPresenter swizzles the frame
    // this way on the GPU). False for a size GL refuses.
    bool uploadWords(const uint32_t* words, int width, int height, int stride = 0);
    // Linear sampling instead of nearest.
    void setSmoothing(bool smooth);
    void bind(int unit = 0) const;
    static void unbind(int unit = 0);

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::gl
