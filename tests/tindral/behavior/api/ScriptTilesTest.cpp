/*
 * Runs the ScriptTiles operations against the sample game and checks what they change in the
 * scene: grid cells, collider actors, Box2D bodies, layer settings, backgrounds and the drawing
 * target. The fixture edits the game data in prepare, and the tests then reach the running scene
 * through engine(). Many operations are called directly and also through callByName, the path on
 * which arguments may be null, absent or loosely typed. Collider checks rest on two things: the
 * key under which a placed tile's actor is stored, and the world's body count compared with one
 * taken beforehand.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "runtime/Error.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptTiles.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/ScrollingBitmap.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptTiles;
using models::scene::BackgroundLayer;
using models::scene::Layer;
using rt::Dynamic;

// The sample game with more layers: "Back" (ID 5) behind the others, and "Stars", a scrolling background.
// Layer "Ground" (ID 0) holds tile 0 (colliding, metadata "rock") across row 0 and the animated tile 1 across
// row 7 of its 5 x 8 grid of 16-pixel tiles.
class ScriptTilesGame : public ScriptApiGame {
protected:
    void prepare(kit::GameKit& k) override {
        for (auto& resource : k.resources) {
            // Resources are variants, so the tileset is found by its type. Tile 0 gets the
            // metadata that the data queries below expect; for tile 1 they expect an empty string.
            if (auto* tileset = std::get_if<kit::mbs::Tileset>(&resource)) tileset->tiles[0].metadata = "rock";
        }
        auto& layers = k.scenes.at(0).layers;
        layers.push_back(kit::mbs::Layer{.id = 5, .name = "Back", .order = 3});
        // With ID 6 in the scene, LayerSettings expects the layer it adds to get ID 7. Resource 10
        // is the one that the name "Stars" must lead to in Backgrounds.
        layers.push_back(kit::mbs::Layer{
            .kind = kit::mbs::Layer::ImageBackground, .id = 6, .name = "Stars", .order = 4, .resourceID = 10});
    }
    // NO_PHYSICS is static and would carry over into later tests. Resetting it here also covers a
    // test that set it and then left early on a failed ASSERT.
    void TearDown() override {
        Engine::NO_PHYSICS = false;
        ScriptApiGame::TearDown();
    }

    // A missing name records a failure but still returns null, so a caller that dereferences the
    // result without its own check would crash the test run instead of failing one test.
    std::shared_ptr<models::scene::RegularLayer> layer(const std::string& name) {
        auto found = engine().getLayerByName(name, false);
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Casts to the type that carries tiles and an overlay. The result is null when the named layer
    // is of another kind.
    std::shared_ptr<Layer> interactive(const std::string& name) {
        return std::dynamic_pointer_cast<Layer>(layer(name));
    }
    // Returns the collider stored under a key, or null. The key is "ID-x-y-layer" with x and y in
    // pixels, so the column comes first: row 2, column 3 on layer 5 gives 3 * 16 = 48 and 2 * 16 =
    // 32, hence "ID-48-32-5".
    std::shared_ptr<models::Actor> dynamicTile(const std::string& key) {
        return engine().dynamicTiles->get(key).as<models::Actor>();
    }
    // Counts every body in the world, those of actors and scene included, so only the difference
    // from an earlier count says anything about tiles.
    int bodies() { return engine().world->get().GetBodyCount(); }
};

TEST_F(ScriptTilesGame, ReadingTheGrid) {
    auto ground = layer("Ground"), sky = layer("Sky"), back = layer("Back");
    struct Case {
        const char* name;
        rt::Int row, col;
        std::shared_ptr<models::scene::RegularLayer> layer;
        // In these three columns -1 means no answer. The tile ID also decides what tileExistsAt
        // and getTileAt should return, which is why they have no column of their own.
        rt::Int tileID, collisionID, tilesetID;
        const char* data;
    };
    // The animated tile shows that a cell can be occupied and still have collision ID -1. Columns
    // run from 0 to 4, so column 5 is the first one outside the grid.
    const Case cases[] = {
        {"colliding tile", 0, 2, ground, 0, 0, 8, "rock"}, {"animated tile", 7, 4, ground, 1, -1, 8, ""},
        {"empty cell", 3, 1, ground, -1, -1, -1, ""},      {"past the last column", 0, 5, ground, -1, -1, -1, ""},
        {"above the grid", -1, 0, ground, -1, -1, -1, ""}, {"other interactive layer", 0, 2, back, -1, -1, -1, ""},
        {"background layer", 0, 2, sky, -1, -1, -1, ""},   {"null layer", 0, 2, nullptr, -1, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dynamic args[] = {c.row, c.col, Dynamic(c.layer)};
        auto call = [&](const char* op) { return callByName(op, {args[0], args[1], args[2]}); };
        EXPECT_EQ(call("getTileIDAt").toInt(), c.tileID);
        EXPECT_EQ(call("getTileColIDAt").toInt(), c.collisionID);
        EXPECT_EQ(call("getTilesetIDAt").toInt(), c.tilesetID);
        EXPECT_EQ(call("getTileDataAt").toString(), c.data);
        EXPECT_EQ(call("tileExistsAt").toBool(), c.tileID != -1);
        EXPECT_EQ(call("getTileAt").isNull(), c.tileID == -1);
        // The null layer is left out here because tileCollisionAt gives null another meaning. It
        // would find the colliding tile at row 0, column 2 of "Ground" and answer true where this
        // table expects nothing.
        if (c.layer) {
            EXPECT_EQ(ScriptTiles::tileCollisionAt(c.row, c.col, c.layer), c.collisionID != -1);
        }
    }
    // Every interactive layer is asked when no layer is given.
    EXPECT_TRUE(ScriptTiles::tileCollisionAt(0, 2, nullptr));
    // Row 7 of "Ground" does hold a tile, but one without collision, so an occupied cell alone
    // must not count.
    EXPECT_FALSE(ScriptTiles::tileCollisionAt(7, 2, nullptr));
    // One Tile object serves every cell that shows it.
    EXPECT_EQ(ScriptTiles::getTileAt(0, 0, ground), ScriptTiles::getTileAt(0, 4, ground));

    EXPECT_EQ(ScriptTiles::getTileWidth(), 16);
    EXPECT_EQ(ScriptTiles::getTileHeight(), 16);
    EXPECT_EQ(ScriptTiles::getTilesetIDByName("Tiles"), 8);
    EXPECT_EQ(ScriptTiles::getTilesetIDByName("Sky"), -1);
    EXPECT_EQ(ScriptTiles::getTilesetIDByName("Nothing"), -1);
    EXPECT_EQ(ScriptTiles::getTileLayerAt(ground), interactive("Ground")->tiles);
    EXPECT_EQ(ScriptTiles::getTileLayerAt(sky), nullptr);

    // Makes the tiles 16 wide and 8 high so that a mix-up of the axes shows: 33 / 16 gives column
    // 2, while 33 / 8 gives row 4.
    engine().scene->tileHeight = 8;
    struct Position {
        Dynamic axis;
        rt::Float value;
        rt::Int expected;
    };
    // Only an axis equal to the number 0 selects x; null and the string "0" both fall to y. The
    // last entry shows rounding down: -1 / 16 must give -1, where cutting off the fraction would
    // give 0 and name a cell inside the grid.
    const Position positions[] = {{0, 33.0, 2},   {1, 33.0, 4},   {Dynamic(), 33.0, 4},
                                  {0.0, 33.0, 2}, {"0", 33.0, 4}, {0, -1.0, -1}};
    for (const Position& p : positions) {
        EXPECT_EQ(callByName("getTilePosition", {p.axis, p.value}).toInt(), p.expected) << p.axis.toString();
    }
}

TEST_F(ScriptTilesGame, TileOfACollision) {
    auto event = std::make_shared<models::actor::Collision>();
    struct Case {
        const char* name;
        bool thisTile, otherTile;
        // Physics units: 1.6 is the boundary at 16 pixels.
        rt::Float x, y, normalX, normalY;
        rt::Int row, col;
    };
    // Ten pixels make one physics unit, so 2.5 is pixel 25 and lies in column 25 / 16 = 1. At
    // exactly 16 pixels columns 0 and 1 both touch the point and the normal decides. If the other
    // side is the tile, the cell lies where the normal points: -1 gives column 0 and 1 gives
    // column 1. If this side is the tile, the choice is reversed. The point at 1.56 is pixel 15.6,
    // which rounds to 16 and is then treated as a boundary too.
    const Case cases[] = {
        {"inside a tile", false, true, 2.5, 0.5, 0, 0, 0, 1},
        {"boundary, normal to the left", false, true, 1.6, 0.5, -1, 0, 0, 0},
        {"boundary, normal to the left, this side the tile", true, false, 1.6, 0.5, -1, 0, 0, 1},
        {"boundary, normal to the right", false, true, 1.6, 0.5, 1, 0, 0, 1},
        {"boundary, normal to the right, this side the tile", true, false, 1.6, 0.5, 1, 0, 0, 0},
        {"boundary, normal rounds to 0", false, true, 1.6, 0.5, -0.04, 0, 0, 1},
        {"boundary above", false, true, 0.5, 1.6, 0, -1, 0, 0},
        {"boundary above, this side the tile", true, false, 0.5, 1.6, 0, -1, 1, 0},
        {"point rounded to the boundary", false, true, 1.56, 0.5, -1, 0, 0, 0},
        {"not a tile collision", false, false, 2.5, 0.5, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event->thisCollidedWithTile = c.thisTile;
        event->otherCollidedWithTile = c.otherTile;
        auto point = std::make_shared<models::actor::CollisionPoint>(c.x, c.y, c.normalX, c.normalY);
        // Axis 0 asks for the column. The null axis in the call by name falls to the other one and
        // asks for the row, so one collision checks both.
        EXPECT_EQ(ScriptTiles::getTilePositionForCollision(0, event, point), c.col);
        EXPECT_EQ(callByName("getTilePositionForCollision", {Dynamic(), Dynamic(event), Dynamic(point)}).toInt(),
                  c.row);
        // Row 0 holds colliding tiles only.
        EXPECT_EQ(ScriptTiles::getTileForCollision(event, point) != nullptr, c.row == 0);
        EXPECT_EQ(ScriptTiles::getTileDataForCollision(event, point), c.row == 0 ? "rock" : "");
    }

    // Found on any interactive layer; a tile without collision is no answer.
    event->otherCollidedWithTile = true;
    // 5.0 units are pixel 50, and 50 / 16 lands in row 3, which is empty on "Ground". The first
    // lookup therefore finds nothing, and the second finds the tile placed on "Back".
    auto row3 = std::make_shared<models::actor::CollisionPoint>(0.5, 5.0, 0, 0);
    EXPECT_EQ(ScriptTiles::getTileForCollision(event, row3), nullptr);
    ScriptTiles::setTileAt(3, 0, layer("Back"), 8, 0);
    EXPECT_EQ(ScriptTiles::getTileForCollision(event, row3), ScriptTiles::getTileAt(3, 0, layer("Back")));
    // Pixel 120 is in row 7, where the animated tile exists but has no collision.
    auto row7 = std::make_shared<models::actor::CollisionPoint>(0.5, 12.0, 0, 0);
    EXPECT_EQ(ScriptTiles::getTileForCollision(event, row7), nullptr);
    EXPECT_EQ(ScriptTiles::getTileForCollision(nullptr, row7), nullptr);
    // A value of the wrong type in place of the point counts as no point: the answer is null, not
    // an error.
    EXPECT_TRUE(callByName("getTileForCollision", {Dynamic(event), Dynamic("no point")}).isNull());

    // With a tile width of 0 no column can be worked out. Both collision operations must then
    // raise a TextError, the error type scripts deal in. This comes last because the scene is
    // unusable for tile lookups afterwards.
    engine().scene->tileWidth = 0;
    try {
        ScriptTiles::getTileForCollision(event, row3);
        ADD_FAILURE() << "no error";
    } catch (const rt::TextError& e) {
        EXPECT_EQ(std::string(e.what()), "Mod by 0 Error.");
    }
    EXPECT_THROW(ScriptTiles::getTilePositionForCollision(0, event, row3), rt::TextError);
}

TEST_F(ScriptTilesGame, PlacedTilesBringTheirCollidersAndRemovedOnesTakeThemAway) {
    auto back = layer("Back");
    const std::string key = "ID-48-32-5";
    const int before = bodies();

    // Cleared first, so that the check after the call sees only what setTileAt itself has set. The
    // same is done before each later check of this flag.
    engine().tileUpdated = false;
    ScriptTiles::setTileAt(2, 3, back, 8, 0);
    EXPECT_TRUE(engine().tileUpdated);
    EXPECT_EQ(ScriptTiles::getTileIDAt(2, 3, back), 0);
    auto collider = dynamicTile(key);
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->ID, 100000000);
    EXPECT_EQ(collider->groupID, 1);
    EXPECT_EQ(collider->name(), "Terrain");
    EXPECT_FALSE(collider->visible());
    EXPECT_EQ(bodies(), before + 1);
    ASSERT_TRUE(collider->body);
    b2Body* body = collider->body->get();
    // 48 and 32 pixels at ten to the unit: the body stands at the cell's top left corner, not at
    // its centre, and the shape's vertices are measured from there.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 4.8f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 3.2f);
    // The shape made for 32-pixel tiles, halved for the scene's 16-pixel ones.
    const auto model = models::GameModel::get()->shapes->get(0);
    ASSERT_TRUE(model && body->GetFixtureList());
    const auto* fitted = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    ASSERT_EQ(fitted->m_count, model->m_count);
    // Finds the rightmost vertex. The search starts from 0, so a shape lying wholly left of its
    // origin would read as 0.
    auto widest = [](const b2PolygonShape& s) {
        float x = 0;
        for (int i = 0; i < s.m_count; ++i) x = std::max(x, s.m_vertices[i].x);
        return x;
    };
    EXPECT_FLOAT_EQ(widest(*fitted), widest(*model) * 0.5f);

    // The same tile again: the old collider leaves the world before the new one comes.
    ScriptTiles::setTileAt(2, 3, back, 8, 0);
    auto second = dynamicTile(key);
    ASSERT_TRUE(second);
    // The old actor is still held by collider, so its address cannot be reused and the comparison
    // really tells two objects apart.
    EXPECT_NE(second, collider);
    EXPECT_TRUE(collider->destroyed);
    EXPECT_EQ(collider->body, nullptr);
    EXPECT_EQ(bodies(), before + 1);

    // A tile ID the tileset does not have empties the cell and still redraws.
    engine().tileUpdated = false;
    ScriptTiles::setTileAt(2, 3, back, 8, 99);
    EXPECT_TRUE(engine().tileUpdated);
    EXPECT_FALSE(ScriptTiles::tileExistsAt(2, 3, back));
    EXPECT_FALSE(dynamicTile(key));
    EXPECT_TRUE(second->destroyed);
    EXPECT_EQ(bodies(), before);

    // An empty cell: nothing to remove, no redraw.
    engine().tileUpdated = false;
    ScriptTiles::removeTileAt(2, 3, back);
    EXPECT_FALSE(engine().tileUpdated);

    // Placed and removed by name.
    callByName("setTileAt", {1, 0, Dynamic(back), 8, 0});
    // Row 1, column 0 is x 0 and y 16, hence this key.
    ASSERT_TRUE(dynamicTile("ID-0-16-5"));
    callByName("removeTileAt", {1, 0, Dynamic(back)});
    EXPECT_FALSE(dynamicTile("ID-0-16-5"));
    EXPECT_FALSE(ScriptTiles::tileExistsAt(1, 0, back));
    EXPECT_EQ(bodies(), before);

    // A tile without collision, an unknown tileset and a tileset ID of another resource make no collider.
    struct Case {
        const char* name;
        rt::Int tilesetID, tileID;
        bool placed;
    };
    // The order matters. The first case leaves a tile in cell 4, 4, and the second expects the
    // cell to be empty, so an unknown tileset must clear what was there and not merely place
    // nothing.
    const Case cases[] = {{"no collision", 8, 1, true}, {"no such resource", 999, 0, false}, {"a sound", 6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptTiles::setTileAt(4, 4, back, c.tilesetID, c.tileID);
        EXPECT_EQ(ScriptTiles::tileExistsAt(4, 4, back), c.placed);
        EXPECT_EQ(bodies(), before);
    }

    // Only interactive layers take tiles.
    for (auto target : {layer("Sky"), std::shared_ptr<models::scene::RegularLayer>()}) {
        engine().tileUpdated = false;
        ScriptTiles::setTileAt(0, 0, target, 8, 0);
        ScriptTiles::removeTileAt(0, 0, target);
        EXPECT_FALSE(engine().tileUpdated);
    }
    EXPECT_EQ(bodies(), before);
}

TEST_F(ScriptTilesGame, AnimatedTilesAreListedOnce) {
    auto ground = layer("Ground");
    auto animated = ScriptTiles::getTileAt(7, 0, ground);
    ASSERT_TRUE(animated);
    // Compares pointers, so it counts entries for this one Tile object and not for tiles that look
    // alike.
    auto count = [&] {
        const auto& list = *engine().animatedTiles;
        return std::count(list.begin(), list.end(), animated);
    };
    // Five cells of row 7 show the tile, yet the list has one entry for it. Listing it once per
    // cell would put the same shared object in the list several times.
    ASSERT_EQ(count(), 1);
    ScriptTiles::setTileAt(3, 3, ground, 8, 1);
    ScriptTiles::setTileAt(3, 4, layer("Back"), 8, 1);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(ScriptTiles::getTileAt(3, 3, ground), animated);
}

TEST_F(ScriptTilesGame, WithoutPhysicsTilesMarkTheCollisionGrid) {
    auto ground = interactive("Ground");
    ASSERT_TRUE(ground->tiles->hasGrid());
    // Set only now, after the scene was built with physics. The world therefore exists, and
    // bodies() can show that placing a tile adds nothing to it.
    Engine::NO_PHYSICS = true;
    const int before = bodies();
    ScriptTiles::setTileAt(4, 1, ground, 8, 0);
    // isSolid takes the column first, the reverse of setTileAt: row 4, column 1 is asked for as
    // (1, 4).
    EXPECT_TRUE(ground->tiles->isSolid(1, 4));
    EXPECT_EQ(bodies(), before);
    // This is the key the collider would have had: column 1 is x 16, row 4 is y 64, on layer 0.
    EXPECT_FALSE(dynamicTile("ID-16-64-0"));
    ScriptTiles::removeTileAt(4, 1, ground);
    EXPECT_FALSE(ground->tiles->isSolid(1, 4));
    // The scene's own colliding tiles are solid cells until removed.
    EXPECT_TRUE(ground->tiles->isSolid(0, 0));
    ScriptTiles::removeTileAt(0, 0, ground);
    EXPECT_FALSE(ground->tiles->isSolid(0, 0));
}

TEST_F(ScriptTilesGame, DynamicTilesByKey) {
    auto shape = std::make_shared<b2PolygonShape>();
    // SetAsBox takes half sizes, so 0.8 gives a box of 1.6 units, which is one 16-pixel tile.
    shape->SetAsBox(0.8f, 0.8f);
    const int before = bodies();
    // The arguments after the shape are x, y and layer ID, the same three parts in the same order
    // as in the key.
    ScriptTiles::createDynamicTile(shape, 32, 16, 1, 16, 16);
    auto first = dynamicTile("ID-32-16-1");
    ASSERT_TRUE(first);
    // Made again under the same key: one collider stays.
    ScriptTiles::createDynamicTile(shape, 32, 16, 1, 16, 16);
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(bodies(), before + 1);
    // A position that is not whole keeps its fraction in the key.
    ScriptTiles::createDynamicTile(shape, 2.5, 0, 1, 16, 16);
    EXPECT_TRUE(dynamicTile("ID-2.5-0-1"));
    // Two keys now hold one collider each; the repeated call above has added nothing.
    EXPECT_EQ(bodies(), before + 2);
    // No shape, none made; by name no shape can be given.
    ScriptTiles::createDynamicTile(nullptr, 64, 64, 1, 16, 16);
    callByName("createDynamicTile", {Dynamic(), 64, 64, 1, 16, 16});
    EXPECT_FALSE(dynamicTile("ID-64-64-1"));
    EXPECT_EQ(bodies(), before + 2);
}

TEST_F(ScriptTilesGame, HiddenShownAndFadedLayers) {
    for (const char* name : {"Ground", "Sky"}) {
        SCOPED_TRACE(name);
        auto target = layer(name);
        callByName("hideTileLayer", {Dynamic(target)});
        // Hiding works through alpha alone. The layer stays visible and keeps its parent, so
        // showing it again only has to restore the alpha.
        EXPECT_EQ(target->alpha(), 0);
        EXPECT_TRUE(target->visible());
        EXPECT_TRUE(target->parent());
        EXPECT_EQ(ScriptTiles::getTileLayerOpacity(target), 0);
        callByName("showTileLayer", {Dynamic(target)});
        EXPECT_EQ(ScriptTiles::getTileLayerOpacity(target), 100);
    }
    ScriptTiles::hideTileLayer(nullptr);
    // Opacity is alpha times 100, and a null layer reads as 0, the same as a hidden one.
    EXPECT_EQ(ScriptTiles::getTileLayerOpacity(nullptr), 0);

    auto ground = layer("Ground");
    ScriptTiles::fadeTileLayerTo(ground, 0.5, 2, nullptr);
    // At 10 ms a step, 100 steps are one second, half of the fade. From 1 to 0.5 the alpha is then
    // 1 - 0.25 = 0.75.
    steps(100);
    EXPECT_NEAR(ground->alpha(), 0.75, 1e-9);
    steps(100);
    EXPECT_DOUBLE_EQ(ground->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(ScriptTiles::getTileLayerOpacity(ground), 50);

    // A new fade replaces the running one from the alpha reached, with the same tween.
    const auto tween = ground->alphaTween;
    ScriptTiles::fadeTileLayerTo(ground, 0, 1, nullptr);
    steps(50);
    // The second fade starts from 0.5 and lasts one second, so after 50 steps it is halfway to 0,
    // at 0.25.
    EXPECT_NEAR(ground->alpha(), 0.25, 1e-9);
    callByName("fadeTileLayerTo", {Dynamic(ground), 1, 0.5});
    EXPECT_EQ(ground->alphaTween, tween);
    steps(25);
    // Started from the 0.25 reached, not from 0 or 1: halfway to 1 is 0.25 + 0.375 = 0.625.
    EXPECT_NEAR(ground->alpha(), 0.625, 1e-9);
    steps(25);
    EXPECT_DOUBLE_EQ(ground->alpha(), 1);
    // A zero duration ends at once.
    ScriptTiles::fadeTileLayerTo(ground, 0.2, 0, nullptr);
    // No step is run before this check; the alpha has to be there when the call returns.
    EXPECT_DOUBLE_EQ(ground->alpha(), 0.2);
    callByName("fadeTileLayerTo", {});
}

TEST_F(ScriptTilesGame, LayerSettings) {
    auto ground = interactive("Ground");
    auto sky = std::dynamic_pointer_cast<BackgroundLayer>(layer("Sky"));
    ASSERT_TRUE(sky);
    callByName("setBlendModeForLayer", {Dynamic(ground), static_cast<rt::Int>(platform::BlendMode::MULTIPLY)});
    EXPECT_EQ(ground->blendMode(), platform::BlendMode::MULTIPLY);
    // The mode must reach the tile layer inside as well as the layer that holds it.
    EXPECT_EQ(ground->tiles->blendMode(), platform::BlendMode::MULTIPLY);
    ScriptTiles::setBlendModeForLayer(sky, platform::BlendMode::ADD);
    EXPECT_EQ(sky->blendMode(), platform::BlendMode::ADD);

    ScriptTiles::setScrollFactorForLayer(ground, 0.5, 0.25);
    EXPECT_EQ(ground->scrollFactorX, 0.5);
    EXPECT_EQ(ground->scrollFactorY, 0.25);
    auto stars = std::dynamic_pointer_cast<BackgroundLayer>(layer("Stars"));
    auto scrolling = std::dynamic_pointer_cast<models::scene::ScrollingBitmap>(stars->bgChild);
    ASSERT_TRUE(scrolling);
    ScriptTiles::setScrollFactorForLayer(stars, 0, 0);
    EXPECT_EQ(stars->scrollFactorX, 0);
    // A scroll factor of 0 also has to switch off the parallax of the scrolling child. Changing
    // only the layer's own factors would leave the two out of step.
    EXPECT_FALSE(scrolling->parallax);
    callByName("setScrollFactorForLayer", {Dynamic(), 3, 3});

    // Marks the trace position so that the last check can show that adding a layer and placing a
    // tile on it logged nothing.
    auto mark = game->mark();
    ScriptTiles::addTileLayer("Extra", 1);
    auto extra = interactive("Extra");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->ID, 7);
    EXPECT_EQ(extra->order, 1);
    EXPECT_EQ(engine().master->getChildIndex(extra.get()), 1);
    EXPECT_EQ(extra->scrollFactorX, 1);
    EXPECT_EQ(extra->alpha(), 1);
    ASSERT_TRUE(extra->tiles);
    EXPECT_EQ(extra->tiles->numCols, 5);
    EXPECT_EQ(extra->tiles->numRows, 8);
    EXPECT_FALSE(extra->tiles->hasGrid());
    EXPECT_TRUE(engine().interactiveLayers->contains(extra));
    EXPECT_EQ(engine().getLayerById(7, false), extra);
    // Shows that the new layer works like the scene's own: its ID 7 becomes the last part of the
    // collider's key.
    ScriptTiles::setTileAt(1, 1, extra, 8, 0);
    EXPECT_TRUE(dynamicTile("ID-16-16-7"));
    EXPECT_TRUE(game->tracesSince(mark).empty());
}

TEST_F(ScriptTilesGame, Backgrounds) {
    auto sky = std::dynamic_pointer_cast<BackgroundLayer>(layer("Sky"));
    auto stars = std::dynamic_pointer_cast<BackgroundLayer>(layer("Stars"));
    ASSERT_TRUE(sky && stars);
    const auto layerCount = engine().getNumberOfLayers();

    ScriptTiles::addBackground("Stars", "More Stars", 0);
    auto more = std::dynamic_pointer_cast<BackgroundLayer>(layer("More Stars"));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->resourceID, 10);
    EXPECT_EQ(more->scrollFactorX, 0);
    EXPECT_FALSE(more->customScroll);
    EXPECT_EQ(engine().master->getChildIndex(more.get()), 0);
    EXPECT_TRUE(engine().backgroundLayers->contains(more));
    // "Nothing" names no resource and "Tiles" names one that is not a background. Neither may add
    // a layer, which the count below confirms.
    for (const char* name : {"Nothing", "Tiles"}) ScriptTiles::addBackground(name, "Never", 0);
    EXPECT_FALSE(engine().getLayerByName("Never", false));
    EXPECT_EQ(engine().getNumberOfLayers(), layerCount + 1);

    // A null layer: every background layer of the scene; an interactive layer: none.
    auto scrolled = [](const std::shared_ptr<BackgroundLayer>& l) {
        // Null for a background without a scrolling child, so the result is checked before the
        // velocities are read.
        return std::dynamic_pointer_cast<models::scene::ScrollingBitmap>(l->bgChild);
    };
    ASSERT_TRUE(scrolled(stars) && scrolled(more));
    callByName("setScrollSpeedForBackground", {Dynamic(), 0, 1});
    for (const auto& l : {stars, more}) {
        EXPECT_EQ(scrolled(l)->xVelocity, 0);
        EXPECT_EQ(scrolled(l)->yVelocity, 1);
        EXPECT_TRUE(scrolled(l)->scrolling);
    }
    ScriptTiles::setScrollSpeedForBackground(stars, 2, 0);
    // A layer that is not a background is ignored. It must not be treated like null, which would
    // change "Stars" and "More Stars" as well.
    ScriptTiles::setScrollSpeedForBackground(layer("Ground"), 5, 5);
    EXPECT_EQ(scrolled(stars)->xVelocity, 2);
    EXPECT_EQ(scrolled(more)->xVelocity, 0);
    ScriptTiles::setScrollSpeedForBackground(stars, 0, 0);
    // A speed of 0 on both axes stops the scrolling altogether.
    EXPECT_FALSE(scrolled(stars)->scrolling);

    auto picture = std::make_shared<platform::BitmapData>(4, 4, true, 0xFF00FF00u);
    ScriptTiles::addBackgroundFromImage(picture, true, "Tiled", 1);
    auto tiled = std::dynamic_pointer_cast<BackgroundLayer>(layer("Tiled"));
    ASSERT_TRUE(tiled);
    // The picture came from the caller and not from a resource, so the layer carries no resource
    // ID.
    EXPECT_EQ(tiled->resourceID, -1);
    EXPECT_TRUE(scrolled(tiled));
    ScriptTiles::addBackgroundFromImage(picture, false, "Still", 1);
    auto still = std::dynamic_pointer_cast<BackgroundLayer>(layer("Still"));
    ASSERT_TRUE(still && still->bitmap);
    EXPECT_EQ(still->bitmap->bitmapData(), picture);

    auto other = std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFF0000u);
    ScriptTiles::changeBackgroundImage(still, other);
    EXPECT_EQ(still->bitmap->bitmapData(), other);
    // A null picture leaves the current one in place.
    ScriptTiles::changeBackgroundImage(still, nullptr);
    EXPECT_EQ(still->bitmap->bitmapData(), other);

    ScriptTiles::changeBackground(sky, "Tiles");
    ScriptTiles::changeBackground(layer("Ground"), "Stars");
    // Neither call above may change anything: "Tiles" is no background, and "Ground" is no
    // background layer.
    EXPECT_EQ(sky->resourceID, 9);
    callByName("changeBackground", {Dynamic(sky), "Stars"});
    EXPECT_EQ(sky->resourceID, 10);
    EXPECT_TRUE(scrolled(sky));
}

TEST_F(ScriptTilesGame, ColorBackground) {
    // A reference to the layer's own drawing, so each check below sees the current commands
    // without fetching it again. Every setColorBackground call has to redraw this same object.
    const auto& drawing = *engine().colorLayer->graphics();
    ASSERT_FALSE(drawing.empty());  // the scene's own colour
    // As the only colour, -2 leaves the drawing empty. As the second colour, further down, it
    // gives a plain fill of the first.
    ScriptTiles::setColorBackground(-2);
    EXPECT_TRUE(drawing.empty());
    // Collects the colours of plain fills only. A gradient begins with another command, so a
    // drawing that is not empty but yields no colours here must be a gradient.
    auto fillColors = [&] {
        std::vector<std::uint32_t> out;
        for (const auto& command : drawing.commands()) {
            if (command.op == platform::Graphics::Op::BeginFill) out.push_back(command.color);
        }
        return out;
    };
    callByName("setColorBackground", {0xFF8800});
    EXPECT_EQ(fillColors(), std::vector<std::uint32_t>{0xFF8800u});
    ScriptTiles::setColorBackground(0xFF0000, 0x0000FF);
    EXPECT_FALSE(drawing.empty());
    EXPECT_TRUE(fillColors().empty());  // a gradient fill
    ScriptTiles::setColorBackground(0x123456, -2);
    EXPECT_EQ(fillColors(), std::vector<std::uint32_t>{0x123456u});
}

TEST_F(ScriptTilesGame, DrawingTarget) {
    auto& g = *engine().g;
    auto ground = interactive("Ground");
    ScriptTiles::setDrawingLayer(ground);
    EXPECT_EQ(g.graphics, ground->overlay->graphics());
    ScriptTiles::setDrawingLayer(layer("Sky"));
    // A background layer and null both leave the earlier target in place, so drawing goes on where
    // it was.
    ScriptTiles::setDrawingLayer(nullptr);
    EXPECT_EQ(g.graphics, ground->overlay->graphics());
    ScriptTiles::setDrawingLayerToSceneLayer();
    EXPECT_EQ(g.graphics, engine().transitionLayer->graphics());
    auto actor = engine().getActor(0);
    ASSERT_TRUE(actor && actor->layer);
    callByName("setDrawingLayerToActorLayer", {Dynamic(actor)});
    EXPECT_EQ(g.graphics, actor->layer->overlay->graphics());
    // Without an actor the last target stays too.
    callByName("setDrawingLayerToActorLayer", {});
    EXPECT_EQ(g.graphics, actor->layer->overlay->graphics());
}

}  // namespace
}  // namespace tindral::test
