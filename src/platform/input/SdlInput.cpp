/*
 * Translates SDL events into InputEvent records and owns the SDL joystick and controller handles
 * this requires. `translate` is the entry point: keys, mouse and touch become events directly,
 * while device messages open or close handles and look up ids in `devices_`. One entry there holds
 * the joystick and controller sides of a device under a shared id, and it lives until both are
 * closed. Fingers are tracked in `touches_` in a similar way, from down to up. Output is appended
 * to the caller's vector, which is never cleared here.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/input/SdlKeyMap.h"

namespace platform {

namespace {

using Kind = InputEvent::Kind;

// Adds the event with the modifier keys held.
void push(std::vector<InputEvent>& out, InputEvent e, Uint16 mod) {
    // Each KMOD mask covers the left and right key together, so either one sets the flag.
    e.shiftKey = (mod & KMOD_SHIFT) != 0;
    e.ctrlKey = (mod & KMOD_CTRL) != 0;
    e.altKey = (mod & KMOD_ALT) != 0;
    e.commandKey = (mod & KMOD_GUI) != 0;
    out.push_back(std::move(e));
}

std::string guidText(SDL_JoystickGUID guid) {
    // SDL writes a GUID as 32 hex digits, plus the terminating zero.
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

// Writes `button` only when it returns true; extra buttons have no counterpart in InputEvent.
bool mouseButton(Uint8 sdlButton, std::int32_t& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            button = InputEvent::LEFT;
            return true;
        case SDL_BUTTON_MIDDLE:
            button = InputEvent::MIDDLE;
            return true;
        case SDL_BUTTON_RIGHT:
            button = InputEvent::RIGHT;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
    // The handles still have to be closed, but nobody is left to receive the disconnects. After an
    // earlier closeAll there is nothing more to do.
    std::vector<InputEvent> ignored;
    closeAll(ignored);
}

double SdlInput::axisValue(Sint16 raw) {
    // The 16-bit range is lopsided: 32767 gives exactly 1, but -32768 gives about -1.00003 and is
    // clamped to -1.
    return std::max(-1.0, raw / 32767.0);
}

SdlInput::Device& SdlInput::deviceFor(SDL_JoystickID instance) {
    auto it = devices_.find(instance);
    if (it != devices_.end()) return it->second;
    // Picks the lowest free id: with 0 and 2 in use, a new device gets 1. The set is needed
    // because the map is ordered by SDL's instance id, not by ours.
    std::set<std::int32_t> used;
    for (const auto& [_, device] : devices_) used.insert(device.id);
    std::int32_t id = 0;
    while (used.count(id)) ++id;
    Device& device = devices_[instance];
    device.id = id;
    return device;
}

bool SdlInput::closeSide(Device& device, bool controller, std::vector<InputEvent>& out) {
    if (controller ? !device.controller : !device.joystick) return false;
    // The event is reported before the handle closes. The entry itself stays, because the other
    // side may still need the id.
    out.push_back(InputEvent::deviceEvent(controller ? Kind::GamepadDisconnect : Kind::JoystickDisconnect, device.id));
    if (controller) {
        SDL_GameControllerClose(device.controller);
        device.controller = nullptr;
    } else {
        SDL_JoystickClose(device.joystick);
        device.joystick = nullptr;
    }
    return true;
}

void SdlInput::closeDevice(SDL_JoystickID which, bool controller, std::vector<InputEvent>& out) {
    auto it = devices_.find(which);
    // A side that was not open yields no event, so a repeated removal is harmless.
    if (it != devices_.end() && closeSide(it->second, controller, out)) release(which);
}

void SdlInput::deviceValue(Kind kind, SDL_JoystickID which, int index, double value,
                           std::vector<InputEvent>& out) const {
    std::int32_t id = idOf(which);
    // SDL can report input for a device that was never opened here or is already closed; idOf then
    // gives -1 and the value is dropped.
    if (id >= 0) out.push_back(InputEvent::deviceEvent(kind, id, index, value));
}

std::int32_t SdlInput::idOf(SDL_JoystickID instance) const {
    auto it = devices_.find(instance);
    return it == devices_.end() ? -1 : it->second.id;
}

void SdlInput::release(SDL_JoystickID instance) {
    auto it = devices_.find(instance);
    // Erasing frees the id for the next device, so it must wait until both sides are closed.
    if (it != devices_.end() && !it->second.joystick && !it->second.controller) devices_.erase(it);
}

// The member pointer selects the handle to fill, and `Handle` ties it to the matching open
// function: SDL_Joystick with SDL_JoystickOpen, SDL_GameController with SDL_GameControllerOpen.
template <class Handle>
SdlInput::Device* SdlInput::openSide(int deviceIndex, Handle* Device::*side, Handle* (*open)(int)) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0) return nullptr;
    auto existing = devices_.find(instance);
    // Only the same side blocks a second open. If the other side is open already, deviceFor
    // returns its entry and both share the id.
    if (existing != devices_.end() && existing->second.*side) return nullptr;
    // Opening comes before deviceFor, so a failed open leaves no empty entry holding an id.
    Handle* handle = open(deviceIndex);
    if (!handle) return nullptr;
    Device& device = deviceFor(instance);
    device.*side = handle;
    return &device;
}

void SdlInput::openJoystick(int deviceIndex, std::vector<InputEvent>& out) {
    Device* device = openSide(deviceIndex, &Device::joystick, &SDL_JoystickOpen);
    if (!device) return;
    SDL_Joystick* joystick = device->joystick;
    // SDL returns null for a device without a name, and building a std::string from null is
    // undefined.
    const char* name = SDL_JoystickName(joystick);
    InputEvent e = InputEvent::joystickConnect(device->id, name ? name : "", SDL_JoystickNumAxes(joystick),
                                               SDL_JoystickNumButtons(joystick), SDL_JoystickNumHats(joystick),
                                               SDL_JoystickNumBalls(joystick));
    e.guid = guidText(SDL_JoystickGetGUID(joystick));
    out.push_back(std::move(e));
}

void SdlInput::openController(int deviceIndex, std::vector<InputEvent>& out) {
    // Without a mapping for the device it remains a joystick only; openNewControllers can add the
    // gamepad side later.
    if (!SDL_IsGameController(deviceIndex)) return;
    Device* device = openSide(deviceIndex, &Device::controller, &SDL_GameControllerOpen);
    if (!device) return;
    const char* name = SDL_GameControllerName(device->controller);
    InputEvent e = InputEvent::gamepadConnect(device->id, name ? name : "");
    e.guid = guidText(SDL_JoystickGetDeviceGUID(deviceIndex));
    out.push_back(std::move(e));
}

bool SdlInput::translate(const SDL_Event& event, std::int32_t windowWidth, std::int32_t windowHeight,
                         std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            TranslatedKey key = translateSdlKey(event.key.keysym.sym, event.key.keysym.scancode);
            InputEvent e = event.type == SDL_KEYDOWN ? InputEvent::keyDown(key.keyCode, event.key.repeat != 0)
                                                     : InputEvent::keyUp(key.keyCode);
            e.charCode = key.charCode;
            e.keyLocation = key.location;
            push(out, e, event.key.keysym.mod);
            return true;
        }
        case SDL_MOUSEMOTION: {
            InputEvent e = InputEvent::mouseMove(event.motion.x, event.motion.y);
            // `state` holds all buttons as bits; only the left one counts here.
            e.buttonDown = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            // SDL's mouse and touch events carry no modifiers, unlike key events, so the current
            // keyboard state is read.
            push(out, e, SDL_GetModState());
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            std::int32_t button;
            // Returns true although nothing was added: the event was still an input event, and the
            // caller need not handle it.
            if (!mouseButton(event.button.button, button)) return true;
            InputEvent e = event.type == SDL_MOUSEBUTTONDOWN
                               ? InputEvent::mouseDown(event.button.x, event.button.y, button)
                               : InputEvent::mouseUp(event.button.x, event.button.y, button);
            e.buttonDown = event.type == SDL_MOUSEBUTTONDOWN;
            push(out, e, SDL_GetModState());
            return true;
        }
        case SDL_MOUSEWHEEL: {
            std::int32_t delta = event.wheel.y;
            // With flipped ("natural") scrolling SDL reports the opposite sign; negating gives the
            // same direction on every setup.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0) return true;  // horizontal scrolling has no event of its own
            InputEvent e = InputEvent::mouseWheel(delta, event.wheel.mouseX, event.wheel.mouseY);
            push(out, e, SDL_GetModState());
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are distinct only within one touch device, so the key includes the
            // device.
            auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
            auto it = touches_.find(key);
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchBegin
                        : event.type == SDL_FINGERUP ? Kind::TouchEnd
                                                     : Kind::TouchMove;
            if (kind == Kind::TouchBegin) {
                if (it != touches_.end()) return true;
                // Ids come from a counter and are not reused after a finger lifts: a second tap
                // gets 1 after the first got 0.
                it = touches_.emplace(key, nextTouchId_++).first;
            } else if (it == touches_.end()) {
                return true;  // a finger that was down before the window saw it
            }
            // SDL gives touch positions as fractions of the window: 0.5 in a window 800 wide
            // becomes 400.
            InputEvent e =
                InputEvent::touch(kind, it->second, event.tfinger.x * windowWidth, event.tfinger.y * windowHeight);
            e.pressure = event.tfinger.pressure;
            push(out, e, SDL_GetModState());
            // Erased only now, since the event above still reads the id through `it`.
            if (kind == Kind::TouchEnd) touches_.erase(it);
            return true;
        }
        case SDL_JOYDEVICEADDED:
            // For an added device `which` is a device index, whereas in a removal and the value
            // events it is the instance id that keys `devices_`.
            openJoystick(event.jdevice.which, out);
            return true;
        case SDL_JOYDEVICEREMOVED:
            closeDevice(event.jdevice.which, false, out);
            return true;
        case SDL_JOYAXISMOTION:
            deviceValue(Kind::JoystickAxis, event.jaxis.which, event.jaxis.axis, axisValue(event.jaxis.value), out);
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            deviceValue(event.type == SDL_JOYBUTTONDOWN ? Kind::JoystickButtonDown : Kind::JoystickButtonUp,
                        event.jbutton.which, event.jbutton.button, 0, out);
            return true;
        case SDL_JOYHATMOTION: {
            std::int32_t id = idOf(event.jhat.which);
            if (id >= 0) out.push_back(InputEvent::joystickHat(id, event.jhat.hat, event.jhat.value));
            return true;
        }
        case SDL_JOYBALLMOTION: {
            std::int32_t id = idOf(event.jball.which);
            if (id >= 0)
                out.push_back(InputEvent::joystickTrackball(id, event.jball.ball, event.jball.xrel, event.jball.yrel));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeDevice(event.cdevice.which, true, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            deviceValue(Kind::GamepadAxis, event.caxis.which, event.caxis.axis, axisValue(event.caxis.value), out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            deviceValue(event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::GamepadButtonDown : Kind::GamepadButtonUp,
                        event.cbutton.which, event.cbutton.button, 0, out);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_KEYMAPCHANGED:
            // Claimed as input but translated to nothing.
            return true;
        default:
            // Tells the caller that the event, such as a window event, is still its own to handle.
            return false;
    }
}

void SdlInput::openNewControllers(std::vector<InputEvent>& out) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        auto it = devices_.find(SDL_JoystickGetDeviceInstanceID(index));
        // Requires an open joystick side, so a device not yet announced waits for its own added
        // event. Should SDL also announce the controller, openSide finds it open and no second
        // connect is reported.
        if (it != devices_.end() && it->second.joystick && !it->second.controller) openController(index, out);
    }
}

void SdlInput::closeAll(std::vector<InputEvent>& out) {
    // closeSide nulls handles but erases nothing, which keeps this loop valid; closeDevice would
    // remove entries during it. The gamepad side is reported gone before the joystick side.
    for (auto& [instance, device] : devices_) {
        closeSide(device, true, out);
        closeSide(device, false, out);
    }
    devices_.clear();
    touches_.clear();
}

}  // namespace platform
