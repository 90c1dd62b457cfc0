/*
 * Converts scale modes between their integer values and names through one table, NAMES, which
 * serves both directions. The reflection block at the end publishes the constants and both
 * conversions under a separate class name.
 */
#include "tindral/graphics/ScaleMode.h"

#include "runtime/ClassBuilder.h"
#include "runtime/EnumNames.h"

namespace tindral::graphics {

namespace {

// clang-format off
constexpr auto NAMES = rt::enumNames<rt::Int>({
    {"NO_SCALING",              ScaleMode::NO_SCALING},
    {"FULLSCREEN",              ScaleMode::FULLSCREEN},
    {"STRETCH_TO_FIT",          ScaleMode::STRETCH_TO_FIT},
    {"SCALE_TO_FIT_LETTERBOX",  ScaleMode::SCALE_TO_FIT_LETTERBOX},
    {"SCALE_TO_FIT_FILL",       ScaleMode::SCALE_TO_FIT_FILL},
    {"SCALE_TO_FIT_FULLSCREEN", ScaleMode::SCALE_TO_FIT_FULLSCREEN},
});
// clang-format on

}  // namespace

rt::Int ScaleMode::fromString(std::string_view text) {
    return NAMES.valueOr(text, NO_SCALING);
}

// A number outside the table also reads as "NO_SCALING", so turning 9 into text and back gives 0,
// not 9.
std::string ScaleMode::toString(rt::Int mode) {
    return std::string(NAMES.nameOr(mode, "NO_SCALING"));
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN_NAMED(tindral::graphics::ScaleMode, "com.tindral.graphics._ScaleMode.ScaleMode_Impl_")
    RT_STATIC(NO_SCALING);
    RT_STATIC(FULLSCREEN);
    RT_STATIC(STRETCH_TO_FIT);
    RT_STATIC(SCALE_TO_FIT_LETTERBOX);
    RT_STATIC(SCALE_TO_FIT_FILL);
    RT_STATIC(SCALE_TO_FIT_FULLSCREEN);
    RT_STATIC_METHOD(_new);
    // The leading plus turns the captureless lambda into a plain function pointer. The wrapper
    // takes an owned string, which lives through the call while fromString views it.
    table.staticMethod(
        "fromString", +[](std::string text) { return Self::fromString(text); });
    table.staticMethod(
        "toString", +[](rt::Int mode) { return Self::toString(mode); });
RT_CLASS_END()
