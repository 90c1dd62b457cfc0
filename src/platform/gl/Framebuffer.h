#pragma once

#include <cstdint>
#include <vector>

namespace platform::gl {

class Texture;

// A framebuffer object drawing into a texture. The texture must outlive it.
class Framebuffer {
public:
    // Values of status().
    static constexpr unsigned COMPLETE = 0x8CD5;
    static constexpr unsigned INCOMPLETE_ATTACHMENT = 0x8CD6;
    static constexpr unsigned UNSUPPORTED = 0x8CDD;

    explicit Framebuffer(const Texture& colour);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // GL's completeness status (GL_FRAMEBUFFER_COMPLETE when drawable).
    unsigned status() const { return completeness_; }
    bool complete() const;
    // Binds it and sets the viewport to the texture.
    void bind() const;
    // Back to the window's framebuffer (or none, headless) with the given viewport.
    static void bindDefault(int width, int height);
    // Fills the bound target's viewport with one colour.
    static void clear(float red, float green, float blue, float alpha);
    // The texture's pixels, top row first, as ARGB words.
    std::vector<uint32_t> readPixels() const;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    unsigned completeness_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::gl
