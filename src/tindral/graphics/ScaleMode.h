#pragma once

#include <string>
#include <string_view>

#include "runtime/Class.h"

namespace tindral::graphics {

// How the logical stage is fitted into the window: a plain Int with six named values.
class ScaleMode final {
public:
    // Reflection of the constants and functions (no instance is ever made).
    static const rt::Class& staticClass();

    static constexpr rt::Int NO_SCALING = 0;
    static constexpr rt::Int FULLSCREEN = 1;
    static constexpr rt::Int STRETCH_TO_FIT = 2;
    static constexpr rt::Int SCALE_TO_FIT_LETTERBOX = 3;
    static constexpr rt::Int SCALE_TO_FIT_FILL = 4;
    static constexpr rt::Int SCALE_TO_FIT_FULLSCREEN = 5;

    static rt::Int _new(rt::Int value) { return value; }
    // Exact names; anything else is NO_SCALING.
    static rt::Int fromString(std::string_view text);
    static std::string toString(rt::Int mode);

private:
    ScaleMode() = default;
};

}  // namespace tindral::graphics
