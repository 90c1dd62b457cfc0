// The scene model read from the kit's scene files: layers, backgrounds, behaviours, joints and atlases.
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"
#include "tindral/models/background/ColorBackground.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/Engine.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/JointDef.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"
#include "tindral/models/scene/Wireframe.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/TileLayer.h"

namespace tindral::test {
namespace {

using models::Scene;
using models::scene::JointDef;
namespace m = kit::mbs;

// Each test changes a sample game in memory and loads a scene from it, so the expected values
// depend on both the sample's content and the changes made to it.
class SceneLoading : public EngineTest {
protected:
    // The order matters: the game is opened first, loadScenes() then fills the table the scene is
    // looked up in, and load() is called on the scene found there. The kit is moved from, so a
    // test must finish its changes before calling this.
    std::shared_ptr<Scene> load(kit::GameKit&& game, rt::Int id = 0) {
        open(std::move(game));
        models::GameModel::get()->loadScenes();
        auto scene = models::GameModel::get()->scenes->get(id);
        scene->load();
        return scene;
    }
};

// Checks which layer records end up in the layer table and what kind of object each becomes.
TEST_F(SceneLoading, LayersAndBackgrounds) {
    auto game = kit::GameKit::sample();
    auto& level = game.scenes[0];
    level.layers.push_back(m::GradientBackground{.color1 = 0xFF0000, .color2 = 0x0000FF});
    level.layers.push_back(m::Layer{.kind = m::Layer::Plain, .id = 9, .name = "Plain", .order = 3});
    level.layers.push_back(m::Layer{.id = 4, .name = "Faded", .order = 4, .opacity = 40, .blendmode = "add"});
    auto scene = load(std::move(game));
    // The four are 0, 1, 2 and 4. The gradient becomes the scene's background instead of an entry,
    // and the plain layer 9 is left out.
    EXPECT_EQ(scene->layers->count(), 4);
    EXPECT_FALSE(scene->layers->exists(9));
    auto ground = std::dynamic_pointer_cast<models::scene::Layer>(scene->layers->get(0));
    ASSERT_TRUE(ground && ground->tiles);
    EXPECT_EQ(ground->tiles->numCols, 5);
    EXPECT_EQ(ground->tiles->numRows, 8);
    EXPECT_EQ(ground->tiles->name(), "Ground");
    EXPECT_FALSE(ground->tiles->noTiles);
    auto actors = std::dynamic_pointer_cast<models::scene::Layer>(scene->layers->get(1));
    ASSERT_TRUE(actors && actors->tiles);  // no block in the tile file: an empty tile layer
    EXPECT_TRUE(actors->tiles->noTiles);
    EXPECT_TRUE(std::dynamic_pointer_cast<models::scene::BackgroundLayer>(scene->layers->get(2)));
    auto faded = scene->layers->get(4);
    // Opacity is a percentage in the record and a fraction on the layer: 40 becomes 0.4.
    EXPECT_DOUBLE_EQ(faded->alpha(), 0.4);
    EXPECT_EQ(faded->blendMode(), platform::BlendMode::ADD);
    // the later of the colour and the gradient background counts
    auto gradient = std::dynamic_pointer_cast<models::background::GradientBackground>(scene->colorBackground);
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->bottomColor, 0x0000FF);
    EXPECT_EQ(scene->animatedTiles->length(), 1);

    // Unloading drops the layers and the background but keeps the atlas list, which can still be
    // read afterwards.
    scene->unload();
    EXPECT_EQ(scene->layers, nullptr);
    EXPECT_EQ(scene->colorBackground, nullptr);
    EXPECT_TRUE(scene->atlases);
}

// The behaviour table has key 0 in all three cases. Snippet 2 adds a second key, while -1 and 0
// add none.
TEST_F(SceneLoading, BehavioursAndAtlases) {
    struct Case {
        int eventSnippetID;
        bool retain;
        std::vector<int> members;
        std::vector<std::string> keys;
        std::vector<int> atlases;
    } cases[] = {
        {-1, false, {0, 1, 7}, {"0"}, {1}},  // atlas 0 is for every scene, 7 is none
        {0, false, {1}, {"0"}, {1}},
        {2, true, {1}, {"0", "2"}, {}},
    };
    for (const auto& c : cases) {
        auto game = kit::GameKit::sample();
        game.scenes[0].eventSnippetID = c.eventSnippetID;
        game.scenes[0].retainAtlases = c.retain;
        game.scenes[0].atlasMembers = c.members;
        auto scene = load(std::move(game));
        std::vector<std::string> keys = scene->behaviorValues->keys();
        // Sorted so that the comparison does not depend on the order in which the table gives its
        // keys.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << c.eventSnippetID;
        std::vector<int> atlases(scene->atlases->begin(), scene->atlases->end());
        EXPECT_EQ(atlases, c.atlases) << c.eventSnippetID;
        EXPECT_EQ(scene->retainsAtlases, c.retain);
    }
}

// One joint of each known kind is read with its own settings, and the plain one, which has no
// known kind, is traced and dropped. That leaves three of the four.
TEST_F(SceneLoading, JointDefinitions) {
    auto game = kit::GameKit::sample();
    game.scenes[0].joints = {
        {.kind = m::Joint::Stick, .id = 1, .actor1 = 0, .actor2 = 1, .damping = 0.5, .frequency = 4},
        {.kind = m::Joint::Hinge, .id = 2, .actor1 = 0, .collide = true, .limit = true, .lower = -1, .upper = 1,
         .torque = 3, .speed = 2},
        {.kind = m::Joint::Sliding, .id = 3, .actor1 = 1, .motor = true, .force = 7, .speed = 5, .axisX = 0,
         .axisY = 1},
        {.kind = m::Joint::Plain, .id = 4},
    };
    // The capture has to exist before the load, because that is when the unknown joint is
    // reported.
    rt::TraceCapture trace;
    auto scene = load(std::move(game));
    EXPECT_EQ(scene->joints->count(), 3);
    auto stick = scene->joints->get(1);
    EXPECT_EQ(stick->type, JointDef::STICK);
    EXPECT_DOUBLE_EQ(stick->dampingRatio, 0.5);
    EXPECT_DOUBLE_EQ(stick->frequencyHz, 4);
    EXPECT_EQ(stick->actor2, 1);
    auto hinge = scene->joints->get(2);
    EXPECT_EQ(hinge->type, JointDef::HINGE);
    EXPECT_TRUE(hinge->collideConnected && hinge->enableLimit);
    EXPECT_DOUBLE_EQ(hinge->maxMotorTorque, 3);
    // The hinge record names no second actor, which reads as -1.
    EXPECT_EQ(hinge->actor2, -1);
    auto slide = scene->joints->get(3);
    EXPECT_EQ(slide->type, JointDef::SLIDING);
    EXPECT_FLOAT_EQ(slide->localAxisA.y, 1);
    EXPECT_DOUBLE_EQ(slide->maxMotorForce, 7);
    EXPECT_NE(trace.text().find("Error: unsuppported joint type: MbsJoint"), std::string::npos) << trace.text();
}

// Actors, regions, terrain regions and terrain outlines are each placed by a record of their own,
// and the same numbers do not mean the same thing in all of them.
TEST_F(SceneLoading, PlacementRecords) {
    auto game = kit::GameKit::sample();
    auto& level = game.scenes[0];
    // The record asks for a scale of 0 by 2.5 and for group 0. None of the three is kept: the
    // placed actor has scale 1 both ways and group 4.
    level.actors.push_back({.aid = 7, .typeID = 4, .x = 3, .y = 4, .groupID = 0, .scaleX = 0, .scaleY = 2.5});
    level.actors.push_back({.aid = 8, .typeID = 99});  // no such type: dropped
    level.regions = {{.id = 3, .name = "Zone", .x = 40, .y = 60}};
    level.terrainRegions = {{.id = 5, .name = "Rock", .x = 40, .y = 60, .color = 0x808080, .groupID = 1}};
    level.terrain = {{.position = {8, 8}, .points = {{0, 0}, {20, 0}, {20, 10}}}};
    auto scene = load(std::move(game));
    ASSERT_TRUE(scene->actors);
    // Two actors come from the sample and 7 is the third.
    EXPECT_EQ(scene->actors->count(), 3);
    auto placed = scene->actors->get(7);
    ASSERT_TRUE(placed);
    EXPECT_DOUBLE_EQ(placed->scaleX, 1);
    EXPECT_DOUBLE_EQ(placed->scaleY, 1);
    EXPECT_EQ(placed->groupID, 4);  // the type's group, whatever the record says
    EXPECT_FALSE(scene->actors->exists(8));
    auto zone = scene->regions->get(3);
    ASSERT_TRUE(zone);
    // A region keeps its pixel position, while a terrain region is stored in physics units of ten
    // pixels: the same 40, 60 becomes 4, 6 below.
    EXPECT_DOUBLE_EQ(zone->x, 40);
    EXPECT_DOUBLE_EQ(zone->y, 60);
    auto rock = scene->terrainRegions->get(5);
    ASSERT_TRUE(rock);
    EXPECT_DOUBLE_EQ(rock->x, 4);
    EXPECT_DOUBLE_EQ(rock->y, 6);
    EXPECT_EQ(rock->fillColor, 0x808080);
    EXPECT_FALSE(rock->shapes.empty());
    // Region shapes and wireframes are looked at only with physics on. The single terrain outline
    // then gives one wireframe.
    if (!Engine::NO_PHYSICS) {
        EXPECT_FALSE(zone->shapes.empty());
        ASSERT_EQ(scene->wireframes->length(), 1);
        EXPECT_TRUE(scene->wireframes->get(0)->shape);
    }
    scene->unload();
    EXPECT_EQ(scene->actors, nullptr);
    EXPECT_EQ(scene->regions, nullptr);
    EXPECT_EQ(scene->wireframes, nullptr);
}

// Every case must end in a TextError. A load that returns counts as a failure, and an exception of
// another type is not caught here, so it fails the test too.
TEST_F(SceneLoading, BadScenesAreClearErrors) {
    struct Case {
        const char* what;
        std::function<void(kit::GameKit&)> change;
        const char* text;
    } cases[] = {
        {"missing file", [](kit::GameKit& k) { k.omit("assets/data/scene-0.mbs"); },
         "Missing scene file: assets/data/scene-0.mbs"},
        {"tile size 0", [](kit::GameKit& k) { k.scenes[0].tileWidth = 0; }, "Scene 0 has a tile size of 0."},
        {"too many cells",
         [](kit::GameKit& k) {
             // 1 << 30 is 1073741824, and with tiles of one pixel that is also the number of
             // columns and of rows. Their product, 2 to the power of 60, does not fit in 32 bits.
             k.scenes[0].width = k.scenes[0].height = 1 << 30;
             k.scenes[0].tileWidth = k.scenes[0].tileHeight = 1;
         },
         "Scene 0 is too large: 1073741824 x 1073741824 pixels."},
        // a record cut in half: whatever the reader says, it says it as a text error
        {"truncated record",
         [](kit::GameKit& k) {
             // The scene file is taken as a copy, cut, and put back under the same name, so the
             // game opens as usual and the fault shows only when the scene is read.
             auto bytes = k.files().at("assets/data/scene-0.mbs");
             bytes.resize(bytes.size() / 2);
             k.file("assets/data/scene-0.mbs", std::move(bytes));
         },
         nullptr},
    };
    for (const auto& c : cases) {
        auto game = kit::GameKit::sample();
        c.change(game);
        try {
            load(std::move(game));
            ADD_FAILURE() << c.what;
        } catch (const rt::TextError& e) {
            // A null text accepts any message; only the type of the error counts then.
            if (c.text) {
                EXPECT_EQ(e.text, c.text) << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace tindral::test
