#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::gl {

class Context;
class Framebuffer;
class FullScreenQuad;
class Program;
class Texture;

// Where the frame goes in the output, in output pixels from the top-left corner (a width or height of 0: the
// whole output), scaled nearest-neighbour; the rest of the output shows `background` (0xRRGGBB).
struct FramePlacement {
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t background = 0;
};

// Puts the renderer's CPU frame on screen through GL: the frame is uploaded to a texture, then either copied to
// the back buffer or handed to the post-processing chain, whose last pass draws into the back buffer. Headless,
// the back buffer is a framebuffer object of the output size, so the same path runs in tests.
class GLPresenter {
public:
    // Runs the passes over the uploaded frame; the last one calls bindBackBuffer() and draws.
    using PassChain = std::function<void(GLPresenter& presenter, const Texture& frame)>;

    // The context must be current. Null with the reason when the copy program cannot be built.
    static std::unique_ptr<GLPresenter> create(std::shared_ptr<Context> context, std::string* error = nullptr);
    ~GLPresenter();

    // Default vertex stage of a pass: aVertex (vec4) and aTexCoord (vec2) in, vTexCoord out.
    static const char* const VERTEX_SHADER;

    using Placement = FramePlacement;

    // An empty chain copies the frame as it is.
    void setPassChain(PassChain chain);
    // Uploads the frame (stride in pixels, 0 for the width) and draws it into the back buffer at the output size
    // (0 by 0: the window's drawable, or the frame's size headless). The passes get the frame upright in RGBA;
    // the conversion from the CPU's ARGB words runs on the GPU. False when the frame cannot be uploaded.
    bool draw(const uint32_t* argb, int width, int height, int stride = 0, int outputWidth = 0, int outputHeight = 0,
              const Placement& placement = {});
    // After draw: uploads a picture in the frame's format (premultiplied ARGB words, stride in pixels) and draws
    // it over the back buffer at the placement (output pixels), blended, after the passes and over the bands.
    // False when it cannot be uploaded.
    bool drawOverlay(const uint32_t* argb, int width, int height, int stride, const Placement& placement);
    // Shows the back buffer (swaps the window's buffers; nothing headless).
    void show();
    // draw, then show.
    bool present(const uint32_t* argb, int width, int height, int stride = 0, int outputWidth = 0, int outputHeight = 0,
                 const Placement& placement = {});
    // Selects the back buffer as the target, viewport at the frame's placement in it (so the last pass draws
    // inside the letterbox bands, never over them).
    void bindBackBuffer() const;
    // The back buffer's pixels, top row first, as ARGB words; for a window, read between draw and show.
    std::vector<uint32_t> readBackBuffer() const;

    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    Context& context() const { return *ctx_; }
    const FullScreenQuad& quad() const { return *fullScreen_; }

private:
    GLPresenter() = default;
    void ensureBackBuffer(int width, int height);
    // The back buffer as the target, the whole of it.
    void bindOutput() const;

    void drawWords(const Texture& words) const;

    std::shared_ptr<Context> ctx_;
    std::unique_ptr<Program> copy_;
    std::unique_ptr<FullScreenQuad> fullScreen_;
    std::unique_ptr<Texture> frame_;      // the CPU frame's words as they lie
    std::unique_ptr<Texture> overlay_;    // the overlay's words as they lie
    std::unique_ptr<Texture> frameRGBA_;  // the frame upright in RGBA, for the passes
    std::unique_ptr<Framebuffer> frameRGBABuffer_;
    std::unique_ptr<Texture> backTexture_;
    std::unique_ptr<Framebuffer> backBuffer_;
    PassChain chain_;
    int outW_ = 0;
    int outH_ = 0;
    Placement place_;
};

}  // namespace platform::gl
