#include "tindral/models/Joystick.h"

namespace tindral::models {

rt::Dynamic Joystick::joystickMap, Joystick::fixedCenter, Joystick::viewOffsetX, Joystick::viewOffsetY;
bool Joystick::showWherePressed = true, Joystick::initialized = false;

void Joystick::resetStatics() {
    joystickMap = fixedCenter = viewOffsetX = viewOffsetY = rt::Dynamic();
    showWherePressed = true;
    initialized = false;
}

}  // namespace tindral::models
