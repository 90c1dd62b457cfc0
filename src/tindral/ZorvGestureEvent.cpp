/*
 * Carries one touch or gesture from the agent to the listeners on its owner: a position in both
 * coordinate spaces, a touch id and an optional extra value, with text forms for printing. The
 * event holds the agent by shared_ptr, so a listener that keeps an event keeps the agent alive
 * too.
 */
#include "tindral/ZorvGestureEvent.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/ZorvGestureAgent.h"

std::string GesturePoint::toString() const {
    return "Point(" + rt::Dynamic(x).toString() + "," + rt::Dynamic(y).toString() + ")";
}

// Inside the initialiser list a name such as extra means the parameter, not the member, so each
// std::move empties only the by-value argument.
ZorvGestureEvent::ZorvGestureEvent(std::string type, bool bubbles, bool cancelable, rt::Float localX, rt::Float localY,
                                   rt::Float stageX, rt::Float stageY, rt::Int touchPointID,
                                   std::shared_ptr<ZorvGestureAgent> agent, rt::Dynamic extra)
    : platform::Event(std::move(type), bubbles, cancelable),
      localX(localX),
      localY(localY),
      stageX(stageX),
      stageY(stageY),
      touchPointID(touchPointID),
      agent(std::move(agent)),
      extra(std::move(extra)) {}

std::string ZorvGestureEvent::toString() const {
    auto num = [](rt::Float v) { return rt::Dynamic(v).toString(); };
    return type + "(" + std::to_string(touchPointID) + "): local=(" + num(localX) + "," + num(localY) + "), stage=(" +
           num(stageX) + "," + num(stageY) + "), extra=" + extra.toString();
}

RT_CLASS_BEGIN(ZorvGestureEvent)
    RT_FIELD(localX);
    RT_FIELD(localY);
    RT_FIELD(stageX);
    RT_FIELD(stageY);
    RT_FIELD(touchPointID);
    RT_FIELD(agent);
    RT_FIELD(extra);
RT_CLASS_END()
