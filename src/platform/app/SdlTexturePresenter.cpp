#include "platform/app/SdlTexturePresenter.h"

#include <cstdint>
#include <string>

namespace platform {

namespace {

void setDrawColor(SDL_Renderer* renderer, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
}

}  // namespace

std::unique_ptr<SdlTexturePresenter> SdlTexturePresenter::create(SDL_Window* window, const ContextAttributes& context) {
    Uint32 vsync = context.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (context.hardware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    setDrawColor(renderer, context.background);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return std::unique_ptr<SdlTexturePresenter>(new SdlTexturePresenter(renderer));
}

SdlTexturePresenter::~SdlTexturePresenter() {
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
            textureWidth_ = textureHeight_ = 0;
            return;
        }
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
        // The frame is opaque where the stage is drawn: copy it, do not blend it with what was there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
    setDrawColor(renderer_, frame.background);
    SDL_RenderClear(renderer_);
    // The frame's place in window pixels; the renderer's output may have more (a high-density display).
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    FrameView::Place output = frame.placeIn(outputWidth, outputHeight);
    SDL_FRect place{float(output.x), float(output.y), float(output.width), float(output.height)};
    SDL_RenderCopyF(renderer_, texture_, nullptr, &place);
    SDL_RenderPresent(renderer_);
}

std::string SdlTexturePresenter::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return std::string("sdl-texture/") + info.name;
    return "sdl-texture";
}

}  // namespace platform
