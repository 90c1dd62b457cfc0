/*
 * Converts between blend mode names and BlendMode values by position in one table, so the names
 * must stay in the order of the enum's numbers.
 */
#include "platform/display/BlendMode.h"

#include <cstring>

namespace platform {

namespace {
const char* const names[] = {"add",     "alpha",    "darken", "difference", "erase",  "hardlight", "invert",  "layer",
                             "lighten", "multiply", "normal", "overlay",    "screen", "shader",    "subtract"};
}

std::optional<BlendMode> blendModeFromName(const std::string& name) {
    for (int i = 0; i < 15; ++i)
        if (name == names[i]) return static_cast<BlendMode>(i);
    return std::nullopt;
}

const char* blendModeName(BlendMode mode) {
    int i = static_cast<int>(mode);
    // A value outside 0 to 14 reads as "normal".
    return i >= 0 && i < 15 ? names[i] : "normal";
}

}  // namespace platform
