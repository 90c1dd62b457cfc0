// Solid tiles in a running scene, under Box2D and under simple collision: what the scene's tiles make collide,
// and what tiles placed and removed at run time change. A physics scene's ground is its wireframes: its tiles
// collide under Box2D only through the colliders that scripts place at run time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/behavior/api/ScriptTiles.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/Grid.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using behavior::api::ScriptTiles;

constexpr int BLOCKS = 1;
constexpr rt::Float RESTING_ON_ROW_6 = 80;  // the top edge of a 16-pixel crate standing on row 6
constexpr rt::Float RESTING_ON_ROW_7 = 96;
constexpr rt::Float BELOW_ROW_7 = 112;

// Tileset 1 "Blocks": tile 0 collides through shape 0 (its whole cell), tile 1 does not collide, tile 2 names
// collision shape 9, which the game does not have. Scene 0 is 80 x 128 pixels of 16-pixel tiles (5 x 8 cells)
// with gravity, one layer "Ground" (ID 0) and, above each column c, crate c (actor ID c, group 4, which collides
// with the terrain group 1: a 12 x 16 box two pixels in from the column's edges). Row 6 holds, by column: tile 0,
// tile 1, tile 2, a tile ID the tileset does not have, nothing; row 7 holds tile 0 in its last cell only.
kit::GameKit tileKit() {
    kit::GameKit k;
    k.game.groups = {{.id = 4, .name = "Crates"}};
    k.game.collisionPairs = {{1, 4}};
    k.game.shapes = {{.id = 0, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    auto& blocks = k.tileset(BLOCKS, "Blocks", 3, 1, 16);
    blocks.tiles[0].collision = 0;
    blocks.tiles[2].collision = 9;
    m::Animation idle{.id = 0, .name = "Idle"};
    idle.shapes.push_back(m::AnimShape{.shape = m::Shape::box(12, 16), .id = 0, .groupID = 4});
    k.sprite(3, "Crate", {idle});
    auto& crate = k.actorType(2, "Crate", 3);
    crate.groupID = 4;
    crate.fixedRotation = true;
    auto& s = k.scene(0, "Level");
    s.width = 80;
    s.height = 128;
    s.tileWidth = 16;
    s.tileHeight = 16;
    s.gravityY = 10;
    s.layers = {m::Layer{.id = 0, .name = "Ground", .order = 0}};
    for (int col = 0; col < 5; ++col)
        s.actors.push_back({.aid = col, .typeID = 2, .x = col * 16 + 2, .y = 48, .groupID = 4});
    k.tiles[0] = {{.layerID = 0,
                   .runs = {{.count = 30},
                            {.tileset = BLOCKS, .tile = 0},
                            {.tileset = BLOCKS, .tile = 1},
                            {.tileset = BLOCKS, .tile = 2},
                            {.tileset = BLOCKS, .tile = 7},
                            {.count = 5},
                            {.tileset = BLOCKS, .tile = 0}}}};
    return k;
}

// The bodies of the world that nothing moves, in Box2D's list order.
std::vector<b2Body*> staticBodies(Engine& e) {
    std::vector<b2Body*> found;
    for (b2Body* b = e.world->get().GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody) found.push_back(b);
    }
    return found;
}

// The actors of the tiles and terrain group.
const std::vector<std::shared_ptr<models::ActorBase>>& terrainGroup(Engine& e) {
    return e.getGroup(1)->list;
}

// The parameter: the scene runs under simple collision (no physics world).
class TileCollision : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        k = tileKit();
        game = std::make_unique<engine::EngineHarness>(k, engine::EngineHarness::Options{.render = false});
        if (simple()) {
            Engine::NO_PHYSICS = true;
            e().switchScene(0, nullptr, nullptr);
            game->advance(16);
        }
        ASSERT_TRUE(e().scene);
        ASSERT_EQ(e().world == nullptr, simple());
    }
    void TearDown() override {
        game.reset();
        Engine::NO_PHYSICS = false;
    }
    bool simple() const { return GetParam(); }
    Engine& e() { return game->engine(); }
    std::shared_ptr<models::scene::RegularLayer> ground() { return e().getLayerById(0, false); }
    models::scene::TileLayer& tiles() { return *std::dynamic_pointer_cast<models::scene::Layer>(ground())->tiles; }
    // The top edge of a crate. Its origin is its frame's top-left corner, eight pixels from the frame's centre:
    // under simple collision a crate that lands still stands with its hitbox flush on the tile.
    rt::Float top(int crate) { return e().getActor(crate)->getY(); }
    // Long enough for a crate to fall from row 3 past the bottom row.
    void fall() { game->frames(125); }

    kit::GameKit k;
    std::unique_ptr<engine::EngineHarness> game;
};

TEST_P(TileCollision, TheScenesSolidTilesHoldCratesUnderSimpleCollisionOnly) {
    fall();
    // The scene has no wireframes: under Box2D nothing holds the crates up.
    if (simple()) {
        EXPECT_NEAR(top(0), RESTING_ON_ROW_6, 1) << "a solid tile";
        // The grid knows only that the tile collides, not its shape.
        EXPECT_NEAR(top(2), RESTING_ON_ROW_6, 1) << "a tile whose shape is missing";
        EXPECT_NEAR(top(4), RESTING_ON_ROW_7, 1) << "the grid's last cell";
    } else {
        for (int crate : {0, 2, 4}) EXPECT_GT(top(crate), BELOW_ROW_7) << "crate " << crate;
    }
    EXPECT_GT(top(1), BELOW_ROW_7) << "a tile without collision";
    EXPECT_GT(top(3), BELOW_ROW_7) << "a tile ID the tileset does not have";

    // What stops them is the layer's tile-collision actor: ID 100000000 in group 1, the grid its shape.
    if (simple()) {
        auto crate = e().getActor(0);
        auto hit = crate->collide(1, crate->realX, crate->realY + 1);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->ID, 100000000);
        EXPECT_EQ(hit->name(), "Terrain");
        EXPECT_EQ(hit->get_shape(), tiles().grid);
        EXPECT_FALSE(crate->collide(1, crate->realX, crate->realY)) << "flush on the tile, not into it";
        // Half into its tile, which does not collide.
        EXPECT_FALSE(e().getActor(1)->collide(1, e().getActor(1)->realX, RESTING_ON_ROW_6 + 8));
    } else {
        EXPECT_TRUE(staticBodies(e()).empty());
    }
}

TEST_P(TileCollision, TilesPlacedAndRemovedAtRunTimeChangeWhatCollides) {
    auto layer = ground();
    ScriptTiles::setTileAt(6, 1, layer, BLOCKS, 0);  // a solid tile where none collided
    ScriptTiles::removeTileAt(6, 0, layer);          // a solid tile of the scene taken away
    ScriptTiles::setTileAt(6, 3, layer, BLOCKS, 1);  // a tile that does not collide
    fall();
    EXPECT_GT(top(0), BELOW_ROW_7);
    // Under Box2D the placed tile stands on its own collider.
    EXPECT_NEAR(top(1), RESTING_ON_ROW_6, 1);
    EXPECT_GT(top(3), BELOW_ROW_7);
    if (simple()) {
        ASSERT_NEAR(top(4), RESTING_ON_ROW_7, 1);
    } else {
        ASSERT_GT(top(4), BELOW_ROW_7) << "a tile of the scene holds nothing up under Box2D";
    }

    // Both taken away again, from under whatever crate stands on them.
    ScriptTiles::removeTileAt(7, 4, layer);
    ScriptTiles::removeTileAt(6, 1, layer);
    // The grid changes with physics off only.
    EXPECT_EQ(tiles().isSolid(4, 7), !simple());
    fall();
    EXPECT_GT(top(4), BELOW_ROW_7 + 1);
    EXPECT_GT(top(1), BELOW_ROW_7);
    if (!simple()) {
        EXPECT_EQ(e().dynamicTiles->count(), 0);
        EXPECT_TRUE(staticBodies(e()).empty());
    }
}

TEST_P(TileCollision, ATileReplacedInItsCellCollidesOnce) {
    auto layer = ground();
    ScriptTiles::setTileAt(6, 0, layer, BLOCKS, 0);
    EXPECT_TRUE(tiles().isSolid(0, 6));
    fall();
    EXPECT_NEAR(top(0), RESTING_ON_ROW_6, 1);
    if (!simple()) {
        // The new tile brought the one collider of its cell.
        auto collider = e().dynamicTiles->get("ID-0-96-0").as<models::Actor>();
        ASSERT_TRUE(collider && collider->body);
        EXPECT_EQ(staticBodies(e()), std::vector<b2Body*>{collider->body->get()});
    }
}

// A scene that comes with wireframes has its solid ground outlined: the tiles add nothing to the world, so a
// crate standing on an outlined tile touches the ground once, and a solid tile outside every outline holds
// nothing up under Box2D.
TEST(TileCollisionOutlined, AScenesWireframesAreItsGroundAndItsTilesAddNone) {
    auto k = tileKit();
    k.scenes[0].terrain = {{.position = {0, 96}, .points = {{0, 0}, {16, 0}, {16, 16}, {0, 16}}}};
    engine::EngineHarness game(k, engine::EngineHarness::Options{.render = false});
    auto& e = game.engine();
    ASSERT_TRUE(e.world);
    auto layer = std::dynamic_pointer_cast<models::scene::Layer>(e.getLayerById(0, false));
    ASSERT_TRUE(layer && layer->tiles);
    // The tile-collision actor and the wireframe's; only the wireframe has a body.
    EXPECT_EQ(terrainGroup(e).size(), 2u);
    EXPECT_EQ(staticBodies(e).size(), 1u);
    game.frames(125);
    EXPECT_NEAR(e.getActor(0)->getY(), RESTING_ON_ROW_6, 1) << "the outlined tile";
    EXPECT_GT(e.getActor(4)->getY(), BELOW_ROW_7) << "a solid tile no outline covers";
}

// Under Box2D each tile layer of a scene without wireframes adds its tile-collision actor and nothing else: no
// body for the scene's solid tiles, and tiles placed or removed by scripts bring or take their own colliders
// while the grid keeps the cells the scene gave it.
TEST(TileCollisionPhysics, EachTileLayerAddsOnlyItsTileCollisionActor) {
    auto k = tileKit();
    k.scenes[0].layers.push_back(m::Layer{.id = 1, .name = "Front", .order = 1});
    k.tiles[0].push_back({.layerID = 1, .runs = {{.count = 35}, {.tileset = BLOCKS, .tile = 0}}});
    engine::EngineHarness game(k, engine::EngineHarness::Options{.render = false});
    auto& e = game.engine();
    ASSERT_TRUE(e.world);
    std::vector<std::shared_ptr<models::collision::Grid>> grids;
    for (rt::Int id : {0, 1}) {
        auto layer = std::dynamic_pointer_cast<models::scene::Layer>(e.getLayerById(id, false));
        ASSERT_TRUE(layer && layer->tiles && layer->tiles->grid);
        grids.push_back(layer->tiles->grid);
    }
    const auto& group = terrainGroup(e);
    ASSERT_EQ(group.size(), 2u) << "one terrain actor per tile layer";
    std::vector<std::shared_ptr<models::collision::Grid>> shapes;
    for (const auto& member : group) {
        auto actor = std::dynamic_pointer_cast<models::Actor>(member);
        ASSERT_TRUE(actor);
        EXPECT_EQ(actor->ID, 100000000);
        EXPECT_EQ(actor->name(), "Terrain");
        EXPECT_FALSE(actor->body);
        shapes.push_back(std::dynamic_pointer_cast<models::collision::Grid>(actor->get_shape()));
    }
    EXPECT_THAT(shapes, ::testing::UnorderedElementsAreArray(grids)) << "each layer's grid";
    EXPECT_TRUE(staticBodies(e).empty()) << "no fixtures for the scene's solid tiles";

    auto ground = e.getLayerById(0, false);
    auto& tiles = *std::dynamic_pointer_cast<models::scene::Layer>(ground)->tiles;
    ScriptTiles::setTileAt(5, 2, ground, BLOCKS, 0);
    auto collider = e.dynamicTiles->get("ID-32-80-0").as<models::Actor>();
    ASSERT_TRUE(collider && collider->body);
    EXPECT_EQ(staticBodies(e), std::vector<b2Body*>{collider->body->get()});
    EXPECT_FALSE(tiles.isSolid(2, 5)) << "a placed tile leaves the grid alone";
    ScriptTiles::removeTileAt(5, 2, ground);
    EXPECT_TRUE(collider->destroyed);
    EXPECT_EQ(e.dynamicTiles->count(), 0);
    ScriptTiles::removeTileAt(6, 0, ground);
    EXPECT_TRUE(tiles.isSolid(0, 6)) << "a removed tile of the scene stays solid in the grid";
    EXPECT_FALSE(ScriptTiles::tileExistsAt(6, 0, ground));
    EXPECT_TRUE(staticBodies(e).empty());
    EXPECT_EQ(group.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Modes, TileCollision, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Simple" : "Normal"; });

}  // namespace
}  // namespace tindral::test
