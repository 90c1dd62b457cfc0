/*
 * Holds the colour and direction for transitions that paint.
 */
#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::graphics::transitions {

ColoredTransition::ColoredTransition(rt::Float duration, rt::Int color) : Transition(duration), color(color) {}

ColoredTransition::ColoredTransition(const std::string& direction, rt::Float duration, rt::Int color)
    : ColoredTransition(duration, color) {
    // Assigned in the body because a delegating constructor can't have other initialisers.
    this->direction = direction;
}

}  // namespace tindral::graphics::transitions
