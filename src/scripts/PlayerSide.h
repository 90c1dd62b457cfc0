#pragma once

// Small helpers the scripts of the player's side (ship, shield, shot, capsule) share: named sounds, creating an
// actor of a type on a named layer, the group test and the reading of counters that may be missing.

#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace scripts::player {

using ActorPtr = std::shared_ptr<tindral::models::Actor>;

// Plays a sound by name through the scene's sound behaviour.
void playNamedSound(const std::string& name);
// A new actor of the type with its top-left corner at (x, y) on the named layer; it is also the last created actor.
ActorPtr createOnLayer(rt::Int typeId, rt::Float x, rt::Float y, const std::string& layerName);
// Whether the actor is in the run-time group: a type is never a group, so only the actor's group can match.
bool inGroup(const ActorPtr& actor, rt::Int groupId);
// Live: neither dead nor recycled (nor about to be).
bool isLive(const ActorPtr& actor);
// A counter as a number: missing values and values of another kind (a hand-edited save) count as 0.
rt::Float number(const rt::Dynamic& value);
// Adds to a numeric game attribute (a missing one counts as 0).
void addToGameAttribute(const std::string& name, rt::Float amount);

}  // namespace scripts::player
