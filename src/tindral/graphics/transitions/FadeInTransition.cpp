/*
 * Reuses the fade-out's shape, update and cleanup, and only swaps the alpha's end points.
 */
#include "tindral/graphics/transitions/FadeInTransition.h"

namespace tindral::graphics::transitions {

FadeInTransition::FadeInTransition(rt::Float duration, rt::Int color) : FadeOutTransition(duration, color) {}

void FadeInTransition::start() {
    startFade(1, 0);
}

}  // namespace tindral::graphics::transitions
