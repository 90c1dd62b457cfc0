#include "platform/app/SdlTexturePresenter.h"

#include <string>

namespace platform {

std::unique_ptr<SdlTexturePresenter> SdlTexturePresenter::create(SDL_Window* window, const ContextAttributes& context) {
    Uint32 vsync = context.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (context.hardware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    SDL_SetRenderDrawColor(renderer, (context.background >> 16) & 0xFF, (context.background >> 8) & 0xFF,
                           context.background & 0xFF, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return std::unique_ptr<SdlTexturePresenter>(new SdlTexturePresenter(renderer));
}

SdlTexturePresenter::~SdlTexturePresenter() {
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

void SdlTexturePresenter::present(const FrameView& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    if (!texture || textureWidth != frame.width || textureHeight != frame.height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                    frame.height);
        if (!texture) {
            textureWidth = textureHeight = 0;
            return;
        }
        textureWidth = frame.width;
        textureHeight = frame.height;
        // The frame is opaque where the stage is drawn: copy it, do not blend it with what was there.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture, nullptr, frame.pixels, frame.stride);
    SDL_SetRenderDrawColor(renderer, (frame.background >> 16) & 0xFF, (frame.background >> 8) & 0xFF,
                           frame.background & 0xFF, 0xFF);
    SDL_RenderClear(renderer);
    // The frame's place in window pixels; the renderer's output may have more (a high-density display).
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    double kx = frame.windowWidth > 0 && outputWidth > 0 ? double(outputWidth) / frame.windowWidth : 1;
    double ky = frame.windowHeight > 0 && outputHeight > 0 ? double(outputHeight) / frame.windowHeight : 1;
    SDL_FRect place{float(frame.x * kx), float(frame.y * ky), float(frame.width * frame.scaleX * kx),
                    float(frame.height * frame.scaleY * ky)};
    SDL_RenderCopyF(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
}

std::string SdlTexturePresenter::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) return std::string("sdl-texture/") + info.name;
    return "sdl-texture";
}

}  // namespace platform
