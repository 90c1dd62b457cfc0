/*
 * Keeps a group's member list and counts the removals that make its collision grid file the
 * members again.
 */
#include "tindral/models/actor/Group.h"

#include <algorithm>

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

namespace tindral::models::actor {

// sID reads this->name because the parameter has been moved from; name must stay declared before
// sID. ID 3 and "Foes" give "[Group 3,Foes]".
Group::Group(rt::Int ID, std::string name)
    : name(std::move(name)), ID(ID), sID("[Group " + rt::intToString(ID) + "," + this->name + "]") {}

void Group::addChild(const std::shared_ptr<ActorBase>& actor) {
    list.push_back(actor);
}

void Group::removeChild(const std::shared_ptr<ActorBase>& actor) {
    // One call counts once, however many entries it erases.
    if (std::erase(list, actor) > 0) ++removals;
}

}  // namespace tindral::models::actor

RT_CLASS_BEGIN(tindral::models::actor::Group)
    RT_FIELD(list);
    RT_FIELD(name);
    RT_FIELD(ID);
    RT_FIELD(sID);
    RT_CONSTRUCTOR(rt::Int, std::string);
RT_CLASS_END()
