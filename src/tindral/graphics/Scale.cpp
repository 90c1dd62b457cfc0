/*
 * Keeps one shared object for each image scale and maps names and desired sizes to those objects.
 * fromString and choose return the constants themselves, so their results can be compared by
 * pointer. A Scale built through the reflected constructor is a different object even when its
 * value matches a constant.
 */
#include "tindral/graphics/Scale.h"

#include "runtime/ClassBuilder.h"

namespace tindral::graphics {

const std::shared_ptr<Scale> Scale::_1X = std::make_shared<Scale>(1.0);
const std::shared_ptr<Scale> Scale::_1_5X = std::make_shared<Scale>(1.5);
const std::shared_ptr<Scale> Scale::_2X = std::make_shared<Scale>(2.0);
const std::shared_ptr<Scale> Scale::_3X = std::make_shared<Scale>(3.0);
const std::shared_ptr<Scale> Scale::_4X = std::make_shared<Scale>(4.0);

std::shared_ptr<Scale> Scale::fromString(std::string_view text) {
    if (text == "1.5x") return _1_5X;
    if (text == "1x") return _1X;
    if (text == "2x") return _2X;
    if (text == "3x") return _3X;
    if (text == "4x") return _4X;
    return _1X;
}

// Tests run from large to small, so the first enabled match is the largest that fits. A desired 3
// with only _2X enabled gives _2X; a desired 5 fails the exact test for 4 and starts at _3X. The
// final _1X is returned even when it is not enabled.
std::shared_ptr<Scale> Scale::choose(rt::Float desired, const rt::Array<std::shared_ptr<Scale>>& enabled) {
    if (desired == 4 && enabled.contains(_4X)) return _4X;
    if (desired >= 3 && enabled.contains(_3X)) return _3X;
    if (desired >= 2 && enabled.contains(_2X)) return _2X;
    if (desired >= 1.5 && enabled.contains(_1_5X)) return _1_5X;
    return _1X;
}

// Exact comparison works because all five values are representable in binary without rounding.
std::string Scale::toString() const {
    if (value == 1) return "1x";
    if (value == 1.5) return "1.5x";
    if (value == 2) return "2x";
    if (value == 3) return "3x";
    if (value == 4) return "4x";
    return "";
}

namespace {
std::shared_ptr<Scale> fromText(std::string text) {
    return Scale::fromString(text);
}
}  // namespace

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::Scale)
    RT_FIELD(value);
    RT_METHOD(toString);
    RT_STATIC(_1X);
    RT_STATIC(_1_5X);
    RT_STATIC(_2X);
    RT_STATIC(_3X);
    RT_STATIC(_4X);
    table.staticMethod("fromString", &tindral::graphics::fromText);
    RT_CONSTRUCTOR(rt::Float);
RT_CLASS_END()
