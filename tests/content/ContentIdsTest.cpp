// The header of the game's ids: how a content name becomes its constant, and the entries the build refuses.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "tools/content/ContentIds.h"

namespace tindral::content {
namespace {

using Json = nlohmann::ordered_json;

// A capital starts a new word after a small letter or a digit, and the last capital of a run does
// so when a small letter follows: HUDLabel splits as HUD and Label, Ammo1Button as Ammo1 and
// Button. A digit stays with the letters before it. Spaces, hyphens and underscores separate
// words, and two in a row still give one underscore.
TEST(ContentIds, ANamesWordsMakeItsConstant) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ship", "SHIP"},
        {"EnemyShot", "ENEMY_SHOT"},
        {"AdForLifeButton", "AD_FOR_LIFE_BUTTON"},
        {"RemapAmmo1", "REMAP_AMMO1"},
        {"Ammo1Button", "AMMO1_BUTTON"},
        {"HUDLabel", "HUD_LABEL"},
        {"FPS", "FPS"},
        {"Show Only in Mobile", "SHOW_ONLY_IN_MOBILE"},
        {"menu-space", "MENU_SPACE"},
        {"Two  Spaces", "TWO_SPACES"},
        {"snake_case", "SNAKE_CASE"},
    };
    for (const auto& [name, constant] : cases) EXPECT_EQ(constantName(name), constant) << name;
}

TEST(ContentIds, TheHeaderHoldsEachKindInItsOwnNamespaceInTheFilesOrder) {
    // Bomber's id 16 stands before Ship's 0, so a header sorted by id would fail. Vigil names both
    // the music and the scene, which is no clash because the two land in different namespaces.
    const Json game = Json::parse(R"({
        "actors": [{"id": 16, "name": "Bomber"}, {"id": 0, "name": "Ship"}],
        "sounds": [{"id": 300, "name": "AmmoPickup"}],
        "music": {"id": 79, "name": "Vigil"},
        "fonts": [{"id": 20, "name": "Figures"}],
        "scene": {"id": 0, "name": "Vigil"},
        "groups": [{"id": 4, "name": "Projectiles"}]
    })");
    const std::string header = idsHeader(game);
    // Each part is searched for on its own, so the order of the namespaces is not checked, only
    // the order inside each. The closing brace in a part shows that nothing follows its last
    // constant. The music entry comes after the sounds in their namespace, and scripts is expected
    // although the input has none.
    const std::string expected[] = {
        "namespace scripts {",
        "namespace actors {\ninline constexpr std::int32_t BOMBER = 16;\ninline constexpr std::int32_t SHIP = 0;\n}",
        "namespace sounds {\ninline constexpr std::int32_t AMMO_PICKUP = 300;\ninline constexpr std::int32_t VIGIL = "
        "79;\n}",
        "namespace fonts {\ninline constexpr std::int32_t FIGURES = 20;\n}",
        "namespace scenes {\ninline constexpr std::int32_t VIGIL = 0;\n}",
    };
    for (const std::string& part : expected) EXPECT_NE(header.find(part), std::string::npos) << part << "\n" << header;
    EXPECT_EQ(header.find("PROJECTILES"), std::string::npos) << "groups are not among the kinds";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(header.rfind("#pragma once", 0), 0u);
}

// A name that gives no usable constant, or one that another entry of its kind already gave, stops the build with
// the entry named.
TEST(ContentIds, UnusableNamesAndClashesStopTheBuildNamingTheEntry) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"actors": [{"id": 1, "name": "Ship"}, {"id": 2, "name": "SHIP"}]})",
         "game.json: actors[1] (SHIP) gives the constant actors::SHIP, as actors[0] (Ship) does"},
        {R"({"actors": [{"id": 1, "name": "Enemy Shot"}, {"id": 2, "name": "EnemyShot"}]})",
         "game.json: actors[1] (EnemyShot) gives the constant actors::ENEMY_SHOT"},
        {R"({"sounds": [{"id": 1, "name": "Vigil"}], "music": {"id": 2, "name": "Vigil"}})",
         "game.json: music (Vigil) gives the constant sounds::VIGIL, as sounds[0] (Vigil) does"},
        {R"({"fonts": [{"id": 1, "name": "1st"}]})", "game.json: fonts[0] (1st) has an unusable name"},
        {R"({"fonts": [{"id": 1, "name": "Caf\u00e9"}]})", "game.json: fonts[0] (Caf\xc3\xa9) has an unusable name"},
        {R"({"actors": [{"id": 1, "name": "Ship!"}]})", "game.json: actors[0] (Ship!) has an unusable name"},
        {R"({"actors": [{"id": 1, "name": "Ship "}]})", "game.json: actors[0] (Ship ) has an unusable name"},
        {R"({"actors": [{"id": 1, "name": ""}]})", "game.json: actors[0] () has an unusable name"},
        {R"({"sounds": [{"id": 1, "name": "Null"}]})", "game.json: sounds[0] (Null) has an unusable name"},
        {R"({"actors": [{"id": 1}]})", "game.json: actors[0] has no name"},
        {R"({"actors": [{"id": 1.5, "name": "Ship"}]})", "game.json: actors[0] (Ship) has no whole id"},
        {R"({"scene": {"name": "Vigil"}})", "game.json: scene (Vigil) has no whole id"},
        {R"({"actors": [{"id": 4294967296, "name": "Ship"}]})", "game.json: actors[0] (Ship) has an id out of range"},
        {R"({"actors": {"id": 1, "name": "Ship"}})", "game.json: actors is not a list"},
    };
    for (const Case& c : cases) {
        try {
            // A JSON syntax error is not a std::runtime_error, so a mistyped case escapes the
            // catch and fails the test instead of passing as a refusal.
            idsHeader(Json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            // Only the start of the message is compared, so a case may leave out its tail, as the
            // ENEMY_SHOT one does.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.json << "\n" << e.what();
        }
    }
}

}  // namespace
}  // namespace tindral::content
