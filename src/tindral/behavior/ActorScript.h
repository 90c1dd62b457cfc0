#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tindral/behavior/Script.h"

namespace tindral::models {
class Actor;
}

namespace tindral::behavior {

// The base of the scripts of actor behaviours: the actor they belong to, and its values and messages.
class ActorScript : public Script {
public:
    RT_CLASS()

    explicit ActorScript(std::shared_ptr<models::Actor> actor = nullptr);
    explicit ActorScript(rt::EmptyInit e) : Script(e) {}

    std::shared_ptr<models::Actor> actor;

    // The actor's behaviours: an attribute of one of them (by its attribute or field name), written by field
    // name, and a message to every enabled one with the result of the last that ran. Null without an actor.
    rt::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value);
    rt::Dynamic shout(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args);
    // Disables this script's behaviour in its actor's manager.
    void disableThisBehavior() override;
};

}  // namespace tindral::behavior
