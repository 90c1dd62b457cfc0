#pragma once

// What the enemies' scripts share: finding the ship, telling groups apart, making actors on named layers, sounds
// by name, aiming, and the shield bubble every enemy kind can carry.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace scripts::enemy {

using ActorPtr = std::shared_ptr<tindral::models::Actor>;

// Degrees per radian, as the aiming has always used it.
constexpr rt::Float DEGREES = 57.29577951308402;

// The actors of a type that are neither null, dead nor recycled (dying ones included unless asked otherwise), in
// the type's order.
std::vector<ActorPtr> liveOfType(rt::Int typeId, bool skipDying = false);
// Whether the other actor's type or its group is the given group (of the type number given); either counts.
bool inGroup(const ActorPtr& other, rt::Int groupId);
bool isOfType(const ActorPtr& other, rt::Int typeId);
// A new (or pooled) actor of the type with its top-left at (x, y) on the named layer.
ActorPtr create(rt::Int typeId, rt::Float x, rt::Float y, const std::string& layer);
// Played by name through the scene's sound behaviour.
void playSound(const std::string& name);
// The game attribute "SpawnProtect": the enemies hold their fire while it is on.
bool spawnProtect();
// Frames 0 to 2 of the actor's current animation each get their own duration from low to high ms, so that a
// formation does not flap in step.
void staggerFrames(const ActorPtr& actor, rt::Int low, rt::Int high);
// Sets the mover's velocity toward the target's centre from its own.
void aimAt(const ActorPtr& mover, const ActorPtr& target, rt::Float speed);
// A shield bubble at the enemy's top-left plus (dx, dy), in the kind's look (the default when empty), anchored to
// the enemy.
void raiseShield(const ActorPtr& enemy, rt::Float dx, rt::Float dy, const std::string& animation,
                 bool onTop = false);
// A Beamer's shot straight down from under its gun, on the side the ship is.
void fireDown(const ActorPtr& gun, const ActorPtr& ship);

}  // namespace scripts::enemy
