#include "tindral/graphics/transitions/Transition.h"

namespace tindral::graphics::transitions {

Transition::Transition(rt::Float duration) : duration(duration), active(duration == 0), complete(duration == 0) {}

void Transition::start() {}
void Transition::cleanup() {}
void Transition::update(rt::Float) {}
void Transition::draw(const std::shared_ptr<G>&) {}

}  // namespace tindral::graphics::transitions
