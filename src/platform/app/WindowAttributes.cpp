#include "platform/app/WindowAttributes.h"

#include "runtime/Dynamic.h"

namespace platform {

bool WindowAttributes::set(const std::string& name, const rt::Dynamic& value) {
    auto optionalInt = [&](std::optional<std::int32_t>& field) {
        if (value.isNull())
            field.reset();
        else
            field = value.toInt();
    };
    // Window attributes first: a name both records had would go to the window.
    if (name == "allowHighDPI")
        allowHighDPI = value.toBool();
    else if (name == "alwaysOnTop")
        alwaysOnTop = value.toBool();
    else if (name == "borderless")
        borderless = value.toBool();
    else if (name == "frameRate")
        frameRate = value.toFloat();
    else if (name == "fullscreen")
        fullscreen = value.toBool();
    else if (name == "height")
        height = value.toInt();
    else if (name == "hidden")
        hidden = value.toBool();
    else if (name == "maximized")
        maximized = value.toBool();
    else if (name == "minimized")
        minimized = value.toBool();
    else if (name == "resizable")
        resizable = value.toBool();
    else if (name == "title")
        title = value.toString();
    else if (name == "width")
        width = value.toInt();
    else if (name == "x")
        optionalInt(x);
    else if (name == "y")
        optionalInt(y);
    else if (name == "element" || name == "parameters") {
    } else if (name == "antialiasing")
        context.antialiasing = value.toInt();
    else if (name == "background")
        context.background = static_cast<std::uint32_t>(value.toInt());
    else if (name == "colorDepth")
        context.colorDepth = value.toInt();
    else if (name == "depth")
        context.depth = value.toBool();
    else if (name == "hardware")
        context.hardware = value.toBool();
    else if (name == "stencil")
        context.stencil = value.toBool();
    else if (name == "type")
        context.type = value.isNull() ? std::string() : value.toString();
    else if (name == "vsync")
        context.vsync = value.toBool();
    else
        return false;
    return true;
}

}  // namespace platform
