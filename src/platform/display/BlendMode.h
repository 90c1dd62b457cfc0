#pragma once

#include "runtime/EnumNames.h"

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

// The lower-case names ("add" … "subtract").
// clang-format off
inline constexpr auto BLEND_MODE_NAMES = rt::enumNames<BlendMode>({
    {"add",        BlendMode::ADD},
    {"alpha",      BlendMode::ALPHA},
    {"darken",     BlendMode::DARKEN},
    {"difference", BlendMode::DIFFERENCE},
    {"erase",      BlendMode::ERASE},
    {"hardlight",  BlendMode::HARDLIGHT},
    {"invert",     BlendMode::INVERT},
    {"layer",      BlendMode::LAYER},
    {"lighten",    BlendMode::LIGHTEN},
    {"multiply",   BlendMode::MULTIPLY},
    {"normal",     BlendMode::NORMAL},
    {"overlay",    BlendMode::OVERLAY},
    {"screen",     BlendMode::SCREEN},
    {"shader",     BlendMode::SHADER},
    {"subtract",   BlendMode::SUBTRACT},
});
// clang-format on

}  // namespace platform
