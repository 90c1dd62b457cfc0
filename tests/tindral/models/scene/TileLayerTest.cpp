// Tile layers, tiles, tilesets and autotiles without a scene file: cells, neighbour flags, the visible range
// and the sheet's layout.
#include <gtest/gtest.h>

#include <set>

#include "platform/display/BitmapData.h"
#include "platform/display/Tileset.h"
#include "runtime/Error.h"
#include "support/EngineFixture.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/AutotileFormat.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::test {
namespace {

using models::scene::AutotileFormat;
using models::scene::Corners;
using models::scene::Tile;
using models::scene::TileLayer;
using models::scene::Tileset;

// A format with three variants: flags 0 (surrounded), 255 (alone) and every other combination.
std::shared_ptr<AutotileFormat> threeVariants() {
    auto inner = std::make_shared<Corners>(), alone = std::make_shared<Corners>(), edge = std::make_shared<Corners>();
    auto corners = std::make_shared<AutotileFormat::CornersArray>();
    // The index is the flag value itself. The 256 entries share three objects, and the format
    // counts distinct ones, which makes three variants.
    for (int i = 0; i < 256; ++i) corners->set(i, i == 0 ? inner : i == 255 ? alone : edge);
    return std::make_shared<AutotileFormat>("Three", 0, 2, 3, corners);
}

std::shared_ptr<Tileset> tilesetOf(int id, int count, const std::shared_ptr<AutotileFormat>& format = nullptr) {
    // The tileset comes first because each tile is given it on construction.
    auto set = std::make_shared<Tileset>(id, -1, "Set", count, 1, 16, 16, false, nullptr);
    for (int i = 0; i < count; ++i) {
        // Only tile 0 gets the format, so one set offers an autotile and plain tiles to place
        // beside it.
        set->tiles->set(i, std::make_shared<Tile>(i, -1, "", i, nullptr, i == 0 ? format : nullptr, nullptr, set));
    }
    return set;
}

class TileLayers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(kit::GameKit());
        Engine::screenWidth = 80;
        Engine::screenHeight = 130;
        Engine::sceneWidth = 320;
        Engine::sceneHeight = 320;
        scene = std::make_shared<models::Scene>(0, "S");
        // 320 / 16 makes 20 cells each way.
        scene->sceneWidth = scene->sceneHeight = 320;
        scene->tileWidth = scene->tileHeight = 16;
    }
    std::shared_ptr<models::Scene> scene;
};

TEST_F(TileLayers, CellsOutsideTheGridAreIgnored) {
    // The constructor takes columns before rows, but setTileAt takes the row first. Row 15 is thus
    // just outside, and (14, 19) is the last cell.
    TileLayer layer(0, scene, 20, 15);
    auto set = tilesetOf(1, 2);
    layer.setTileAt(15, 0, set->tiles->get(1));
    layer.setTileAt(0, -1, set->tiles->get(1));
    layer.setTileAt(0, 0, nullptr);
    // Neither a write outside the grid nor writing null counts as placing a tile.
    EXPECT_TRUE(layer.noTiles);
    EXPECT_EQ(layer.getTileAt(15, 0), nullptr);
    layer.setTileAt(14, 19, set->tiles->get(1));
    EXPECT_FALSE(layer.noTiles);
    EXPECT_EQ(layer.getTileAt(14, 19), set->tiles->get(1));
    // The product is 2 to the power of 40, which 32 bits cannot hold, so the size has to be
    // refused and not wrapped.
    EXPECT_THROW(TileLayer(0, scene, 1 << 20, 1 << 20), rt::TextError);
    EXPECT_THROW(TileLayer(0, scene, -1, 4), rt::TextError);
}

TEST_F(TileLayers, AutotileFlagsFollowTheNeighbours) {
    auto format = threeVariants();
    ASSERT_EQ(format->autotileArrayLength, 3);
    auto set = tilesetOf(1, 2, format);
    auto autotile = set->tiles->get(0), plain = set->tiles->get(1);
    ASSERT_EQ(autotile->autotiles->length(), 3);
    TileLayer layer(0, scene, 5, 5);
    // These are variant numbers and not flags: flags 0 lead to inner, flags 1 stand for any mixed
    // case, and alone is the format's default.
    const rt::Int inner = format->animIndex->get(0), alone = format->defaultAnimationIndex,
                  edge = format->animIndex->get(1);

    layer.setTileAt(2, 2, autotile);
    EXPECT_EQ(layer.getAutotileAt(2, 2), alone);  // empty all round
    // Every placement also recomputes the autotiles around it. Once the block is full, the centre
    // has eight equal neighbours and flags 0, while the corner (1, 1) still has empty cells
    // outside.
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) layer.setTileAt(r, c, autotile);
    }
    EXPECT_EQ(layer.getAutotileAt(2, 2), inner);
    EXPECT_EQ(layer.getAutotileAt(1, 1), edge);
    // A plain tile beside an autotile sets the flag; removing a plain tile does not recompute.
    layer.setTileAt(2, 4, plain);
    // The cell to the right was empty before, and a different tile counts just like an empty one,
    // so this is still an edge.
    EXPECT_EQ(layer.getAutotileAt(2, 3), edge);
    layer.setTileAt(2, 2, plain);
    EXPECT_EQ(layer.getAutotileAt(1, 2), edge);  // an autotile was replaced: the neighbours were recomputed
    // A plain tile has no variants, so its cell reads 0.
    EXPECT_EQ(layer.getAutotileAt(2, 2), 0);
    const rt::Int before = layer.getAutotileAt(1, 1);
    layer.setTileAt(2, 2, nullptr);
    EXPECT_EQ(layer.getAutotileAt(1, 1), before);

    // The grid's edge counts as the same tile.
    TileLayer corner(1, scene, 3, 3);
    // All four cells are needed: they make the three neighbours of (0, 0) inside the grid equal,
    // and the other five lie beyond the edge. Together that gives flags 0.
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) corner.setTileAt(r, c, autotile);
    EXPECT_EQ(corner.getAutotileAt(0, 0), inner);
}

TEST_F(TileLayers, DrawsTheVisibleCellsOfEachSheet) {
    auto set = tilesetOf(3, 2);
    // A 16 pixel tile is 64 wide at the scale of 4, so the sheet holds two tiles side by side.
    set->pixels = std::make_shared<platform::BitmapData>(2 * 64, 64);
    set->setupFLTileset();
    TileLayer layer(0, scene, 20, 20);
    for (int r = 0; r < 20; ++r) {
        // The checkerboard uses both tiles in every view larger than one cell, which makes the
        // count of one tile map meaningful.
        for (int c = 0; c < 20; ++c) layer.setTileAt(r, c, set->tiles->get((r + c) % 2), false);
    }
    struct Case {
        rt::Int viewX, viewY, firstCol, cols, rows;
    } cases[] = {
        {0, 0, 0, 7, 10},     // int(80 / 16) + 2 columns, int(130 / 16) + 2 rows
        {256, 0, 4, 7, 10},   // 256 / 4 / 16
        {-10, 0, 0, 7, 10},   // truncates toward zero
        {-64, 0, -1, 6, 10},  // column -1 draws nothing
        {1216, 1216, 19, 1, 1},
    };
    for (const auto& c : cases) {
        // The same layer is drawn for every case, so a draw must replace the tile map of the
        // previous one, not add to it.
        layer.draw(c.viewX, c.viewY);
        ASSERT_EQ(layer.numChildren(), 1) << "one tile map for one sheet";
        auto map = std::dynamic_pointer_cast<platform::Tilemap>(layer.getChildAt(0));
        EXPECT_EQ(map->numTiles(), c.cols * c.rows) << c.viewX;
        std::set<double> xs;
        for (const auto& t : map->getTiles()) xs.insert(t->x);
        // Tiles are placed in scene pixels and not relative to the view: for a view at 256 the
        // first column is 4, at 4 * 64 = 256.
        EXPECT_EQ(*xs.begin(), std::max(0, c.firstCol) * 64.0) << c.viewX;
    }
    // The two tiles share the sheet; their cache entries are keyed by tileset and tile.
    EXPECT_TRUE(TileLayer::cacheSource().count(TileLayer::cacheKey(3, 1)));
    EXPECT_EQ(TileLayer::cacheKey(5000, 7), 5000LL * 1000000 + 7);  // no 32-bit wrap
}

TEST_F(TileLayers, AnAnimatedAutotileDrawsItsOwnFrame) {
    auto format = threeVariants();
    auto set = std::make_shared<Tileset>(4, -1, "Anim", 1, 1, 16, 16, false, nullptr);
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    // The first update brings the time to exactly 10, which is not yet past the duration; the
    // second moves to frame 1.
    durations->push(10);
    durations->push(10);
    auto autotile = std::make_shared<Tile>(0, -1, "", 0, durations, format, nullptr, set);
    set->tiles->set(0, autotile);
    // strip: two frames, each a block of 2 x 3 tiles of 64 pixels
    autotile->autotiles->get(format->defaultAnimationIndex)
        ->loadAnimationPixels(std::make_shared<platform::BitmapData>(2 * 64, 64));
    TileLayer layer(0, scene, 3, 3);
    // With no equal neighbour the cell shows the default variant, the one whose strip was loaded
    // above.
    layer.setTileAt(1, 1, autotile);
    Engine::paused = false;
    autotile->update(10);
    autotile->update(10);
    ASSERT_EQ(autotile->currFrame, 1);
    layer.draw(0, 0);
    auto map = std::dynamic_pointer_cast<platform::Tilemap>(layer.getChildAt(0));
    ASSERT_EQ(map->numTiles(), 1);
    // The ID is the frame within the variant's own strip, not the tile's place on the tileset's
    // sheet.
    EXPECT_EQ(map->getTileAt(0)->id, 1);
}

TEST_F(TileLayers, FramesOfAnimatedTiles) {
    auto set = tilesetOf(1, 1);
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    durations->push(100);
    durations->push(0);
    Tile tile(0, -1, "", 0, durations, nullptr, nullptr, set);
    int changedAt = 0;
    // Ten updates make 100 ms, which is not enough. The eleventh makes 110, and the 10 left over
    // carry into the next frame.
    for (int step = 1; step <= 11 && !changedAt; ++step) {
        tile.update(10);
        if (tile.currFrame == 1) changedAt = step;
    }
    EXPECT_EQ(changedAt, 11);  // strictly more than 100 ms
    EXPECT_EQ(tile.currTime, 10);
    tile.update(10);  // a duration of 0 moves on at once
    EXPECT_EQ(tile.currFrame, 0);
    Engine::paused = true;
    // 500 ms would be far more than frame 0 needs, so only the pause can hold it back.
    for (int i = 0; i < 50; ++i) tile.update(10);
    EXPECT_EQ(tile.currFrame, 0);
    // The flag is static and would otherwise stay set after this test.
    Engine::paused = false;
}

TEST_F(TileLayers, SheetLayout) {
    Engine::SCALE = 1;
    auto set = std::make_shared<Tileset>(1, -1, "Sheet", 2, 1, 32, 32, false, nullptr);
    auto sheet = std::make_shared<platform::BitmapData>(64, 32, true, 0xFF0000FF);
    sheet->fillRect({32, 0, 32, 32}, 0xFF00FF00);
    auto out = set->convertPixels(sheet);
    // Each tile gets a border of one pixel on every side: 32 + 2 = 34, and two across make 68.
    // Tile 1 therefore starts at 34 and its own pixels at 35.
    EXPECT_EQ(out->width(), 68);
    EXPECT_EQ(out->height(), 34);
    EXPECT_EQ(out->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(35, 1), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(0, 5), 0xFF0000FFu);   // the extruded border
    EXPECT_EQ(out->getPixel32(34, 5), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(0, 0), 0u);            // border corners stay clear

    Engine::SCALE = 2;
    auto wide = std::make_shared<Tileset>(2, -1, "Wide", 8, 2, 16, 16, false, nullptr);
    // The tile's image is number 10, and with 8 across that is column 2 of row 1. At scale 2 a
    // cell is 32 + 2 = 34, so x = 2 * 34 + 1 = 69 and y = 34 + 1 = 35.
    wide->tiles->set(0, std::make_shared<Tile>(0, -1, "", 10, nullptr, nullptr, nullptr, wide));
    const auto r = wide->getImageSourceForTile(0, 16, 16);
    EXPECT_EQ(r.x, 69);
    EXPECT_EQ(r.y, 35);
    EXPECT_EQ(r.width, 32);
    // The column is a remainder by this number, so 0 must end in an error.
    wide->framesAcross = 0;
    try {
        wide->getImageSourceForTile(0, 16, 16);
        ADD_FAILURE();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Mod by 0 Error.");
    }
}

TEST_F(TileLayers, AutotileStripsTakeQuartersOfTheBlock) {
    Engine::SCALE = 1;
    // The points go in the order top left, top right, bottom right, bottom left, and each names
    // the quarter of the block to copy from. The top two are exchanged here, so a plain copy of
    // the block would fail.
    auto inner = std::make_shared<Corners>(Corners::Point{1, 0}, Corners::Point{0, 0}, Corners::Point{0, 1},
                                           Corners::Point{1, 1});
    auto corners = std::make_shared<AutotileFormat::CornersArray>();
    // One object for all flags means a single variant, and so a single strip.
    for (int i = 0; i < 256; ++i) corners->set(i, inner);
    auto format = std::make_shared<AutotileFormat>("One", 0, 1, 1, corners);
    EXPECT_EQ(format->autotileArrayLength, 1);
    auto set = tilesetOf(1, 1);
    Tile tile(0, -1, "", 0, nullptr, format, nullptr, set);
    // a 4 x 4 block: quarters coloured 1 (top left), 2 (top right), 3, 4
    auto strip = std::make_shared<platform::BitmapData>(4, 4, true, 0);
    strip->fillRect({0, 0, 2, 2}, 0xFF000001);
    strip->fillRect({2, 0, 2, 2}, 0xFF000002);
    strip->fillRect({0, 2, 2, 2}, 0xFF000003);
    strip->fillRect({2, 2, 2, 2}, 0xFF000004);
    auto strips = tile.createAutotileAnimations(strip, format);
    ASSERT_EQ(strips->length(), 1);
    auto v = strips->get(0);
    EXPECT_EQ(v->getPixel32(0, 0), 0xFF000002u);  // tl from (1, 0)
    EXPECT_EQ(v->getPixel32(2, 0), 0xFF000001u);  // tr from (0, 0)
    EXPECT_EQ(v->getPixel32(2, 2), 0xFF000004u);  // br from (1, 1)
    EXPECT_EQ(v->getPixel32(0, 2), 0xFF000003u);  // bl from (0, 1)
}

}  // namespace
}  // namespace tindral::test
