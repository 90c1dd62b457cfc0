/*
 * Connects scripts with the scene's behaviours and offers tests and conversions for dynamic
 * values. Messages and attributes go through the engine's own methods, whereas questions about a
 * behaviour's presence and its on or off state go straight to the engine's behaviour manager,
 * which may be absent. The value helpers at the end keep no state and depend only on their
 * arguments.
 */
#include "tindral/behavior/api/ScriptSceneValues.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"

namespace tindral::behavior::api {

rt::Dynamic ScriptSceneValues::sayToScene(const std::string& behaviorName, const std::string& msg,
                                          const std::shared_ptr<rt::DynamicArray>& args) {
    return game().say(behaviorName, msg, args);
}

rt::Dynamic ScriptSceneValues::shoutToScene(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args) {
    return game().shout(msg, args);
}

rt::Dynamic ScriptSceneValues::getValueForScene(const std::string& behaviorName, const std::string& attributeName) {
    return game().getValue(behaviorName, attributeName);
}

void ScriptSceneValues::setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                                         const rt::Dynamic& value) {
    game().setValue(behaviorName, attributeName, value);
}

bool ScriptSceneValues::sceneHasBehavior(const std::string& behaviorName) {
    // Without a manager the scene counts as having no behaviours, so the answer is false.
    return game().behaviors && game().behaviors->hasBehavior(behaviorName);
}

void ScriptSceneValues::enableBehaviorForScene(const std::string& behaviorName) {
    // Without a manager the request is dropped and not remembered for later.
    if (game().behaviors) game().behaviors->enableBehavior(behaviorName);
}

void ScriptSceneValues::disableBehaviorForScene(const std::string& behaviorName) {
    if (game().behaviors) game().behaviors->disableBehavior(behaviorName);
}

bool ScriptSceneValues::isBehaviorEnabledForScene(const std::string& behaviorName) {
    // An absent manager reads as not enabled; the test also keeps the null pointer from being
    // followed.
    return game().behaviors && game().behaviors->isBehaviorEnabled(behaviorName);
}

bool ScriptSceneValues::sameAs(const rt::Dynamic& a, const rt::Dynamic& b) {
    return a == b;
}

bool ScriptSceneValues::sameAsAny(const rt::Dynamic& o, const rt::Dynamic& a, const rt::Dynamic& b) {
    // Uses the same equality as sameAs, so an o of 1 matches when either candidate is 1.0.
    return o == a || o == b;
}

bool ScriptSceneValues::asBoolean(const rt::Dynamic& o) {
    return o == rt::Dynamic(true) || o.toString() == "true";
}

rt::Float ScriptSceneValues::asNumber(const rt::Dynamic& o) {
    // These kinds convert directly, without a detour through text.
    if (o.isNull() || o.isBool() || o.isNumber()) return o.toFloat();
    // A text is read in place: "12px" gives 12, "px" gives NaN.
    if (const std::string* text = o.stringPtr()) return rt::parseFloat(*text);
    return rt::parseFloat(o.toString());
}

bool ScriptSceneValues::hasValue(const rt::Dynamic& o) {
    // This must come first: false and 0 are values in their own right and count as present, unlike
    // an empty text.
    if (isPrimitive(o)) return true;
    if (const std::string* text = o.stringPtr()) return !text->empty();
    return !o.isNull();
}

bool ScriptSceneValues::isPrimitive(const rt::Dynamic& o) {
    // A text such as "5" is not primitive, even though asNumber can read it.
    return o.isBool() || o.isNumber();
}

rt::Dynamic ScriptSceneValues::getDefaultValue(const rt::Dynamic& o) {
    if (o.isBool()) return false;
    // Float and Int are answered separately so that the default keeps the number type of the
    // argument.
    if (o.isFloat()) return rt::Float(0);
    if (o.isInt()) return rt::Int(0);
    if (o.isString()) return std::string();
    // An empty Dynamic is null; arrays, objects and null itself end up here.
    return {};
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptSceneValues)
    RT_STATIC_METHOD(sayToScene);
    RT_STATIC_METHOD(shoutToScene);
    RT_STATIC_METHOD(getValueForScene);
    RT_STATIC_METHOD(setValueForScene);
    RT_STATIC_METHOD(sceneHasBehavior);
    RT_STATIC_METHOD(enableBehaviorForScene);
    RT_STATIC_METHOD(disableBehaviorForScene);
    RT_STATIC_METHOD(isBehaviorEnabledForScene);
    RT_STATIC_METHOD(sameAs);
    RT_STATIC_METHOD(sameAsAny);
    RT_STATIC_METHOD(asBoolean);
    RT_STATIC_METHOD(asNumber);
    RT_STATIC_METHOD(hasValue);
    RT_STATIC_METHOD(isPrimitive);
    RT_STATIC_METHOD(getDefaultValue);
TINDRAL_SCRIPT_AREA_END()
