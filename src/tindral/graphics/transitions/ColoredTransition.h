#pragma once

#include "tindral/graphics/transitions/Transition.h"

namespace tindral::graphics::transitions {

// A transition that paints in one colour. Only the colour's low 24 bits count and the fill is opaque, so the
// default paints black.
class ColoredTransition : public Transition {
public:
    // The colour of every kind, and of every script factory, when none is given.
    static constexpr rt::Int DEFAULT_COLOR = static_cast<rt::Int>(0xFF000000u);

    ColoredTransition(rt::Float duration, rt::Int color);
    ColoredTransition(const std::string& direction, rt::Float duration, rt::Int color);

    rt::Int color;
};

}  // namespace tindral::graphics::transitions
