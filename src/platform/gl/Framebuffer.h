#pragma once

#include <cstdint>
#include <vector>

namespace platform::gl {

class Texture;

// A framebuffer object drawing into a texture. The texture must outlive it.
class Framebuffer {
public:
    explicit Framebuffer(const Texture& colour);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // GL's completeness status (GL_FRAMEBUFFER_COMPLETE when drawable).
    unsigned status() const { return completeness; }
    bool complete() const;
    // Binds it and sets the viewport to the texture.
    void bind() const;
    // Back to the window's framebuffer (or none, headless) with the given viewport.
    static void bindDefault(int width, int height);
    // The texture's pixels, top row first, as ARGB words.
    std::vector<uint32_t> readPixels() const;

    unsigned id() const { return name; }
    int width() const { return w; }
    int height() const { return h; }

private:
    unsigned name = 0;
    unsigned completeness = 0;
    int w = 0;
    int h = 0;
};

}  // namespace platform::gl
