#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/SdlBackend.h"
#include "platform/app/SdlTexturePresenter.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/GLPresenter.h"
#include "platform/gl/Program.h"
#include "platform/gl/Texture.h"
#include "platform/media/Mixer.h"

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

const char* const COPY = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() {
    gl_FragColor = texture2D(uImage0, vTexCoord);
}
)";

// Opaque and with no symmetry, so a flipped, shifted or scaled picture shows.
std::shared_ptr<Bitmap> patternBitmap(int w, int h) {
    auto data = std::make_shared<BitmapData>(w, h, false, 0xFF000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data->setPixel32(x, y,
                             0xFF000000u | std::uint32_t(x * 255 / (w - 1)) << 16 |
                                 std::uint32_t(y * 255 / (h - 1)) << 8 | std::uint32_t((x * 37 + y * 91) & 0xFF));
    return std::make_shared<Bitmap>(data);
}

// The default presenter of the SDL backend is GL; what reaches the window's back buffer is the rendered frame.
TEST(SdlWindow, PresentsThroughGLByDefault) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto app = App::createSdl();
    auto& sdl = static_cast<SdlBackend&>(app->backend());
    EXPECT_FALSE(app->shadersAvailable());  // no window yet
    WindowAttributes attributes;
    attributes.width = 40;
    attributes.height = 30;
    attributes.context.antialiasing = 2;
    app->createWindow(attributes);
    if (!app->shadersAvailable())
        GTEST_SKIP() << "no GL on the offscreen driver here (" << sdl.glFailure() << "); presenter "
                     << sdl.presenterName();
    EXPECT_EQ(sdl.presenterName().rfind("gl/", 0), 0u) << sdl.presenterName();
    EXPECT_TRUE(SDL_GetWindowFlags(sdl.sdlWindow()) & SDL_WINDOW_OPENGL);
    app->stage()->addChild(patternBitmap(40, 30));

    std::string log;
    auto copy = gl::Program::build(gl::GLPresenter::VERTEX_SHADER, COPY, &log);
    ASSERT_TRUE(copy) << log;
    std::vector<std::uint32_t> shown;
    int passes = 0;
    ASSERT_TRUE(app->setPassChain([&](gl::GLPresenter& p, const gl::Texture& frame) {
        ++passes;
        p.bindBackBuffer();
        copy->use();
        frame.bind(0);
        gl::Program::uniform1i(copy->uniform("uImage0"), 0);
        p.quad().draw(copy->attribute("aVertex"), copy->attribute("aTexCoord"));
        shown = p.readBackBuffer();  // before the swap
    }));
    app->frame();
    EXPECT_EQ(passes, 1);
    const Frame& frame = app->lastFrame();
    ASSERT_EQ(shown.size(), std::size_t(40 * 30));
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (shown[std::size_t(y) * 40 + x] != frame.pixel(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "(" << x << ", " << y << "): 0x" << std::hex << shown[std::size_t(y) * 40 + x]
                              << " rendered 0x" << frame.pixel(x, y);
    EXPECT_EQ(wrong, 0);

    // A resized window gets frames of its new size.
    app->window()->resize(24, 16);
    for (int i = 0; i < 3; ++i) app->frame();
    ASSERT_EQ(app->lastFrame().width(), 24);
    EXPECT_EQ(shown.size(), std::size_t(24 * 16));
    EXPECT_EQ(shown.at(std::size_t(15) * 24 + 23), app->lastFrame().pixel(23, 15));

    // Back to the plain copy: the chain is no longer called.
    ASSERT_TRUE(app->setPassChain(nullptr));
    const int before = passes;
    app->frame();
    EXPECT_EQ(passes, before);
    copy.reset();
}

// The presenter without GL: the frame's overlay goes over the placed frame and its bands at window pixels,
// blended (the software renderer has no premultiplied blend mode, so the overlay is converted on the way).
TEST(SdlWindow, TheTexturePresenterPutsTheOverlayOverTheBandsAtWindowPixels) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("overlay", 0, 0, 60, 40, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ContextAttributes context;
    context.hardware = false;
    auto presenter = SdlTexturePresenter::create(window, context);
    ASSERT_TRUE(presenter);
    // A red 10 by 10 frame shown twice its size at (20, 10) between blue bands; a 10 by 10 overlay at the
    // top-right corner, green above and half-transparent white below.
    std::vector<std::uint32_t> frame(100, 0xFFFF0000u), overlay(100, 0xFF00FF00u);
    for (int i = 50; i < 100; ++i) overlay[std::size_t(i)] = 0x80808080u;
    FrameView view;
    view.pixels = frame.data();
    view.width = view.height = 10;
    view.stride = 40;
    view.x = 20;
    view.y = 10;
    view.scaleX = view.scaleY = 2;
    view.background = 0x0000FF;
    view.windowWidth = 60;
    view.windowHeight = 40;
    view.overlay = {overlay.data(), 10, 10, 40, 50, 0};
    presenter->present(view);

    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    auto at = [&](int x, int y) {
        Uint32 raw = 0;
        std::memcpy(&raw, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, shown->format, &r, &g, &b);
        return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    };
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    EXPECT_EQ(at(50, 0), 0x00FF00u);
    EXPECT_EQ(at(59, 4), 0x00FF00u);
    const std::uint32_t blend = at(55, 7);
    // SDL's own blending rounds a little.
    EXPECT_NEAR(double(blend >> 16), 128, 3);
    EXPECT_NEAR(double(blend & 0xFF), 255, 3);
    EXPECT_EQ(at(49, 0), 0x0000FFu);
    EXPECT_EQ(at(55, 20), 0x0000FFu);
    EXPECT_EQ(at(25, 15), 0xFF0000u);

    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL stops only once its audio has gone too, and the application must take the audio with it even while
// channels still hold the mixer.
TEST(SdlWindow, TheApplicationClosesTheAudioDeviceBeforeSDLStops) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto app = App::createSdl();
    // The mixer sets SDL's driver hint itself when it opens its device, so the test names its driver there: no
    // sound card is needed.
    Mixer::setOutputDriver("dummy");
    std::shared_ptr<Mixer> heldByAChannel = Mixer::shared();
    ASSERT_EQ(heldByAChannel->mode(), Mixer::Mode::Device) << heldByAChannel->deviceError();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    app.reset();
    EXPECT_EQ(heldByAChannel->mode(), Mixer::Mode::Manual);
    EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL still running after the application ended";
    heldByAChannel->advance(100);  // a mixer without a device still works by hand
    EXPECT_EQ(heldByAChannel->framesMixed(), 100);
}

}  // namespace
}  // namespace platform
