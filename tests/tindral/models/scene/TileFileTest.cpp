// The scene tile file: runs of equal cells per layer block, and what a damaged or hostile file does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "runtime/Error.h"
#include "support/EngineFixture.h"
#include "tindral/models/Scene.h"
#include "tindral/models/collision/Grid.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::test {
namespace {

using models::Scene;
using models::scene::Tileset;

struct TileRun {
    int v, tileset, tile, n;
};

void be32(std::vector<std::uint8_t>& out, std::int32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(std::uint32_t(v) >> s));
}
void be16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

struct Block {
    int layerID;
    std::vector<TileRun> runs;
    int extra = 0;        // padding bytes after the runs, counted in the declared length
    int lengthDelta = 0;  // added to the declared length only
};

std::vector<std::uint8_t> file(const std::vector<Block>& blocks) {
    std::vector<std::uint8_t> out;
    for (const auto& b : blocks) be32(out, 8 + 8 * static_cast<int>(b.runs.size()) + b.extra + b.lengthDelta);
    for (const auto& b : blocks) {
        be32(out, b.layerID);
        be32(out, 0);
        for (const auto& r : b.runs) {
            be16(out, r.v);
            be16(out, r.tileset);
            be16(out, r.tile);
            be16(out, r.n);
        }
        out.insert(out.end(), b.extra, 0xEE);
    }
    return out;
}

class TileFile : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(kit::GameKit::sample());
        tiles = resource<Tileset>(8);
        // 5 x 3 cells of 16 pixels.
        scene = std::make_shared<Scene>(7, "Tiles");
        scene->sceneWidth = 80;
        scene->sceneHeight = 48;
        scene->tileWidth = scene->tileHeight = 16;
        scene->animatedTiles = std::make_shared<rt::Array<std::shared_ptr<models::scene::Tile>>>();
    }
    std::shared_ptr<Scene::TileLayerTable> read(const std::vector<Block>& blocks) {
        return scene->readRawLayers(file(blocks), static_cast<rt::Int>(blocks.size()));
    }
    std::shared_ptr<Tileset> tiles;
    std::shared_ptr<Scene> scene;
};

TEST_F(TileFile, RunsFillCellsInRowMajorOrder) {
    auto table = read({{3, {{0, -1, 0, 4}, {0, 8, 0, 0}, {7, 8, 0, 2}, {-1, 8, 1, 1}, {-256, 8, 3, 1}, {0, 8, 0, 30}}}});
    auto layer = table->get(3);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->numCols, 5);
    EXPECT_EQ(layer->numRows, 3);
    auto t0 = tiles->tiles->get(0), t1 = tiles->tiles->get(1);
    // four empty cells, n = 0 fills nothing, then two of tile 0 with variant 7 (wrapping to row 1)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(layer->getTileAt(0, c), nullptr) << c;
    EXPECT_EQ(layer->getTileAt(0, 4), t0);
    EXPECT_EQ(layer->getAutotileAt(0, 4), 7);
    EXPECT_EQ(layer->getTileAt(1, 0), t0);
    EXPECT_EQ(layer->getTileAt(1, 1), t1);
    EXPECT_EQ(layer->getAutotileAt(1, 1), 0);  // -1 is stored as 0
    EXPECT_EQ(layer->getTileAt(1, 2), nullptr);  // tile 3 is past the tileset's three tiles
    EXPECT_EQ(layer->getTileAt(2, 4), t0);       // the long run stops at the grid's end
    // tile 0 collides (collision 0), tile 1 does not (-1)
    EXPECT_TRUE(layer->isSolid(4, 0));
    EXPECT_FALSE(layer->isSolid(1, 1));
    EXPECT_FALSE(layer->isSolid(0, 0));
    // The cells live in the layer's collision grid, sized to the scene.
    ASSERT_TRUE(layer->grid);
    EXPECT_EQ(layer->grid->columns, 5);
    EXPECT_EQ(layer->grid->rows, 3);
    EXPECT_EQ(layer->grid->get_tileWidth(), 16);
    EXPECT_TRUE(layer->grid->getTile(4, 0));
    EXPECT_TRUE(layer->grid->getTile(4, 2));
    EXPECT_FALSE(layer->grid->getTile(1, 1));
    ASSERT_EQ(scene->animatedTiles->length(), 1);
    EXPECT_EQ(scene->animatedTiles->get(0), t1);
}

TEST_F(TileFile, VariantsOfNegativeValues) {
    auto layer = read({{0, {{-256, 8, 0, 1}, {-1, 8, 0, 1}, {7, 8, 0, 1}}}})->get(0);
    EXPECT_EQ(layer->getAutotileAt(0, 0), 255);
    EXPECT_EQ(layer->getAutotileAt(0, 1), 0);
    EXPECT_EQ(layer->getAutotileAt(0, 2), 7);
}

TEST_F(TileFile, BlocksAndTheirLengths) {
    // An animated tile in two layers is listed once; the later of two blocks with one ID wins; a block of length 8
    // has no tiles; every block continues at its start plus its length, whatever padding its runs leave.
    auto table = read({{1, {{0, 8, 1, 1}}, 5},
                       {2, {{0, 8, 1, 1}}},
                       {1, {{0, 8, 0, 1}}},
                       {4, {}},
                       {5, {{0, 8, 0, 2}}, 3}});
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(table->get(1)->getTileAt(0, 0), tiles->tiles->get(0));
    EXPECT_EQ(table->get(2)->getTileAt(0, 0), tiles->tiles->get(1));
    EXPECT_TRUE(table->get(4)->noTiles);
    EXPECT_EQ(table->get(5)->getTileAt(0, 1), tiles->tiles->get(0));
    EXPECT_EQ(scene->animatedTiles->length(), 1);
}

TEST_F(TileFile, NoFileOrNoBlocks) {
    EXPECT_EQ(scene->readRawLayers({}, 3)->count(), 0);
    EXPECT_EQ(scene->readRawLayers(file({{0, {{0, 8, 0, 1}}}}), 0)->count(), 0);
}

TEST_F(TileFile, DamagedFilesAreClearErrors) {
    auto whole = file({{0, {{0, 8, 0, 1}, {0, 8, 0, 1}}}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        rt::Int count;
    } cases[] = {
        {"cut inside a run", std::vector<std::uint8_t>(whole.begin(), whole.end() - 3), 1},
        {"cut inside the lengths", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 2), 1},
        {"more blocks than the file holds", whole, 2},
        {"a count the file could never hold", whole, 0x7FFFFFFF},
        {"a length past the end", file({{0, {{0, 8, 0, 1}}, 0, 0x7FFFFF00}}), 1},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        try {
            scene->readRawLayers(c.bytes, c.count);
            ADD_FAILURE() << c.what;
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "End of file was encountered") << c.what;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
    }
}

TEST_F(TileFile, LongRunsOverASmallGridStayCheap) {
    std::vector<TileRun> runs(20000, TileRun{0, 8, 0, 32767});
    const auto start = std::chrono::steady_clock::now();
    auto layer = read({{0, runs}})->get(0);
    EXPECT_EQ(layer->getTileAt(2, 4), tiles->tiles->get(0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(TileFile, GridSizesAreCheckedBeforeAnythingIsMade) {
    scene->tileWidth = 0;
    EXPECT_THROW(scene->readRawLayers(file({{0, {}}}), 1), rt::TextError);
    scene->tileWidth = 1;
    scene->sceneWidth = 2000000000;
    scene->sceneHeight = 2000000000;
    EXPECT_THROW(scene->readRawLayers(file({{0, {}}}), 1), rt::TextError);
}

}  // namespace
}  // namespace tindral::test
