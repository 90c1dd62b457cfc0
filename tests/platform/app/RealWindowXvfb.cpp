// Runs under a virtual X display (see CMakeLists.txt): the application's real SDL window shows a known frame
// and a screenshot of the display must show exactly that frame where the window is: through the GL presenter
// (llvmpipe), through it with a post-process pass, and through the SDL texture presenter that stands in where
// no GL can be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/App.h"
#include "platform/app/SdlBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/GLPresenter.h"
#include "platform/gl/InvertShader.h"
#include "platform/gl/Program.h"
#include "platform/gl/Texture.h"

// X's headers define macros (None, Bool, Status) that clash with C++ code: they come last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

constexpr int W = 320, H = 520;

// Every pixel different from its neighbours, so a shifted, scaled or filtered picture cannot pass.
std::uint32_t knownPixel(int x, int y) {
    std::uint32_t r = (x * 255 / (W - 1)) & 0xFF, g = (y * 255 / (H - 1)) & 0xFF, b = ((x * 7) ^ (y * 13)) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The known picture as a bitmap on the stage, so the frame comes through the display list and its renderer.
std::shared_ptr<Bitmap> knownBitmap() {
    auto data = std::make_shared<BitmapData>(W, H, false, 0xFF000000);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) data->setPixel32(x, y, knownPixel(x, y));
    return std::make_shared<Bitmap>(data);
}

struct Screenshot {
    int mismatches = 0;
    std::uint32_t firstGot = 0, firstWant = 0;
    int firstX = -1, firstY = -1;
};

// Reads the window's area from the root window, as a screenshot tool does, and compares it with the frame.
bool compareScreen(Display* display, ::Window xwindow, std::uint32_t (*expected)(int, int), Screenshot& out) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable) return false;
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    XImage* image = XGetImage(display, DefaultRootWindow(display), rootX, rootY, W, H, AllPlanes, ZPixmap);
    if (!image) return false;
    out = Screenshot{};
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            std::uint32_t got = XGetPixel(image, x, y) & 0xFFFFFF, want = expected(x, y) & 0xFFFFFF;
            if (got != want && out.mismatches++ == 0) {
                out.firstGot = got;
                out.firstWant = want;
                out.firstX = x;
                out.firstY = y;
            }
        }
    }
    XDestroyImage(image);
    return true;
}

std::uint32_t invertedPixel(int x, int y) {
    return knownPixel(x, y) ^ 0xFFFFFF;
}

using platform::test::INVERT;

// Texture: a window without GL; TextureAfterGLFailed: a GL window whose context could not be had.
enum class Path { GL, GLWithPass, Texture, TextureAfterGLFailed };

struct Case {
    const char* name;
    Path path;
};

// One connection to the display for all the cases, as a program has: SDL's video stays up between them.
class RealWindow : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) videoError = SDL_GetError();
    }
    static void TearDownTestSuite() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    static std::string videoError;
};

std::string RealWindow::videoError;

TEST_P(RealWindow, PresentedFrameAppearsOnTheDisplayPixelForPixel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test runs under xvfb-run)";
    ASSERT_EQ(videoError, "") << "SDL has no video on the display";
    const Path path = GetParam().path;
    auto backend = std::make_unique<SdlBackend>();
    if (path == Path::Texture) backend->setPresenterFactory(nullptr);
    if (path == Path::TextureAfterGLFailed)
        backend->setPresenterFactory([](SDL_Window*, const ContextAttributes&) { return nullptr; }, SDL_WINDOW_OPENGL);
    const bool texture = path == Path::Texture || path == Path::TextureAfterGLFailed;
    auto& sdl = *backend;
    auto app = std::make_unique<App>(std::move(backend));
    WindowAttributes attributes;
    attributes.title = "Real window";
    attributes.width = W;
    attributes.height = H;
    attributes.resizable = false;
    attributes.frameRate = 60;
    attributes.context.vsync = true;
    attributes.context.antialiasing = 2;  // as the game asks; must not change a pixel
    auto& window = app->createWindow(attributes);
    EXPECT_EQ(window->width(), W);
    EXPECT_EQ(window->height(), H);
    app->stage()->addChild(knownBitmap());

    const std::string presenter = sdl.presenterName();
    std::unique_ptr<gl::Program> invert;
    if (texture) {
        EXPECT_EQ(presenter.rfind("sdl-texture", 0), 0u) << presenter;
        EXPECT_FALSE(app->shadersAvailable());
        EXPECT_FALSE(app->setPassChain([](gl::GLPresenter&, const gl::Texture&) {}));
    } else {
        // The virtual display has GL (llvmpipe): the game's default path must be the one under test.
        ASSERT_EQ(presenter.rfind("gl/", 0), 0u) << presenter << "; " << sdl.glFailure();
        EXPECT_TRUE(app->shadersAvailable());
        EXPECT_TRUE(sdl.glFailure().empty()) << sdl.glFailure();
    }
    if (path == Path::GLWithPass) {
        std::string log;
        invert = gl::Program::build(gl::GLPresenter::VERTEX_SHADER, INVERT, &log);
        ASSERT_TRUE(invert) << log;
        ASSERT_TRUE(app->setPassChain([&](gl::GLPresenter& p, const gl::Texture& frame) {
            p.bindBackBuffer();
            invert->use();
            frame.bind(0);
            gl::Program::uniform1i(invert->uniform("uImage0"), 0);
            p.quad().draw(invert->attribute("aVertex"), invert->attribute("aTexCoord"));
        }));
    }
    auto expected = path == Path::GLWithPass ? &invertedPixel : &knownPixel;

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl.sdlWindow(), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    // The window manager-less server maps the window soon, but not at once: keep presenting until the window is
    // viewable and a few frames have gone through, then expect the exact picture (re-checked for a while in case
    // the server is slow to show the latest frame).
    Screenshot shot;
    bool seen = false, matched = false;
    for (int attempt = 0; attempt < 300 && !matched; ++attempt) {
        app->frame();
        XSync(display, False);
        SDL_Delay(10);
        if (attempt < 5) continue;
        if (compareScreen(display, info.info.x11.window, expected, shot)) {
            seen = true;
            matched = shot.mismatches == 0;
        }
    }
    XCloseDisplay(display);
    ASSERT_TRUE(seen) << "the window never became viewable";
    ASSERT_EQ(app->lastFrame().pixel(10, 20), knownPixel(10, 20));
    EXPECT_EQ(shot.mismatches, 0) << "first difference at (" << shot.firstX << ", " << shot.firstY << "): screen 0x"
                                  << std::hex << shot.firstGot << ", expected 0x" << shot.firstWant << "; presenter "
                                  << presenter;
    // The pass's program goes while the window's context is still there.
    app->setPassChain(nullptr);
    invert.reset();
}

INSTANTIATE_TEST_SUITE_P(Presenters, RealWindow,
                         ::testing::Values(Case{"GL", Path::GL}, Case{"GLWithPass", Path::GLWithPass},
                                           Case{"Texture", Path::Texture},
                                           Case{"TextureAfterGLFailed", Path::TextureAfterGLFailed}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
