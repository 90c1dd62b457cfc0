#pragma once

#include <SDL.h>

#include <memory>

#include "platform/app/Presenter.h"
#include "platform/app/WindowAttributes.h"

namespace platform {

// Presents through SDL's renderer: the frame is copied into a streaming ARGB8888 texture that fills the window.
// Scaling, when the window's drawable differs from the frame, is nearest-neighbour.
class SdlTexturePresenter : public Presenter {
public:
    // Returns null when SDL can give no renderer for the window.
    static std::unique_ptr<SdlTexturePresenter> create(SDL_Window* window, const ContextAttributes& context);
    ~SdlTexturePresenter() override;

    void present(const FrameView& frame) override;
    std::string name() const override;

private:
    explicit SdlTexturePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace platform
