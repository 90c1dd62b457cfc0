#pragma once

#include "runtime/Dynamic.h"

namespace tindral::models {

// The on-screen joystick.
class Joystick {
public:
    static rt::Dynamic joystickMap, fixedCenter, viewOffsetX, viewOffsetY;
    static bool showWherePressed, initialized;
    static void resetStatics();
};

}  // namespace tindral::models
