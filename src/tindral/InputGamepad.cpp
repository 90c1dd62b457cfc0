// Input's gamepads: device states, the inputs' ids, their mapping to controls and the saved mapping.
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Joystick.h"
#include "platform/input/JoystickHatPosition.h"
#include "runtime/MapBase.h"
#include "runtime/Record.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/utils/Utils.h"

namespace tindral {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/Input", "com.tindral.Input"};

// std::to_string would print six decimals, 0.5 as 0.500000; this uses the runtime's own number
// text.
std::string num(rt::Float v) {
    return rt::Dynamic(v).toString();
}

// What one device's view subscribed, so that its disconnect (or a reset) ends exactly that.
struct DeviceView {
    // Shared with the signal callbacks, and compared by identity in endView to tell this view's
    // state from a newer one.
    std::shared_ptr<JoystickState> state;
    // The device whose signals the subscriptions are on, kept while they are.
    std::shared_ptr<void> device;
    // Each entry removes one subscription. It refers to a signal inside the device, so it must run
    // while device is still held.
    std::vector<std::function<void()>> unsubscribe;
    bool mapped = false;
};

// Keyed by device id, with one view for each: a device is read through its raw or its mapped side,
// not both at once.
std::map<rt::Int, DeviceView>& views() {
    static std::map<rt::Int, DeviceView> all;
    return all;
}

// An id of 0 means not subscribed; unsubscribeGamepads tests for it and puts both back to 0.
struct ConnectSubscriptions {
    platform::Signal<std::shared_ptr<platform::Joystick>>::Id joystick = 0;
    platform::Signal<std::shared_ptr<platform::Gamepad>>::Id gamepad = 0;
} connects;

// The closure keeps a reference to the signal, not a copy, so the view's device must hold the
// signal's owner.
template <class Sig, class F>
void subscribe(DeviceView& view, Sig& signal, F f) {
    auto id = signal.add(std::move(f));
    view.unsubscribe.push_back([&signal, id] { signal.remove(id); });
}

// The front part of an input's id. With several gamepads enabled, device 2 gives "2, " and its
// button 3 becomes "2, 3"; otherwise it is empty and pads share their ids. Ids in _joyControlMap
// must be built the same way, or no event finds its control.
std::string prefixOf(const JoystickState& state) {
    return Input::multipleGamepadsEnabled ? std::to_string(state.id) + ", " : std::string();
}

// The device's view ends: its state leaves _joyState, every input it held is let go (so no control stays down
// for a pad that is gone), and its subscriptions end. The mapping stays for the next pad.
void endView(rt::Int id, bool unsubscribeNow = true) {
    auto it = views().find(id);
    if (it == views().end()) return;
    // Moved out and erased before any release runs, so a listener that leads back here for the
    // same id finds nothing. The local copy keeps the state and the device alive to the end of the
    // function.
    DeviceView view = std::move(it->second);
    views().erase(it);
    if (unsubscribeNow)
        for (auto& off : view.unsubscribe) off();
    auto& state = *view.state;
    // Taken out before the releases below, so heldPressure no longer counts this pad: a control
    // stays down only if a key or another pad holds it. The identity test spares a state stored
    // later under the same id.
    if (Input::_joyState->get(id) == view.state) Input::_joyState->remove(id);
    const std::string prefix = prefixOf(state);
    for (rt::Int axis = 0; axis < state.axisState->length(); ++axis) {
        rt::Int side = state.axisState->get(axis);
        if (side == 0) continue;
        state.axisState->set(axis, 0);
        // Builds the same id that onJoyAxisMove pressed: side -1 on axis 1 gives "-axis 1" after
        // the prefix.
        Input::joyRelease(prefix + (side < 0 ? "-axis " : "+axis ") + std::to_string(axis));
    }
    // The old directions are read before the hat is centred. A diagonal has both parts non-zero
    // and lets two inputs go.
    rt::Int hx = state.hatState->get(0), hy = state.hatState->get(1);
    state.hatState = rt::Array<rt::Int>::of({0, 0});
    if (hx != 0) Input::joyRelease(prefix + (hx < 0 ? "left hat" : "right hat"));
    if (hy != 0) Input::joyRelease(prefix + (hy < 0 ? "up hat" : "down hat"));
    for (rt::Int b = 0; b < state.buttonState->length(); ++b) {
        if (!state.buttonState->get(b)) continue;
        state.buttonState->set(b, false);
        Input::joyRelease(prefix + std::to_string(b));
    }
    state.dpad = 0;
}

// The controller layout's d-pad buttons and the hat direction each stands for.
rt::Int dpadBit(platform::GamepadButton b) {
    using platform::GamepadButton;
    using platform::JoystickHatPosition;
    // 0 stands for a button that is not part of the d-pad; the caller relies on it to treat the
    // rest as ordinary buttons.
    switch (b) {
        case GamepadButton::DPAD_UP:
            return JoystickHatPosition::UP;
        case GamepadButton::DPAD_DOWN:
            return JoystickHatPosition::DOWN;
        case GamepadButton::DPAD_LEFT:
            return JoystickHatPosition::LEFT;
        case GamepadButton::DPAD_RIGHT:
            return JoystickHatPosition::RIGHT;
        default:
            return 0;
    }
}

}  // namespace

void Input::subscribeGamepads() {
    // Makes a repeated call harmless: the old subscriptions end before new ones are added.
    unsubscribeGamepads();
    connects.joystick =
        platform::Joystick::onConnect.add([](std::shared_ptr<platform::Joystick> j) { onJoystickConnected(j); });
    connects.gamepad =
        platform::Gamepad::onConnect.add([](std::shared_ptr<platform::Gamepad> g) { onGamepadConnected(g); });
    // Devices connected before the subscription are passed to the same handlers by hand. The raw
    // loop skips those that also have a mapped side, and the second loop picks them up.
    for (const auto& [id, joystick] : platform::Joystick::devices()) onJoystickConnected(joystick);
    for (const auto& [id, gamepad] : platform::Gamepad::devices()) onGamepadConnected(gamepad);
}

// Unlike endView this lets no input go and calls no listeners: it ends the subscriptions and drops
// the views, while _joyState keeps its entries.
void Input::unsubscribeGamepads() {
    if (connects.joystick) platform::Joystick::onConnect.remove(connects.joystick);
    if (connects.gamepad) platform::Gamepad::onConnect.remove(connects.gamepad);
    connects = {};
    // The closures run before the views are cleared, because the views keep the signals' devices
    // alive.
    for (auto& [id, view] : views())
        for (auto& off : view.unsubscribe) off();
    views().clear();
}

void Input::onJoystickConnected(const std::shared_ptr<platform::Joystick>& joystick) {
    if (!joystick) return;
    const rt::Int id = joystick->id();
    // A pad the controller database maps is read through its mapped side.
    if (platform::Gamepad::devices().count(id)) return;
    // A device that connects again under the same id must not be heard twice, so its earlier view
    // ends first.
    endView(id);
    rt::trace(HERE.at(0, "onJoystickConnected"), "Connected Joystick: " + joystick->name());
    auto state = std::make_shared<JoystickState>(joystick, id, joystick->numAxes());
    _joyState->set(id, state);
    DeviceView& view = views()[id];
    view.state = state;
    // Set before the subscriptions below, which refer to signals inside the joystick.
    view.device = joystick;
    // Copied for the disconnect message. A callback that captured the joystick itself would make
    // the device hold itself alive for as long as it is subscribed.
    std::string name = joystick->name();
    subscribe(view, joystick->onAxisMove, [state](std::int32_t axis, double value) {
        rt::trace(HERE.at(0, "onJoystickConnected"), "onAxisMove " + std::to_string(axis) + " " + num(value));
        onJoyAxisMove(state, axis, value);
    });
    subscribe(view, joystick->onButtonDown, [state](std::int32_t b) {
        rt::trace(HERE.at(0, "onJoystickConnected"), "onButtonDown " + std::to_string(b));
        onJoyButtonDown(state, b);
    });
    subscribe(view, joystick->onButtonUp, [state](std::int32_t b) {
        rt::trace(HERE.at(0, "onJoystickConnected"), "onButtonUp " + std::to_string(b));
        onJoyButtonUp(state, b);
    });
    subscribe(view, joystick->onHatMove, [state](std::int32_t hat, platform::JoystickHatPosition p) {
        rt::trace(HERE.at(0, "onJoystickConnected"),
                  "onHatMove " + std::to_string(hat) + " " + std::to_string(p.value()));
        onJoyHatMove(state, hat, p.value());
    });
    // Trackball moves are traced and drive no control.
    subscribe(view, joystick->onTrackballMove, [](std::int32_t ball, double x, double y) {
        rt::trace(HERE.at(0, "onJoystickConnected"),
                  "onTrackballMove " + std::to_string(ball) + " " + num(x) + " " + num(y));
    });
    subscribe(view, joystick->onDisconnect, [id, name] {
        rt::trace(HERE.at(0, "onJoystickConnected"), "Disconnected Joystick: " + name);
        // endView removes this very callback while it is being called, so nothing captured may be
        // used after this line.
        endView(id);
    });
}

void Input::onGamepadConnected(const std::shared_ptr<platform::Gamepad>& gamepad) {
    if (!gamepad) return;
    const rt::Int id = gamepad->id();
    // The raw side of the same device stops driving controls: its held inputs are let go first.
    endView(id);
    rt::trace(HERE.at(0, "onJoystickConnected"), "Connected Joystick: " + gamepad->name());
    // The raw joystick may not be listed; the state is then built with a null one.
    auto raw = platform::Joystick::devices().find(id);
    auto state = std::make_shared<JoystickState>(raw == platform::Joystick::devices().end() ? nullptr : raw->second, id,
                                                 static_cast<rt::Int>(platform::GamepadAxis::TRIGGER_RIGHT) + 1);
    // From here heldPressure reads the mapped state, whose axes and buttons are numbered by the
    // pad layout and not by the raw device.
    _joyState->set(id, state);
    DeviceView& view = views()[id];
    view.state = state;
    view.mapped = true;
    view.device = gamepad;
    std::string name = gamepad->name();
    subscribe(view, gamepad->onAxisMove, [state](platform::GamepadAxis axis, double value) {
        rt::trace(HERE.at(0, "onJoystickConnected"),
                  "onAxisMove " + std::to_string(static_cast<int>(axis)) + " " + num(value));
        onJoyAxisMove(state, static_cast<rt::Int>(axis), value);
    });
    // D-pad buttons become hat moves, and the rest go on under their enum value as the button
    // number. A held d-pad button is a bit in state->dpad: up and then right gives UP | RIGHT,
    // reported as a diagonal, and letting go of up leaves RIGHT.
    auto button = [state](platform::GamepadButton b, bool down) {
        if (rt::Int bit = dpadBit(b)) {
            state->dpad = down ? (state->dpad | bit) : (state->dpad & ~bit);
            rt::trace(HERE.at(0, "onJoystickConnected"), "onHatMove 0 " + std::to_string(state->dpad));
            // Passes the whole position rather than the one button, since onJoyHatMove works out
            // the changes from the full direction.
            onJoyHatMove(state, 0, state->dpad);
            return;
        }
        const auto index = static_cast<rt::Int>(b);
        rt::trace(HERE.at(0, "onJoystickConnected"), (down ? "onButtonDown " : "onButtonUp ") + std::to_string(index));
        down ? onJoyButtonDown(state, index) : onJoyButtonUp(state, index);
    };
    subscribe(view, gamepad->onButtonDown, [button](platform::GamepadButton b) { button(b, true); });
    subscribe(view, gamepad->onButtonUp, [button](platform::GamepadButton b) { button(b, false); });
    subscribe(view, gamepad->onDisconnect, [id, name] {
        rt::trace(HERE.at(0, "onJoystickConnected"), "Disconnected Joystick: " + name);
        endView(id);
    });
}

// Turns an analog value into a side, -1, 0 or 1, and presses or releases when the side changes.
// With a threshold of 0.12, values of 0.12 and 0.05 are 0, 0.3 is 1 and -0.5 is -1.
void Input::onJoyAxisMove(const std::shared_ptr<JoystickState>& state, rt::Int axis, rt::Float value) {
    if (!state) return;
    const std::string prefix = prefixOf(*state);
    const rt::Float s = _joySensitivity;
    const rt::Int now = value < -s ? -1 : value > s ? 1 : 0;
    const rt::Int old = state->axisState->get(axis);
    // The new state is stored before the ids are let go and pressed, so that a release reads the axis as
    // it is now when it asks whether another input still holds the control.
    state->axisState->set(axis, now);
    // Kept with its sign; heldPressure takes the absolute value when it reads it.
    state->axisPressure->set(axis, value);
    const std::string minus = prefix + "-axis " + std::to_string(axis);
    const std::string plus = prefix + "+axis " + std::to_string(axis);
    if (now != old) {
        // Releases come before presses, so a stick thrown from -1 to 1 between two events lets the
        // minus input go before the plus input is pressed.
        if (old == -1) joyRelease(minus);
        if (old == 1) joyRelease(plus);
        if (now == -1) joyPress(minus, std::abs(value));
        if (now == 1) joyPress(plus, std::abs(value));
    } else if (now != 0) {
        // Still on the same side: the pressure follows the stick, with no new press and no
        // listener call.
        if (auto control = _joyControlMap->get(now < 0 ? minus : plus)) control->pressure = std::abs(value);
    }
}

void Input::onJoyButtonDown(const std::shared_ptr<JoystickState>& state, rt::Int button) {
    if (!state) return;
    state->buttonState->set(button, true);
    // A button has no travel to measure, so it presses at full pressure.
    joyPress(prefixOf(*state) + std::to_string(button), 1.0);
}

void Input::onJoyButtonUp(const std::shared_ptr<JoystickState>& state, rt::Int button) {
    if (!state) return;
    // Cleared before joyRelease, or heldPressure would find this button still held and keep the
    // control down.
    state->buttonState->set(button, false);
    joyRelease(prefixOf(*state) + std::to_string(button));
}

// The hat number is not used: each position lands in the one x and y pair of the state.
void Input::onJoyHatMove(const std::shared_ptr<JoystickState>& state, rt::Int, rt::Int position) {
    if (!state) return;
    const platform::JoystickHatPosition p(position);
    const std::string prefix = prefixOf(*state);
    const rt::Int oldX = state->hatState->get(0), oldY = state->hatState->get(1);
    // x is -1 for left and 1 for right, y is -1 for up and 1 for down, so up and right together
    // give (1, -1). If both opposite bits are set, left and up win.
    const rt::Int newX = p.left() ? -1 : p.right() ? 1 : 0;
    const rt::Int newY = p.up() ? -1 : p.down() ? 1 : 0;
    // Stored before the releases, which ask heldPressure whether the hat still holds the control.
    state->hatState = rt::Array<rt::Int>::of({newX, newY});
    // The two parts are compared separately: going from up to up-right presses "right hat" and
    // leaves "up hat" held without a new press.
    if (newX != oldX) {
        if (oldX == -1) joyRelease(prefix + "left hat");
        if (oldX == 1) joyRelease(prefix + "right hat");
        if (newX == -1) joyPress(prefix + "left hat", 1.0);
        if (newX == 1) joyPress(prefix + "right hat", 1.0);
    }
    if (newY != oldY) {
        if (oldY == -1) joyRelease(prefix + "up hat");
        if (oldY == 1) joyRelease(prefix + "down hat");
        if (newY == -1) joyPress(prefix + "up hat", 1.0);
        if (newY == 1) joyPress(prefix + "down hat", 1.0);
    }
}

// The listeners hear the id even if no control is mapped to it, since controlPressed returns on
// null. They run after the control has changed.
void Input::joyPress(const std::string& id, rt::Float pressure) {
    controlPressed(_joyControlMap->get(id), pressure);
    if (Engine::engine) Engine::invokeListeners2(Engine::engine->whenAnyGamepadPressedListeners, id);
}

void Input::joyRelease(const std::string& id) {
    // Goes through inputReleased rather than controlReleased, so that another held key or pad
    // input can keep the control down.
    inputReleased(_joyControlMap->get(id));
    if (Engine::engine) Engine::invokeListeners2(Engine::engine->whenAnyGamepadReleasedListeners, id);
}

namespace {

// Brings an id to the form prefixOf gives in the current mode. With a single pad, "1, 3" becomes
// "3" (the 2 skips the comma and the space); with several, the device part stays.
std::string withoutDevice(const std::string& id) {
    if (Input::multipleGamepadsEnabled) return id;
    std::size_t at = id.find(", ");
    return at == std::string::npos ? id : id.substr(at + 2);
}

}  // namespace

void Input::mapJoystickButton(const std::string& rawId, const std::string& controlName) {
    const std::string id = withoutDevice(rawId);
    auto button = JoystickButton::fromID(id);
    // Same order as mapKey: the input leaves its old control before the new one gets it, and both
    // are recomputed, so an input held during the change moves its hold along.
    if (auto previous = _joyControlMap->get(id)) {
        previous->buttons->remove(button);
        controlStateUpdated(previous);
    }
    // A control with an unknown name is created here, while loadJoystickConfig skips such a name.
    auto control = controlNamed(controlName);
    control->buttons->push(button);
    controlStateUpdated(control);
    _joyControlMap->set(id, control);
}

void Input::unmapJoystickButton(const std::string& rawId) {
    const std::string id = withoutDevice(rawId);
    auto button = JoystickButton::fromID(id);
    if (auto previous = _joyControlMap->get(id)) {
        previous->buttons->remove(button);
        // Recomputed after the removal, so a control that this input alone was holding is
        // released.
        controlStateUpdated(previous);
    }
    _joyControlMap->remove(id);
}

// Stores ids with control names rather than the controls themselves, so a later load can attach
// them to whatever control has the name then. The field names and the "_jc-" prefix must match
// loadJoystickConfig.
void Input::saveJoystickConfig(const std::string& name) {
    auto ids = std::make_shared<rt::StringMap<rt::Dynamic>>();
    for (const auto& [id, control] : *_joyControlMap)
        if (control) ids->set(id, rt::Dynamic(control->name));
    auto data = std::make_shared<rt::StringMap<rt::Dynamic>>();
    data->set("_joyControlMap", rt::Dynamic(ids));
    data->set("_joySensitivity", rt::Dynamic(_joySensitivity));
    utils::Utils::saveMap(data, "_jc-" + name, rt::Function());
}

void Input::loadJoystickConfig(const std::string& name) {
    // Cleared before the load is asked for: if the data turns out to be empty, no gamepad mapping
    // is left and the threshold is back at 0.12.
    clearJoystickConfig();
    auto data = std::make_shared<rt::StringMap<rt::Dynamic>>();
    // The callback holds data by shared_ptr, so the map outlives this function if the answer comes
    // later. Its bool is ignored; an empty map is what counts as nothing loaded.
    utils::Utils::loadMap(data, "_jc-" + name, rt::Function::fromLambda([data](bool) {
                              if (data->count() == 0) return;
                              rt::Dynamic ids = data->get("_joyControlMap");
                              std::vector<std::pair<std::string, rt::Dynamic>> entries;
                              // The saved mapping may come back as a map or as a record; both are
                              // flattened into one list of pairs. A value of another type gives no
                              // entries.
                              if (auto map = ids.as<rt::MapBase>()) {
                                  for (const auto& key : map->keysDynamic())
                                      entries.emplace_back(key.toString(), map->getDynamic(key));
                              } else if (auto record = ids.as<rt::Record>()) {
                                  for (const auto& [key, value] : record->fields()) entries.emplace_back(key, value);
                              }
                              for (const auto& [rawId, controlName] : entries) {
                                  // A saved name that no control has is skipped: the data may be old or edited.
                                  auto control =
                                      controlName.stringPtr() ? _controlMap->get(*controlName.stringPtr()) : nullptr;
                                  if (!control) continue;
                                  // Ids saved with a device part are stripped when a single pad is
                                  // in use, so they still match the ids the events build.
                                  const std::string id = withoutDevice(rawId);
                                  _joyControlMap->set(id, control);
                                  // The map routes events to the control, while this list lets
                                  // heldPressure ask whether the input is held; both must be
                                  // filled.
                                  control->buttons->push(JoystickButton::fromID(id));
                              }
                              // A threshold of 0 would let every twitch of a resting stick press its
                              // control: a saved mapping without a usable threshold keeps the default.
                              rt::Dynamic sensitivity = data->get("_joySensitivity");
                              if (sensitivity.isNumber()) _joySensitivity = sensitivity.toFloat();
                          }));
}

// Empties both sides of the mapping together, the controls' button lists and the id map. Keys and
// the controls themselves stay.
void Input::clearJoystickConfig() {
    for (const auto& [name, control] : *_controlMap)
        if (control) control->buttons = std::make_shared<rt::Array<std::shared_ptr<JoystickButton>>>();
    _joyControlMap = std::make_shared<ControlMap>();
    _joySensitivity = 0.12;
}

}  // namespace tindral
