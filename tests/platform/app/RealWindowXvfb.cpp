// Runs under a virtual X display (see CMakeLists.txt): a real SDL window shows a known frame and a screenshot
// of the display must show exactly that frame where the window is.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/SdlBackend.h"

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

struct KnownFrame {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    KnownFrame() {
        auto* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < H; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < W; ++x) row[x] = knownPixel(x, y);
        }
        cairo_surface_mark_dirty(surface);
    }
    ~KnownFrame() { cairo_surface_destroy(surface); }
    FrameView view() const {
        FrameView v;
        v.pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
        v.width = W;
        v.height = H;
        v.stride = cairo_image_surface_get_stride(surface);
        return v;
    }
};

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
    SdlBackend backend;
    WindowAttributes attributes;
    attributes.title = "Real window";
    attributes.width = W;
    attributes.height = H;
    attributes.resizable = false;
    attributes.context.vsync = true;
    int width = 0, height = 0;
    backend.openWindow(attributes, width, height);
    EXPECT_EQ(width, W);
    EXPECT_EQ(height, H);
    KnownFrame frame;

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
        std::vector<InputEvent> events;
        backend.pollEvents(events);
        backend.present(frame.view());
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
    EXPECT_EQ(shot.mismatches, 0) << "first difference at (" << shot.firstX << ", " << shot.firstY << "): screen 0x"
                                  << std::hex << shot.firstGot << ", frame 0x" << shot.firstWant << "; presenter "
                                  << backend.presenterName();
}

}  // namespace
}  // namespace platform
