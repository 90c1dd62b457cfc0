// Runs under a virtual X display (see CMakeLists.txt): the application's real SDL window shows a known frame
// and a screenshot of the display must show exactly that frame where the window is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/App.h"
#include "platform/app/SdlBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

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
bool compareScreen(Display* display, ::Window xwindow, Screenshot& out) {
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
            std::uint32_t got = XGetPixel(image, x, y) & 0xFFFFFF, want = knownPixel(x, y) & 0xFFFFFF;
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

TEST(RealWindow, PresentedFrameAppearsOnTheDisplayPixelForPixel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test runs under xvfb-run)";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    auto app = App::createSdl();
    WindowAttributes attributes;
    attributes.title = "Real window";
    attributes.width = W;
    attributes.height = H;
    attributes.resizable = false;
    attributes.frameRate = 60;
    attributes.context.vsync = true;
    auto& window = app->createWindow(attributes);
    EXPECT_EQ(window->width(), W);
    EXPECT_EQ(window->height(), H);
    app->stage()->addChild(knownBitmap());
    auto& backend = static_cast<SdlBackend&>(app->backend());

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(backend.sdlWindow(), &info)) << SDL_GetError();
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
        if (compareScreen(display, info.info.x11.window, shot)) {
            seen = true;
            matched = shot.mismatches == 0;
        }
    }
    XCloseDisplay(display);
    ASSERT_TRUE(seen) << "the window never became viewable";
    ASSERT_EQ(app->lastFrame().pixel(10, 20), knownPixel(10, 20));
    EXPECT_EQ(shot.mismatches, 0) << "first difference at (" << shot.firstX << ", " << shot.firstY << "): screen 0x"
                                  << std::hex << shot.firstGot << ", frame 0x" << shot.firstWant << "; presenter "
                                  << app->backend().presenterName();
}

}  // namespace
}  // namespace platform
