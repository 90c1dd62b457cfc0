/*
 * Gives a gamepad's state its starting per-axis entries and exposes the state arrays by name.
 */
#include "tindral/JoystickState.h"

#include "platform/input/Joystick.h"
#include "runtime/ClassBuilder.h"

namespace tindral {

JoystickState::JoystickState(std::shared_ptr<platform::Joystick> joystick, rt::Int id, rt::Int numAxes)
    : joystick(std::move(joystick)), id(id) {
    // A count of zero or less leaves both arrays empty; buttonState gets no entries here.
    for (rt::Int i = 0; i < numAxes; ++i) {
        axisState->push(0);
        axisPressure->push(0);
    }
}

}  // namespace tindral

RT_CLASS_BEGIN(tindral::JoystickState)
    RT_FIELD(hatState);
    RT_FIELD(axisState);
    RT_FIELD(axisPressure);
    RT_FIELD(buttonState);
RT_CLASS_END()
