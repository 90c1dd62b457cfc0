#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/ActorBase.h"

namespace tindral::models::collision {
class GroupGrid;
}

namespace tindral::models::actor {

// The run-time group of one group ID: the actors that joined it, in order of joining.
class Group : public rt::Object {
public:
    RT_CLASS()

    Group(rt::Int ID, std::string name);

    // No duplicate or null check: an actor added twice is listed twice.
    void addChild(const std::shared_ptr<ActorBase>& actor);
    // Takes the actor out of the list (every entry of it); the engine calls it when it removes the actor for good.
    void removeChild(const std::shared_ptr<ActorBase>& actor);
    std::string toString() const override { return sID; }

    std::vector<std::shared_ptr<ActorBase>> list;
    std::string name;
    rt::Int ID = 0;
    std::string sID;

    // Simple collision's broad phase over list, made at the first test against the group.
    std::shared_ptr<collision::GroupGrid> grid;
    // How many removals list has seen: after one, the grid files the members again.
    std::uint64_t removals = 0;
};

}  // namespace tindral::models::actor
