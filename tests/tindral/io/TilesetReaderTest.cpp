// Tiles stored at their IDs, which need not be cells of the sheet: a tile's picture is its frame index.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Frame.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;

// A sheet of three cells whose tiles are 0, 1 and 3; tile 3 shows the third cell (frame 2) and collides. Scene 0
// is a white background under one row of 16-pixel cells holding tiles 0, 1 and 3.
TEST(TilesetReading, ATileWhoseIdIsPastTheSheetsCellsDrawsAndCollides) {
    kit::GameKit k;
    k.game.shapes = {{.id = 0, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    k.atlas(0, "Common", {1}, true);
    auto& sheet = k.tileset(1, "Sheet", 3, 1, 16);
    sheet.tiles = {{.id = 0, .frames = 0}, {.id = 1, .frames = 1}, {.id = 3, .collision = 0, .frames = 2}};
    auto& s = k.scene(0, "Level");
    s.width = 80;
    s.height = 128;
    s.tileWidth = s.tileHeight = 16;
    s.layers = {m::ColorBackground{.color = 0xFFFFFF}, m::Layer{.id = 0, .name = "Ground", .order = 0}};
    k.tiles[0] = {
        {.layerID = 0, .runs = {{.tileset = 1, .tile = 0}, {.tileset = 1, .tile = 1}, {.tileset = 1, .tile = 3}}}};
    engine::EngineHarness game(k);
    game.frames(2);

    auto tileset = Data::get()->resources->get(1).as<models::scene::Tileset>();
    ASSERT_TRUE(tileset);
    ASSERT_EQ(tileset->tiles->length(), 4);
    EXPECT_EQ(tileset->tiles->get(2), nullptr);
    auto third = tileset->tiles->get(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->frameIndex, 2);

    auto ground = std::dynamic_pointer_cast<models::scene::Layer>(game.engine().getLayerById(0, false));
    ASSERT_TRUE(ground && ground->tiles);
    EXPECT_EQ(ground->tiles->getTileAt(0, 2), third);
    EXPECT_TRUE(ground->tiles->isSolid(2, 0));
    // The middle of each cell, in window pixels at the game scale of 4, shows the cell of its tile's frame.
    ASSERT_EQ(Engine::SCALE, 4);
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(game.frame().pixel((col * 16 + 8) * 4, 8 * 4) & 0xFFFFFF, kit::frameColor(col) & 0xFFFFFF);
    }
}

}  // namespace
}  // namespace tindral::test
