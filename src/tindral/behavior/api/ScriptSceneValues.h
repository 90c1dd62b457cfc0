#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations that reach the scene's behaviours by name (their attributes, messages, and switching them
// on and off), and small helpers on dynamic values. Static members of Script.
struct ScriptSceneValues {
    // ---- the scene's behaviours, through the engine
    // The method named msg of that behaviour's script, called with args; its result, else null. A script without
    // the method gets forwardMessage(msg) instead.
    static rt::Dynamic sayToScene(const std::string& behaviorName, const std::string& msg,
                                  const std::shared_ptr<rt::DynamicArray>& args = nullptr);
    // The same on every enabled scene behaviour; the result of the last one whose method ran.
    static rt::Dynamic shoutToScene(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args = nullptr);
    // Unknown behaviours are traced; the read gives null and the write changes nothing.
    static rt::Dynamic getValueForScene(const std::string& behaviorName, const std::string& attributeName);
    static void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                                 const rt::Dynamic& value);
    static bool sceneHasBehavior(const std::string& behaviorName);
    // The first time, runs the script's init.
    static void enableBehaviorForScene(const std::string& behaviorName);
    static void disableBehaviorForScene(const std::string& behaviorName);
    static bool isBehaviorEnabledForScene(const std::string& behaviorName);

    // ---- dynamic values
    // null equals only null; numbers by value (1 equals 1.0); texts by content; anything else by identity.
    static bool sameAs(const rt::Dynamic& a, const rt::Dynamic& b);
    static bool sameAsAny(const rt::Dynamic& o, const rt::Dynamic& a, const rt::Dynamic& b);
    // The Bool true, or whatever reads "true" as text (lower case only).
    static bool asBoolean(const rt::Dynamic& o);
    // null 0, a Bool 1 or 0, a number itself; anything else by its text's leading decimal number, NaN without one.
    static rt::Float asNumber(const rt::Dynamic& o);
    // Any Bool or number; a text that is not empty; anything else that is not null.
    static bool hasValue(const rt::Dynamic& o);
    static bool isPrimitive(const rt::Dynamic& o);
    // false, 0, "" for a Bool, a number, a text; null for anything else.
    static rt::Dynamic getDefaultValue(const rt::Dynamic& o);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
