#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rt {
class Dynamic;
}

namespace platform {

// What the drawing surface of a window is asked for. Only `antialiasing`, `hardware` and `vsync` change what
// the SDL presenter does; the rest is kept for a presenter that renders through GL.
struct ContextAttributes {
    std::int32_t antialiasing = 0;  // multisample count asked of a GL surface, 0 for none
    std::uint32_t background = 0;   // 0xRRGGBB shown before the first frame
    std::int32_t colorDepth = 32;
    bool depth = true;
    bool stencil = true;
    bool hardware = true;  // prefer an accelerated presenter
    bool vsync = false;
    std::string type;  // empty: the platform's choice
};

struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    double frameRate = 60;
    bool fullscreen = false;
    std::int32_t height = 0;  // 0: the display's height
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    bool resizable = true;
    std::string title;
    std::int32_t width = 0;         // 0: the display's width
    std::optional<std::int32_t> x;  // none: the platform's default position
    std::optional<std::int32_t> y;
    ContextAttributes context;

    // Sets the window attribute of that name or else the context attribute of that name from a dynamic value
    // (numbers, flags by truth, text; null clears `x`, `y` and `type`). Returns false for a name neither has.
    // `element` and `parameters` are known names that this platform has no use for.
    bool set(const std::string& name, const rt::Dynamic& value);
};

}  // namespace platform
