#pragma once

#include <memory>
#include <string>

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
};

}  // namespace tindral::behavior
