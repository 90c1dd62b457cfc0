#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/App.h"
#include "platform/app/SdlBackend.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

// The real backend on SDL's offscreen video driver: no display needed.
TEST(SdlWindow, OpensWithTheAttributesAndFallsBackToTheTexturePresenter) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto backend = std::make_unique<SdlBackend>();
    int factoryCalls = 0;
    Uint32 flagsSeen = 0;
    backend->setPresenterFactory(
        [&](SDL_Window* window, const ContextAttributes& context) -> std::unique_ptr<Presenter> {
            ++factoryCalls;
            flagsSeen = SDL_GetWindowFlags(window);
            EXPECT_EQ(context.antialiasing, 2);
            return nullptr;  // as a GL presenter does when it gets no context
        },
        SDL_WINDOW_OPENGL);
    auto* sdl = backend.get();
    App app(std::move(backend));
    WindowAttributes attributes;
    attributes.title = "Ember";
    attributes.width = 320;
    attributes.height = 520;
    attributes.resizable = false;
    attributes.context.antialiasing = 2;
    auto& window = app.createWindow(attributes);

    EXPECT_EQ(factoryCalls, 1);
    EXPECT_TRUE(flagsSeen & SDL_WINDOW_OPENGL);
    EXPECT_EQ(app.backend().presenterName().rfind("sdl-texture", 0), 0u) << app.backend().presenterName();
    EXPECT_EQ(std::string(SDL_GetWindowTitle(sdl->sdlWindow())), "Ember");
    EXPECT_EQ(window->width(), 320);
    EXPECT_EQ(app.stage()->stageWidth(), 320);
    EXPECT_EQ(app.stage()->stageHeight(), 520);

    window->setTitle("Vigil");
    EXPECT_EQ(std::string(SDL_GetWindowTitle(sdl->sdlWindow())), "Vigil");
    window->resize(200, 300);
    for (int i = 0; i < 3; ++i) app.frame();
    EXPECT_EQ(window->width(), 200);
    EXPECT_EQ(app.stage()->stageHeight(), 300);
    EXPECT_EQ(app.lastFrame().width(), 200);
    EXPECT_FALSE(app.headless());
    EXPECT_EQ(app.manualClock(), nullptr);
}

}  // namespace
}  // namespace platform
