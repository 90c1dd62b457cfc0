/*
 * Shows frames through an SDL_Renderer, which this object owns together with two textures, one for
 * the frame and one for the overlay. Presenting uploads the frame, clears the output to the
 * background, copies the frame to its place, lets presentOverlay draw on top, and only then
 * presents. Each texture is kept from frame to frame and made again when its source changes size.
 */
#include "platform/app/SdlTexturePresenter.h"

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// Takes the colour as 0xRRGGBB and ignores the top byte: 0x336699 gives 51, 102, 153, with full
// alpha.
void setDrawColor(SDL_Renderer* renderer, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
}

}  // namespace

std::unique_ptr<SdlTexturePresenter> SdlTexturePresenter::create(SDL_Window* window, const ContextAttributes& context) {
    Uint32 vsync = context.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (context.hardware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Software rendering is used when hardware was not asked for or gave no renderer; vsync is
    // requested only with the accelerated one.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    // The window shows the background colour until the first frame arrives.
    setDrawColor(renderer, context.background);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return std::unique_ptr<SdlTexturePresenter>(new SdlTexturePresenter(renderer));
}

SdlTexturePresenter::~SdlTexturePresenter() {
    // Textures belong to the renderer and are destroyed with it, so they have to be released
    // before it, not after.
    if (overlay_) SDL_DestroyTexture(overlay_);
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void SdlTexturePresenter::present(const FrameView& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        if (!texture_) {
            // With the texture null and the size zeroed, the next call tries to create it again.
            textureWidth_ = textureHeight_ = 0;
            return;
        }
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
        // The frame is opaque where the stage is drawn: copy it, do not blend it with what was there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    // SDL takes the pitch in bytes, so the stride goes in unchanged and padded rows work.
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
    setDrawColor(renderer_, frame.background);
    // Clearing the whole output paints whatever the placed frame does not cover, such as bands at
    // its sides.
    SDL_RenderClear(renderer_);
    // The frame's place in window pixels; the renderer's output may have more (a high-density display).
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    FrameView::Place output = frame.placeIn(outputWidth, outputHeight);
    SDL_FRect place{float(output.x), float(output.y), float(output.width), float(output.height)};
    SDL_RenderCopyF(renderer_, texture_, nullptr, &place);
    presentOverlay(frame, outputWidth, outputHeight);
    SDL_RenderPresent(renderer_);
}

void SdlTexturePresenter::presentOverlay(const FrameView& frame, int outputWidth, int outputHeight) {
    const FrameView::Overlay& o = frame.overlay;
    constexpr std::int32_t PIXEL_BYTES = sizeof(std::uint32_t);
    if (!o.pixels || o.width <= 0 || o.height <= 0 || o.stride < o.width * PIXEL_BYTES) return;
    if (!overlay_ || overlayWidth_ != o.width || overlayHeight_ != o.height) {
        if (overlay_) SDL_DestroyTexture(overlay_);
        overlay_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, o.width, o.height);
        if (!overlay_) {
            overlayWidth_ = overlayHeight_ = 0;
            return;
        }
        overlayWidth_ = o.width;
        overlayHeight_ = o.height;
        // Overlay pixels already have their colour multiplied by alpha, so the source factor is
        // one: result = source + destination * (1 - alpha). Half-transparent white, 0x80808080,
        // over black gives 128; ordinary blending would multiply by alpha again and give about 64.
        SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // A non-zero result means the renderer refused the mode. The flag then selects the upload
        // path below for as long as this texture is kept.
        overlayPremultiplied_ = SDL_SetTextureBlendMode(overlay_, premultiplied) == 0;
        if (!overlayPremultiplied_) SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(overlay_, SDL_ScaleModeNearest);
    }
    if (overlayPremultiplied_) {
        SDL_UpdateTexture(overlay_, nullptr, o.pixels, o.stride);
    } else {
        // Converted pixels go into a member buffer, so its storage is reused between frames.
        straight_.resize(size_t(o.width) * size_t(o.height));
        for (std::int32_t y = 0; y < o.height; ++y) {
            // Source rows are stepped in bytes because the stride may include padding, while the
            // output rows are packed. At width 100 and stride 416, row 2 starts at byte 832 in the
            // source and at pixel 200 in the buffer.
            const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(o.pixels) +
                                                                     size_t(y) * size_t(o.stride));
            std::uint32_t* out = straight_.data() + size_t(y) * size_t(o.width);
            for (std::int32_t x = 0; x < o.width; ++x) out[x] = BitmapData::unpremultiply(row[x]);
        }
        SDL_UpdateTexture(overlay_, nullptr, straight_.data(), o.width * PIXEL_BYTES);
    }
    // The overlay has its own placement, separate from the frame's.
    FrameView::Place output = frame.overlayIn(outputWidth, outputHeight);
    SDL_FRect place{float(output.x), float(output.y), float(output.width), float(output.height)};
    SDL_RenderCopyF(renderer_, overlay_, nullptr, &place);
}

std::string SdlTexturePresenter::name() const {
    SDL_RendererInfo info;
    // The renderer's own name is added when SDL can tell it, which shows whether drawing is
    // accelerated or software.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return std::string("sdl-texture/") + info.name;
    return "sdl-texture";
}

}  // namespace platform
