/*
 * Reads tilesets and backgrounds out of generated games and checks how the records are laid out in
 * memory. Tiles sit in an array at their own ids, with gaps as null, and their pixels depend on an
 * atlas that is loaded separately. Backgrounds come back as scrolling or plain images, with
 * durations that fit their frames.
 */
#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::test {
namespace {

using models::background::ImageBackground;
using models::background::ScrollingBackground;
using models::scene::Tileset;
namespace m = kit::mbs;

class TileAndBackgroundReaders : public EngineTest {};

TEST_F(TileAndBackgroundReaders, TilesAtTheirIds) {
    kit::GameKit game = kit::GameKit::sample();
    auto& t = game.tileset(20, "Sparse", 4, 1);
    // The sheet has four cells. Id 2 is missing, and the last two ids fall outside the sheet on
    // either side.
    t.tiles = {{.id = 0, .collision = 2, .frames = 0, .metadata = "solid"},
               {.id = 1, .autotile = 0, .durations = {105, 33}, .autotileMerge = {4, 7}},
               {.id = 3, .autotile = 9},
               {.id = -1},
               {.id = 2000000000}};
    // Capture starts before the game is opened, so that lines traced during reading are caught.
    rt::TraceCapture trace;
    open(std::move(game));
    auto tileset = resource<Tileset>(20);
    ASSERT_TRUE(tileset);
    EXPECT_EQ(tileset->framesAcross, 4);
    // Neither -1 nor 2000000000 stretches the array, which ends at id 3.
    ASSERT_EQ(tileset->tiles->length(), 4);
    EXPECT_EQ(tileset->tiles->get(2), nullptr);
    auto first = tileset->tiles->get(0);
    EXPECT_EQ(first->collisionID, 2);
    EXPECT_EQ(first->metadata, "solid");
    EXPECT_EQ(first->autotileMergeSet, nullptr);  // empty list: no set
    EXPECT_EQ(first->autotileFormat, nullptr);
    EXPECT_EQ(first->getParent(), tileset);
    auto second = tileset->tiles->get(1);
    // Tile durations are rounded down to tens: 105 becomes 100 and 33 becomes 30.
    EXPECT_EQ(second->durations->items(), (std::vector<rt::Int>{100, 30}));
    ASSERT_TRUE(second->autotileFormat);
    EXPECT_EQ(second->autotileFormat->name, "Basic");
    ASSERT_TRUE(second->autotileMergeSet);
    // The merge set is keyed by its own members, so looking up 7 gives 7.
    EXPECT_EQ(second->autotileMergeSet->get(7), 7);
    EXPECT_EQ(tileset->tiles->get(3)->autotileFormat, nullptr);  // no format 9
    // The tile beyond the sheet was left out, with a trace.
    EXPECT_NE(trace.text().find("Tile 2000000000 lies beyond tileset 20,Sparse"), std::string::npos) << trace.text();
}

TEST_F(TileAndBackgroundReaders, TilesetLoadsWithItsAtlas) {
    open(kit::GameKit::sample());
    auto tiles = resource<Tileset>(8);
    ASSERT_TRUE(tiles);
    EXPECT_FALSE(tiles->graphicsLoaded);  // atlas 1 is not loaded yet
    // Loading the atlas fills in the tileset object already handed out; it is not looked up again.
    data->loadAtlas(1);
    EXPECT_TRUE(tiles->graphicsLoaded);
    EXPECT_EQ(tiles->pixels->width(), 3 * 16 * 4);  // the sheet's three cells at 4x
}

TEST_F(TileAndBackgroundReaders, BackgroundKinds) {
    kit::GameKit game = kit::GameKit::sample();
    auto& b = game.background(20, "Moving");
    b.yVelocity = -0.5;
    b.numFrames = 2;
    b.durations = {105, 33};
    b.xParallaxFactor = 0.25;
    auto& still = game.background(21, "Still");
    still.numFrames = 0;
    still.durations = {100};
    still.repeats = true;
    open(std::move(game));

    auto moving = std::dynamic_pointer_cast<ScrollingBackground>(resource<ImageBackground>(20));
    // Velocity on the y axis alone is enough here, while the background written without any
    // velocity is read as a plain image.
    ASSERT_TRUE(moving);
    EXPECT_DOUBLE_EQ(moving->yVelocity, -0.5);
    EXPECT_DOUBLE_EQ(moving->xVelocity, 0);
    EXPECT_DOUBLE_EQ(moving->parallaxX, 0.25);
    // Unlike those of tiles, background durations are kept as written.
    EXPECT_EQ(moving->durations->items(), (std::vector<rt::Int>{105, 33}));

    auto image = resource<ImageBackground>(21);
    ASSERT_TRUE(image);
    EXPECT_FALSE(std::dynamic_pointer_cast<ScrollingBackground>(image));
    // One duration was written, but with zero frames none is kept.
    EXPECT_EQ(image->durations->length(), 0);
    EXPECT_TRUE(image->repeats);
}

}  // namespace
}  // namespace tindral::test
