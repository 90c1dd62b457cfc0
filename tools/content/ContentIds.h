#pragma once

// The game's ids by their content names, as a C++ header for the scripts and the tests: one namespace of
// scripts per kind (actors, sounds, fonts, scenes), one constant per entry of game.json, in the file's order.

#include <string>

#include <nlohmann/json.hpp>

namespace tindral::content {

// The constant a content name gives: words split at spaces, hyphens and underscores, where a lower-case letter
// or a digit meets an upper-case one, and before the last capital of a run of capitals followed by a lower-case
// letter; joined by "_" and in upper case ("EnemyShot" gives ENEMY_SHOT, "RemapAmmo1" REMAP_AMMO1, "HUDLabel"
// HUD_LABEL). Throws std::runtime_error for a name that gives no identifier of its own: empty, not starting with
// a letter, ending in a separator, holding any other character, or the name of a standard macro (NULL, EOF,
// NAN, INFINITY).
std::string constantName(const std::string& name);

// The header's text. Throws std::runtime_error naming the entry ("game.json: actors[3] ...") for an entry
// without a whole id or a name, a name constantName refuses, or two entries of one kind that give one constant.
std::string idsHeader(const nlohmann::ordered_json& game);

}  // namespace tindral::content
