/*
 * Edits the key bindings held by tindral::Input and keeps no state of its own. Replacing a
 * control's keys goes through Input::define and adding one through Input::mapKey; the forms taking
 * a key name check it against Key's name map first and change nothing when it is unknown.
 * getControlConfig writes the bindings out as texts, and applyControlConfig clears and remaps the
 * controls that such texts name.
 */
#include "CustomControls.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"
#include "tindral/Input.h"
#include "tindral/Key.h"

namespace {

constexpr rt::TracePlace HERE{"CustomControls", "CustomControls"};

using tindral::Input;
using tindral::Key;

// While the name map is null every name counts as unknown, so the callers stop before they ask for
// a key code.
bool knownKey(const std::string& keyName) {
    return Key::keyboardNameMap && Key::keyboardNameMap->exists(keyName);
}

// The leading decimal digits of a piece; 0 when it starts with none.
rt::Int leadingDigits(std::string_view piece) {
    // Wider than the result so that the step cannot overflow before it is capped: "37abc" gives
    // 37, "x5" gives 0, and "99999999999" stays at 2147483647.
    std::int64_t n = 0;
    for (char c : piece) {
        // The cast is required because isdigit is undefined for negative char values other than
        // EOF.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = std::min<std::int64_t>(n * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<rt::Int>(n);
}

}  // namespace

void CustomControls::setControl(const std::string& controlName, rt::Int keyCode) {
    rt::trace(HERE.at(0, "setControl"), "Set control " + controlName + " to key code " + std::to_string(keyCode) + ".");
    Input::define(controlName, rt::Array<rt::Int>::of({keyCode}));
}

void CustomControls::setControlByName(const std::string& controlName, const std::string& keyName) {
    rt::trace(HERE.at(0, "setControlByName"), "Set control " + controlName + " to key " + keyName + ".");
    // The request has already been traced, so an unknown name leaves two lines in the trace and
    // the old binding in place.
    if (!knownKey(keyName)) {
        rt::trace(HERE.at(0, "setControlByName"),
                  "Failed to set control " + controlName + " to unknown key " + keyName + ".");
        return;
    }
    Input::define(controlName, rt::Array<rt::Int>::of({Key::keyFromName(keyName)}));
}

void CustomControls::addKeyToControl(const std::string& controlName, rt::Int keyCode) {
    rt::trace(HERE.at(0, "addKeyToControl"),
              "Add key code " + std::to_string(keyCode) + " to control " + controlName + ".");
    Input::mapKey(keyCode, controlName);
}

void CustomControls::addKeyToControlByName(const std::string& controlName, const std::string& keyName) {
    rt::trace(HERE.at(0, "addKeyToControlByName"), "Add key " + keyName + " to control " + controlName + ".");
    if (!knownKey(keyName)) {
        rt::trace(HERE.at(0, "addKeyToControlByName"),
                  "Failed to add unknown key " + keyName + " to control " + controlName + ".");
        return;
    }
    Input::mapKey(Key::keyFromName(keyName), controlName);
}

std::shared_ptr<rt::Array<std::string>> CustomControls::getControlConfig() {
    auto out = std::make_shared<rt::Array<std::string>>();
    // The text uses the control's own name, not the map's key. A control without keys gives its
    // name and a bare ";", and a null entry is skipped.
    for (const auto& [name, control] : *Input::_controlMap) {
        if (!control) continue;
        std::string text = control->name + ";";
        for (rt::Int i = 0; i < control->keys->length(); ++i)
            text += (i ? "," : "") + std::to_string(control->keys->get(i));
        out->push(text);
        rt::trace(HERE.at(0, "getControlConfig"), text);
    }
    return out;
}

// Works entry by entry, each taking effect before the next is looked at. A null config changes
// nothing.
void CustomControls::applyControlConfig(const std::shared_ptr<rt::ArrayBase>& config) {
    if (!config) return;
    for (rt::Int i = 0; i < config->length(); ++i) {
        rt::Dynamic entry = config->getDynamic(i);
        if (!entry.isString()) throw rt::TextError{"Invalid Cast"};
        std::vector<std::string> parts = rt::text::split(*entry.stringPtr(), ";");
        const std::string name = parts.empty() ? std::string() : parts[0];
        // The old keys go first, so the text replaces the control's keys instead of adding to
        // them.
        Input::unmapControl(name);
        // A text without ";" is treated as having an empty key part.
        std::vector<std::string> pieces = rt::text::split(parts.size() > 1 ? parts[1] : std::string(), ",");
        for (const auto& piece : pieces) Input::mapKey(leadingDigits(piece), name);
        // Shows the pieces as written, not as parsed: "37abc" appears whole although 37 was
        // mapped.
        rt::trace(HERE.at(0, "applyControlConfig"),
                  "Set control " + name + " to keys [" + rt::text::join(pieces, ",") + "].");
    }
}

RT_CLASS_BEGIN(CustomControls)
    RT_STATIC_METHOD(setControl);
    RT_STATIC_METHOD(setControlByName);
    RT_STATIC_METHOD(addKeyToControl);
    RT_STATIC_METHOD(addKeyToControlByName);
    RT_STATIC_METHOD(getControlConfig);
    RT_STATIC_METHOD(applyControlConfig);
RT_CLASS_END()
