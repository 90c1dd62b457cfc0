/*
 * Offers the object itself as pointer target if it is visible, mouse-enabled and hit at the stage
 * point.
 */
#include "platform/display/InteractiveObject.h"

namespace platform {

InteractiveObject::InteractiveObject() = default;
InteractiveObject::~InteractiveObject() = default;

InteractiveObject* InteractiveObject::pointerTarget(double sx, double sy) {
    if (!visible() || !mouseOn_) return nullptr;
    return hitTestDeep(sx, sy, true) ? this : nullptr;
}

}  // namespace platform
