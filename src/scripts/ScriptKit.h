#pragma once

// The helpers every kind of script uses alike (the scene, the player's side, the enemies, the menus): making an
// actor of a type on a layer named in the game data, sounds by name, the liveness and group tests, and the game
// attributes read as flags and counters. One body each, so that a fix to one reaches every script.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "generated/GameIds.h"
#include "runtime/Dynamic.h"
#include "runtime/Types.h"
#include "scripts/LiveActors.h"

namespace tindral::models {
class Actor;
}

namespace scripts {

// The collision groups of the game data that more than one script or source names.
constexpr rt::Int PLAYER = 0;       // group: the ship
constexpr rt::Int MENUS = 2;        // group: the menu and interface actors
constexpr rt::Int PROJECTILES = 4;  // group
constexpr rt::Int ENEMIES = 5;      // group

// A special ammunition: the ship's animation (its mode) while it is selected, the scene's stock of it, the key
// that selects it, its heads-up button and where that sits (from the right edge), what a pickup adds and the
// pickup's label.
struct Ammunition {
    const char* mode;
    const char* stock;
    const char* control;
    rt::Int button;
    rt::Float buttonFromRight;
    rt::Float perPickup;
    rt::Int label;
};
// In the order of the keys "ammo1" to "ammo3".
// clang-format off
inline constexpr std::array<Ammunition, 3> AMMUNITION{{
    {"Double", "_DoubleAmmo", "ammo1", actors::DOUBLE_BUTTON, 42, 25, actors::DOUBLE_SHOT_LABEL},
    {"Triple", "_TripleAmmo", "ammo2", actors::TRIPLE_BUTTON, 28, 20, actors::TRIPLE_SHOT_LABEL},
    {"Spread", "_SpreadAmmo", "ammo3", actors::SPREAD_BUTTON, 14, 15, actors::SCATTER_SHOT_LABEL},
}};
// clang-format on
// The ammunition of a mode by its name; throws a text error for a name that is none.
const Ammunition& ammunition(std::string_view mode);

// Neither null, dead nor recycled; with skipDying, not on its way out either.
bool isLive(const std::shared_ptr<tindral::models::Actor>& actor, bool skipDying = false);
// A new (or pooled) actor of the type with its top-left corner at (x, y) on the named layer; it is also the last
// created actor. Null without a running engine; a type the data lacks is traced by the engine and gives null.
std::shared_ptr<tindral::models::Actor> createOnLayer(rt::Int typeId, rt::Float x, rt::Float y,
                                                      const std::string& layerName);
// The actor leaves with an effect of the given type at its centre moved by (dx, dy), on the named layer; the
// actor is recycled in the same call.
void burstAndRecycle(const std::shared_ptr<tindral::models::Actor>& actor, rt::Int effectType, rt::Float dx,
                     rt::Float dy, const std::string& layerName);
// Plays a sound by name through the scene's sound behaviour (which picks the channel and applies the effect
// volume).
void playNamedSound(const std::string& name);
// Whether the actor is in the run-time group (by the group's number).
bool inGroup(const std::shared_ptr<tindral::models::Actor>& actor, rt::Int groupId);
// A number read from outside data: missing values, values of another kind (a hand-edited save) and NaN count as 0.
rt::Float number(const rt::Dynamic& value);
// A number of the scene script by its field name ("_Kills"), read as number() reads.
rt::Float sceneNumber(const std::string& field);
// Game attributes: a missing flag is false, a missing or non-numeric counter is 0.
bool gameFlag(const std::string& name);
rt::Float gameNumber(const std::string& name);
// Adds to a numeric game attribute (a missing one counts as 0).
void addToGameAttribute(const std::string& name, rt::Float amount);

}  // namespace scripts
