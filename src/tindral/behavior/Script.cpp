/*
 * Gives a script its access by name to fields and methods and its link to the owning behaviour.
 * The constructors of generated scripts call defaultInit to fill nameMap; toInternalName reads
 * that map, and its result can go to getFieldByName or setFieldByName, which search the class of
 * the actual object.
 */
#include "tindral/behavior/Script.h"

#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::behavior {

// The same list declares the statics in the header, defines them here and resets them in
// resetStatics, so a new static is entered there once.
#define DEFINE(type, name, start, ...) type Script::name = start;
TINDRAL_SCRIPT_STATICS(DEFINE)
#undef DEFINE

void Script::resetStatics() {
    TINDRAL_SCRIPT_STATICS(RT_STATIC_RESET)
}

Script::Script()
    : propertyChangeListeners(std::make_shared<ListenerLists>()),
      equalityPairs(std::make_shared<EqualityPairs>()),
      nameMap(std::make_shared<NameMap>()),
      attributeTweens(std::make_shared<AttributeTweens>()) {}

bool Script::enabled() const {
    auto behavior = wrapper.lock();
    return behavior && behavior->enabled;
}

std::string Script::toInternalName(const std::string& name) const {
    if (nameMap) {
        if (const std::string* field = nameMap->find(name)) return *field;
    }
    return name;
}

void Script::disableThisBehavior() {
    auto behavior = wrapper.lock();
    if (behavior && engine && engine->behaviors) engine->behaviors->disableBehavior(behavior->name);
}

rt::Dynamic Script::getFieldByName(const std::string& name) {
    return getClass()->getField(*this, name);
}

void Script::setFieldByName(const std::string& name, const rt::Dynamic& value) {
    if (!getClass()->setField(*this, name, value)) throw rt::TextError("Invalid field:" + name);
}

std::vector<std::string> Script::listFields() const {
    return getClass()->listFields();
}

void Script::defaultInit(const ScriptAttributes& attributes) {
    for (const ScriptAttribute& a : attributes) {
        // The entry is made even without a default, so the owner attribute's name is translated
        // too.
        nameMap->set(a.name, a.field);
        if (a.setDefault) a.setDefault(*this);
    }
}

}  // namespace tindral::behavior
