#include "tindral/graphics/ScaleMode.h"

#include "runtime/ClassBuilder.h"

#include <array>
#include <utility>

namespace tindral::graphics {

namespace {

constexpr std::array<std::pair<std::string_view, rt::Int>, 6> names{{
    {"FULLSCREEN", ScaleMode::FULLSCREEN},
    {"NO_SCALING", ScaleMode::NO_SCALING},
    {"SCALE_TO_FIT_FILL", ScaleMode::SCALE_TO_FIT_FILL},
    {"SCALE_TO_FIT_FULLSCREEN", ScaleMode::SCALE_TO_FIT_FULLSCREEN},
    {"SCALE_TO_FIT_LETTERBOX", ScaleMode::SCALE_TO_FIT_LETTERBOX},
    {"STRETCH_TO_FIT", ScaleMode::STRETCH_TO_FIT},
}};

}  // namespace

rt::Int ScaleMode::fromString(std::string_view text) {
    for (const auto& [name, mode] : names) {
        if (text == name) return mode;
    }
    return NO_SCALING;
}

std::string ScaleMode::toString(rt::Int mode) {
    for (const auto& [name, value] : names) {
        if (value == mode && value != NO_SCALING) return std::string(name);
    }
    return "NO_SCALING";
}

namespace {
const rt::Int noScaling = ScaleMode::NO_SCALING;
const rt::Int fullscreen = ScaleMode::FULLSCREEN;
const rt::Int stretchToFit = ScaleMode::STRETCH_TO_FIT;
const rt::Int scaleToFitLetterbox = ScaleMode::SCALE_TO_FIT_LETTERBOX;
const rt::Int scaleToFitFill = ScaleMode::SCALE_TO_FIT_FILL;
const rt::Int scaleToFitFullscreen = ScaleMode::SCALE_TO_FIT_FULLSCREEN;
rt::Int scaleModeFromText(std::string text) {
    return ScaleMode::fromString(text);
}
std::string toText(rt::Int mode) {
    return ScaleMode::toString(mode);
}
}  // namespace

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::ScaleMode, "com.tindral.graphics._ScaleMode.ScaleMode_Impl_")
    table.staticField("NO_SCALING", &tindral::graphics::noScaling);
    table.staticField("FULLSCREEN", &tindral::graphics::fullscreen);
    table.staticField("STRETCH_TO_FIT", &tindral::graphics::stretchToFit);
    table.staticField("SCALE_TO_FIT_LETTERBOX", &tindral::graphics::scaleToFitLetterbox);
    table.staticField("SCALE_TO_FIT_FILL", &tindral::graphics::scaleToFitFill);
    table.staticField("SCALE_TO_FIT_FULLSCREEN", &tindral::graphics::scaleToFitFullscreen);
    RT_STATIC_METHOD(_new);
    table.staticMethod("fromString", &tindral::graphics::scaleModeFromText);
    table.staticMethod("toString", &tindral::graphics::toText);
RT_CLASS_END()
