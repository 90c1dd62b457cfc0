#pragma once

// What the enemies' scripts share beyond the common kit (ScriptKit.h): telling types apart, the spawn protection,
// aiming, and the shield bubble every enemy kind can carry.

#include <memory>
#include <string>

#include "runtime/Object.h"
#include "runtime/Types.h"
#include "scripts/ScriptKit.h"

namespace tindral::models {
class Actor;
}

namespace scripts::enemy {

using ActorPtr = std::shared_ptr<tindral::models::Actor>;

// Whether the other actor is of the type of the number given.
bool isOfType(const ActorPtr& other, rt::Int typeId);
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
