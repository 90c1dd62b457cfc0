// Runs under a virtual X display (see CMakeLists.txt): the game boots over the sample kit in a real SDL window,
// and a screenshot of the display, where the window is, must show the engine's frame unchanged; with the
// grayscale effect on, every pixel must be that frame's pixel turned grey by the effect's formula.
#include <filesystem>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/SdlBackend.h"
#include "platform/render/Frame.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/shaders/GrayscaleShader.h"

// X's headers define macros (None, Bool, Status) that clash with C++ code: they come last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tindral;

namespace {

// The window's area of the root window, as a screenshot tool reads it: 0xRRGGBB, top row first.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
};

bool grabWindow(Display* display, ::Window window, Screenshot& out) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), rootX, rootY, attributes.width, attributes.height, AllPlanes,
                  ZPixmap);
    if (!image) return false;
    out.width = attributes.width;
    out.height = attributes.height;
    out.rgb.resize(std::size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.rgb[std::size_t(y) * out.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

// How a frame pixel (opaque, so premultiplying changed nothing) must look on the screen.
using Effect = std::uint32_t (*)(std::uint32_t argb);

std::uint32_t unchanged(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}

// y = 0.299 r + 0.587 g + 0.114 b, shown in every channel.
std::uint32_t grey(std::uint32_t argb) {
    const double r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    const auto y = std::uint32_t(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
    return y << 16 | y << 8 | y;
}

struct Comparison {
    int mismatches = 0;
    int firstX = -1, firstY = -1;
    std::uint32_t got = 0, want = 0;
};

// Channels may be one step off: the GPU rounds the effect's sums its own way.
Comparison compare(const Screenshot& shot, const platform::Frame& frame, Effect effect) {
    Comparison c;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t got = shot.rgb[std::size_t(y) * shot.width + x], want = effect(frame.pixel(x, y));
            bool near = true;
            for (int s : {0, 8, 16}) near = near && std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)) <= 1;
            if (!near && c.mismatches++ == 0) {
                c.firstX = x;
                c.firstY = y;
                c.got = got;
                c.want = want;
            }
        }
    }
    return c;
}

std::string describe(const Comparison& c) {
    char text[128];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at (%d, %d): screen 0x%06x, expected 0x%06x",
                  c.mismatches, c.firstX, c.firstY, unsigned(c.got), unsigned(c.want));
    return text;
}

// Written where TINDRAL_SCREENSHOT_DIR names a folder, for a person to look at.
void keep(const Screenshot& shot, const std::string& name) {
    const char* dir = std::getenv("TINDRAL_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    platform::Frame picture(shot.width, shot.height);
    const int words = picture.stride() / 4;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            picture.pixels()[y * words + x] = 0xFF000000u | shot.rgb[std::size_t(y) * shot.width + x];
    EXPECT_TRUE(picture.writePNG(std::string(dir) + "/" + name));
}

class ShadedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // CMake leaves DISPLAY empty where it found no xvfb-run.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "needs an X display (the test runs under xvfb-run)";
        // The built game itself: its first scene has a coloured backdrop for the effect to change.
        const char* gameDir = std::getenv("TINDRAL_GAME_DIR");
        ASSERT_TRUE(gameDir && *gameDir);
        game = std::make_unique<test::engine::EngineHarness>(std::filesystem::path(gameDir),
                                                             test::engine::EngineHarness::Options{.window = true});
        auto* sdl = dynamic_cast<platform::SdlBackend*>(&game->app().backend());
        ASSERT_NE(sdl, nullptr);
        ASSERT_EQ(sdl->presenterName().rfind("gl/", 0), 0u)
            << "the virtual display has GL (llvmpipe), the game's path with shaders: " << sdl->presenterName()
            << "; " << sdl->glFailure();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(sdl->sdlWindow(), &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        window = info.info.x11.window;
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        // The passes' GL objects go while the window's context is still there.
        if (game) game->engine().clearShaders();
        game.reset();
    }

    // Runs frames until a screenshot shows the frame just drawn through the effect. The server shows a window
    // soon after it is mapped, but not at once, and may show a frame a little late: the last screenshot and its
    // comparison stay for the report.
    bool shows(Effect effect) {
        for (int attempt = 0; attempt < 300; ++attempt) {
            game->advance(16);
            XSync(x, False);
            SDL_Delay(10);
            if (attempt < 3 || !grabWindow(x, window, shot)) continue;
            if (shot.width != game->frame().width() || shot.height != game->frame().height()) continue;
            last = compare(shot, game->frame(), effect);
            if (last.mismatches == 0) return true;
        }
        return false;
    }

    test::kit::GameKit kit;
    std::unique_ptr<test::engine::EngineHarness> game;
    Display* x = nullptr;
    ::Window window = 0;
    Screenshot shot;
    Comparison last;
};

TEST_F(ShadedWindow, TheGrayscaleEffectTurnsTheGameGreyOnTheScreen) {
    ASSERT_TRUE(shows(unchanged)) << "without an effect the screen must show the engine's frame: " << describe(last);
    keep(shot, "unshaded-window.png");
    // The scene has colour, so the effect has something to change.
    int coloured = 0;
    for (std::uint32_t p : shot.rgb) coloured += p != grey(p);
    ASSERT_GT(coloured, shot.width * shot.height / 10);

    auto grayscale = std::make_shared<graphics::shaders::GrayscaleShader>();
    grayscale->enable();
    ASSERT_TRUE(game->engine().shaders && game->engine().shaders->length() == 1);
    ASSERT_TRUE(shows(grey)) << "the screen must show the frame through the effect: " << describe(last);
    keep(shot, "grayscale-window.png");
    int changed = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            changed += shot.rgb[std::size_t(y) * shot.width + x] != unchanged(game->frame().pixel(x, y));
    EXPECT_GT(changed, shot.width * shot.height / 10);

    // Off again: the frame reaches the screen as it is.
    grayscale->disable();
    EXPECT_TRUE(shows(unchanged)) << describe(last);
}

}  // namespace
