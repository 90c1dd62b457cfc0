#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/Presenter.h"
#include "platform/app/WindowAttributes.h"

namespace platform {

// Presents through SDL's renderer: the frame is copied into a streaming ARGB8888 texture that fills the window.
// Scaling, when the window's drawable differs from the frame, is nearest-neighbour. The frame's overlay goes over
// it, blended, through a second texture.
class SdlTexturePresenter : public Presenter {
public:
    // Returns null when SDL can give no renderer for the window.
    static std::unique_ptr<SdlTexturePresenter> create(SDL_Window* window, const ContextAttributes& context);
    ~SdlTexturePresenter() override;

    void present(const FrameView& frame) override;
    std::string name() const override;

private:
    explicit SdlTexturePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Copies the frame's overlay into its texture and draws it over the placed frame.
    void presentOverlay(const FrameView& frame, int outputWidth, int outputHeight);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    SDL_Texture* overlay_ = nullptr;
    int overlayWidth_ = 0, overlayHeight_ = 0;
    // Renderers without custom blend modes (the software one) blend straight alpha: the overlay is converted.
    bool overlayPremultiplied_ = true;
    std::vector<std::uint32_t> straight_;
};

}  // namespace platform
