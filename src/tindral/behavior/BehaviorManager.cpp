/*
 * Keeps an owner's behaviours twice, in an array for attach order and in a map for lookup by name,
 * and passes control and messages to their scripts. add fills both and initScripts then creates
 * the scripts; until that is done attribute access only warns and messages pass the behaviour by.
 * Enabling and disabling set a flag on the behaviour that call and call2 test, while attribute
 * access ignores it. destroy ends the scripts and drops both containers.
 */
#include "tindral/behavior/BehaviorManager.h"

#include <span>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/Script.h"

namespace tindral::behavior {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/behavior/BehaviorManager", "com.tindral.behavior.BehaviorManager"};
}

BehaviorManager::BehaviorManager()
    : behaviors(std::make_shared<Behaviors>()), cache(std::make_shared<rt::StringMap<std::shared_ptr<Behavior>>>()) {}

std::shared_ptr<Behavior> BehaviorManager::find(const std::string& name) const {
    return cache ? cache->get(name) : nullptr;
}

void BehaviorManager::add(const std::shared_ptr<Behavior>& b) {
    // A destroyed manager takes nothing more: its owner has ended.
    if (!cache || !behaviors || !b) return;
    // With two behaviours of one name the map keeps the second and the array both: call reaches
    // both, while call2, enabling and attribute access reach the second only.
    cache->set(b->name, b);
    behaviors->push(b);
}

void BehaviorManager::initScripts() {
    if (!behaviors) return;
    // The local pointer keeps the array alive when an init destroys the manager, and n is read
    // once, so a behaviour added by an init is not started by this loop.
    auto list = behaviors;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        if (auto b = list->get(i)) b->initScript(!b->enabled);
    }
}

bool BehaviorManager::hasBehavior(const std::string& name) {
    return cache && cache->exists(name);
}

bool BehaviorManager::isBehaviorEnabled(const std::string& name) {
    auto b = find(name);
    return b && b->enabled;
}

void BehaviorManager::enableBehavior(const std::string& name) {
    auto b = find(name);
    if (!b) return;
    if (b->script && !b->script->scriptInit) {
        try {
            b->script->init();
            b->script->scriptInit = true;
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(0, "enableBehavior"), "Error in when created for behavior: " + b->name);
            rt::trace(HERE.at(0, "enableBehavior"), e.text);
        }
    }
    b->enabled = true;
}

void BehaviorManager::disableBehavior(const std::string& name) {
    if (auto b = find(name)) b->enabled = false;
}

rt::Dynamic BehaviorManager::getAttribute(const std::string& behaviorName, const std::string& attributeName) {
    auto b = find(behaviorName);
    if (!b || !b->script) {
        rt::trace(HERE.at(0, "getAttribute"), "Warning: Behavior does not exist - " + behaviorName);
        return {};
    }
    return b->script->getFieldByName(b->script->toInternalName(attributeName));
}

void BehaviorManager::setAttribute(const std::string& behaviorName, const std::string& attributeName,
                                   const rt::Dynamic& value) {
    auto b = find(behaviorName);
    if (!b || !b->script) {
        rt::trace(HERE.at(0, "setAttribute"), "Warning: Behavior does not exist - " + behaviorName);
        return;
    }
    // An unknown field throws to the caller before propertyChanged runs, so listeners hear only of
    // writes that took place.
    b->script->setFieldByName(attributeName, value);
    b->script->propertyChanged(attributeName, value);
}

rt::Dynamic BehaviorManager::deliver(Behavior& b, const std::string& methodName, const Args& args, bool& ran) {
    ran = false;
    // The method may make the behaviour replace its script; this copy keeps the old one alive
    // until the message is done.
    std::shared_ptr<Script> script = b.script;
    try {
        rt::Dynamic member = script->getFieldByName(methodName);
        // A field that exists but holds null counts as a missing method too.
        if (member.isNull()) {
            script->forwardMessage(methodName);
            return {};
        }
        std::span<const rt::Dynamic> list;
        if (args) list = std::span<const rt::Dynamic>(args->items().data(), args->items().size());
        rt::Dynamic result = member.function().call(list);
        // Set after the call returns, so a method that throws leaves ran false and call keeps the
        // earlier result.
        ran = true;
        return result;
    } catch (const rt::TextError& e) {
        // The message is answered by forwardMessage; the error is traced so that it does not vanish (nothing is
        // traced in release mode).
        rt::trace(HERE.at(0, "call"), e.text);
        script->forwardMessage(methodName);
        return {};
    }
}

rt::Dynamic BehaviorManager::call(const std::string& methodName, const Args& args) {
    if (!cache || !behaviors) return {};
    auto list = behaviors;
    rt::Dynamic result;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto b = list->get(i);
        // Tested at each turn, so a behaviour disabled by an earlier script during this message is
        // skipped.
        if (!b || !b->enabled || !b->script) continue;
        bool ran = false;
        rt::Dynamic r = deliver(*b, methodName, args, ran);
        // If the first script returns 5, the second has no such method and the third returns null,
        // result goes 5, 5, null: a null from a method that ran replaces the 5.
        if (ran) result = r;
    }
    return result;
}

rt::Dynamic BehaviorManager::call2(const std::string& behaviorName, const std::string& methodName,
                                   const Args& args) {
    auto b = find(behaviorName);
    if (!b || !b->enabled || !b->script) return {};
    bool ran = false;
    return deliver(*b, methodName, args, ran);
}

void BehaviorManager::destroy() {
    // The scripts must be ended first, since disposeScripts finds them through behaviors; the
    // destructor later finds that null and does nothing.
    disposeScripts();
    behaviors = nullptr;
    cache = nullptr;
}

BehaviorManager::~BehaviorManager() {
    // A manager dropped without destroy (a reused actor given a fresh one) ends its scripts all the same.
    disposeScripts();
}

void BehaviorManager::disposeScripts() {
    if (!behaviors) return;
    for (const auto& b : *behaviors) {
        if (b && b->script) b->script->dispose();
    }
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::BehaviorManager)
    RT_FIELD(behaviors);
    RT_FIELD(cache);
    RT_METHOD(add);
    RT_METHOD(initScripts);
    RT_METHOD(hasBehavior);
    RT_METHOD(isBehaviorEnabled);
    RT_METHOD(enableBehavior);
    RT_METHOD(disableBehavior);
    RT_METHOD(getAttribute);
    RT_METHOD(setAttribute);
    RT_METHOD(call);
    RT_METHOD(call2);
    RT_METHOD(destroy);
RT_CLASS_END()
