// The scene's by-name table: its members as declared, and the readers reached by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "support/EngineFixture.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"

namespace tindral::test {
namespace {

using models::Scene;

// The lists are compared whole and in order, so a member added to the table, removed or moved has
// to be changed here at the same position.
TEST(SceneTable, MembersInDeclarationOrder) {
    const rt::Class& cls = Scene::staticClass();
    EXPECT_EQ(cls.listFields(),
              (std::vector<std::string>{"ID",         "name",     "sceneWidth",     "sceneHeight",    "tileWidth",
                                        "tileHeight", "gravityX", "gravityY",       "eventID",        "colorBackground",
                                        "layers",     "actors",   "behaviorValues", "atlases",        "retainsAtlases",
                                        "wireframes", "joints",   "regions",        "terrainRegions", "animatedTiles",
                                        "shapeList",  "currW",    "currH"}));
    EXPECT_EQ(cls.listMethods(),
              (std::vector<std::string>{"load", "unload", "getID", "readActors", "readActorInstance", "readAllLayers",
                                        "readAtlases", "readColorBackground", "readJoints", "readJoint", "readRegions",
                                        "readTerrainRegions", "readRegion", "readTerrainRegion", "readWireframes",
                                        "readRawLayers", "readRawLayer", "addPolygonRegion", "addPolygonTerrain"}));
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"MAX_VERTICES"}));
    EXPECT_EQ(cls.getStatic("MAX_VERTICES"), rt::Dynamic(200));
    // Setting the static by name must reach the C++ variable itself, which the next check reads
    // directly.
    EXPECT_TRUE(cls.setStatic("MAX_VERTICES", rt::Dynamic(12)));
    EXPECT_EQ(Scene::MAX_VERTICES, 12);
    // The variable is shared by the whole test program, so later tests would run with a limit of
    // 12 without this.
    Scene::MAX_VERTICES = 200;
}

// Calls the scene's readers through reflection, on a scene put together by hand instead of loaded.
// What load() would have set, such as the sizes and the list of animated tiles, is therefore
// filled in here.
class SceneByName : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(kit::GameKit::sample());
        // 5 x 3 cells of 16 pixels.
        scene = std::make_shared<Scene>(7, "Tiles");
        scene->sceneWidth = 80;
        scene->sceneHeight = 48;
        scene->tileWidth = scene->tileHeight = 16;
        scene->animatedTiles = std::make_shared<rt::Array<std::shared_ptr<models::scene::Tile>>>();
        // Shares ownership of the same scene, so changes made by a call by name can be checked
        // through the typed pointer.
        self = rt::Dynamic(scene);
    }
    rt::Dynamic call(const char* name, std::vector<rt::Dynamic> args) {
        return rt::reflect::callMethod(self, name, args);
    }
    std::shared_ptr<Scene> scene;
    rt::Dynamic self;
};

// One block of layer 3: a run of four empty cells.
std::shared_ptr<rt::Array<rt::Int>> oneBlock(bool withLength) {
    std::vector<rt::Int> bytes = {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 4};
    // The file form puts the block's length, 16 bytes, in front of the block. readRawLayer gets
    // the block without it and takes the length as an argument.
    if (withLength) bytes.insert(bytes.begin(), {0, 0, 0, 16});
    auto out = rt::Array<rt::Int>::make();
    out->items() = bytes;
    return out;
}

TEST_F(SceneByName, TileFileBytesAsAnArray) {
    auto table = call("readRawLayers", {rt::Dynamic(oneBlock(true)), rt::Dynamic(1)}).as<Scene::TileLayerTable>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->get(3));
    auto layer = call("readRawLayer", {rt::Dynamic(oneBlock(false)), rt::Dynamic(16)}).as<models::scene::TileLayer>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->layerID, 3);
    // A block cut short is the truncated file's error, not a crash.
    auto shortBlock = oneBlock(false);
    // Only 10 of the 16 bytes are left while the call still announces 16, so the reader runs out
    // in the middle of the block.
    shortBlock->items().resize(10);
    EXPECT_THROW(call("readRawLayer", {rt::Dynamic(shortBlock), rt::Dynamic(16)}), rt::TextError);
}

// Outlines are passed as dynamic records with a points list, here the corners of a rectangle of 20
// x 10.
TEST_F(SceneByName, PolygonPiecesAndRecords) {
    auto points = rt::DynamicArray::make();
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 10}, {0, 10}}) {
        points->push(rt::Dynamic(rt::Record::make({{"x", rt::Dynamic(x)}, {"y", rt::Dynamic(y)}})));
    }
    // Set by hand to the extent of the outline below.
    scene->currW = 20;
    scene->currH = 10;
    call("addPolygonRegion", {rt::Dynamic(rt::Record::make({{"points", rt::Dynamic(points)}}))});
    // Both methods append to one shape list and do not clear it, so the terrain call brings the
    // count to 2.
    EXPECT_EQ(scene->shapeList.size(), 1u);
    call("addPolygonTerrain", {rt::Dynamic(rt::Record::make({{"points", rt::Dynamic(points)}}))});
    EXPECT_EQ(scene->shapeList.size(), 2u);
    // A null in place of the record must give a text error that callers can catch, from this
    // method and from the three readers below.
    EXPECT_THROW(call("addPolygonRegion", {rt::Dynamic()}), rt::TextError);
    for (const char* reader : {"readActorInstance", "readRegion", "readTerrainRegion"}) {
        EXPECT_THROW(call(reader, {rt::Dynamic()}), rt::TextError) << reader;
    }
}

}  // namespace
}  // namespace tindral::test
