#pragma once

#include <optional>
#include <string>

namespace platform {

// Blend modes by the numbers the display list uses. LAYER and SHADER are accepted and drawn as NORMAL.
enum class BlendMode : int {
    ADD = 0,
    ALPHA = 1,
    DARKEN = 2,
    DIFFERENCE = 3,
    ERASE = 4,
    HARDLIGHT = 5,
    INVERT = 6,
    LAYER = 7,
    LIGHTEN = 8,
    MULTIPLY = 9,
    NORMAL = 10,
    OVERLAY = 11,
    SCREEN = 12,
    SHADER = 13,
    SUBTRACT = 14,
};

// "add", "alpha", … "subtract": the lower-case names; exact match only.
std::optional<BlendMode> blendModeFromName(const std::string& name);
const char* blendModeName(BlendMode mode);

}  // namespace platform
