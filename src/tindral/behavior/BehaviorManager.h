#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tindral::behavior {

class Behavior;

// The ordered, name-indexed set of behaviours of an actor or of the scene, and messages to their scripts by
// method name. After destroy both containers are null and every operation acts as on an empty manager.
class BehaviorManager : public rt::Object {
public:
    RT_CLASS()

    using Behaviors = rt::Array<std::shared_ptr<Behavior>>;
    using Args = std::shared_ptr<rt::DynamicArray>;

    BehaviorManager();
    ~BehaviorManager() override;

    std::shared_ptr<Behaviors> behaviors;
    // Behaviour name to behaviour; of two with one name, the one added last.
    std::shared_ptr<rt::StringMap<std::shared_ptr<Behavior>>> cache;

    void add(const std::shared_ptr<Behavior>& b);
    // Starts every behaviour's script in attach order; a disabled one gets its script and attributes, no init.
    void initScripts();
    bool hasBehavior(const std::string& name);
    bool isBehaviorEnabled(const std::string& name);
    // Runs a pending init once, then enables the behaviour (also when that init failed).
    void enableBehavior(const std::string& name);
    void disableBehavior(const std::string& name);
    // The field of that name (or its attribute name) of the behaviour's script.
    rt::Dynamic getAttribute(const std::string& behaviorName, const std::string& attributeName);
    // Writes the field named exactly so, then reports the change to the script's property-change listeners.
    void setAttribute(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value);
    // The method on every enabled behaviour's script; the result of the last one that ran.
    rt::Dynamic call(const std::string& methodName, const Args& args);
    // The method on the script of the one named behaviour.
    rt::Dynamic call2(const std::string& behaviorName, const std::string& methodName, const Args& args);
    void destroy();

private:
    void disposeScripts();
    // Delivers one message; ran is set when the method was found and returned normally.
    static rt::Dynamic deliver(Behavior& b, const std::string& methodName, const Args& args, bool& ran);
    std::shared_ptr<Behavior> find(const std::string& name) const;
};

}  // namespace tindral::behavior
