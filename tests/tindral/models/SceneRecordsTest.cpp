// What the scene reader makes of region and joint records it cannot read: each is skipped with a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/scene/MbsScene.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/JointDef.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;

std::vector<rt::Int> sortedIDs(std::vector<rt::Int> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

class SceneRecordReading : public EngineTest {
protected:
    std::shared_ptr<models::Scene> load(kit::GameKit&& game) {
        open(std::move(game));
        models::GameModel::get()->loadScenes();
        auto scene = models::GameModel::get()->scenes->get(0);
        scene->load();
        return scene;
    }
};

// Regions and terrain regions alike: a poly region and a circle are read, a null outline and a polygon (a shape
// of no kind a region has) are left out, each with a trace. With physics off too, where only the bounds are read.
TEST_F(SceneRecordReading, RegionsWithoutAShapeOfAKnownKindAreSkipped) {
    for (bool noPhysics : {false, true}) {
        SCOPED_TRACE(noPhysics ? "no physics" : "physics");
        auto game = kit::GameKit::sample();
        const std::vector<m::Region> areas = {
            {.id = 1, .name = "Box"},
            {.id = 2, .name = "Nothing", .shape = {}},
            {.id = 3, .name = "Polygon", .shape = m::Shape::box(10, 10)},
            {.id = 4, .name = "Round", .shape = m::Shape::circle(5)},
        };
        game.scenes[0].regions = areas;
        game.scenes[0].terrainRegions = areas;
        rt::TraceCapture trace;
        Engine::NO_PHYSICS = noPhysics;
        auto scene = load(std::move(game));
        Engine::NO_PHYSICS = false;
        EXPECT_EQ(sortedIDs(scene->regions->keys()), (std::vector<rt::Int>{1, 4}));
        EXPECT_EQ(sortedIDs(scene->terrainRegions->keys()), (std::vector<rt::Int>{1, 4}));
        for (const char* kind : {"Region", "Terrain region"}) {
            for (const char* skipped : {" 2 (Nothing)", " 3 (Polygon)"}) {
                const std::string line = kind + std::string(skipped) + " has no shape of a known kind; it is skipped.";
                EXPECT_NE(trace.text().find(line), std::string::npos) << line << "\n" << trace.text();
            }
        }
    }
}

// An element of the joints list that is no joint record is reported like a joint of no known kind and skipped.
TEST_F(SceneRecordReading, JointsListElementsThatAreNoJointsAreTracedAndSkipped) {
    auto game = kit::GameKit::sample();
    for (int id : {1, 2, 3}) game.scenes[0].joints.push_back({.kind = m::Joint::Stick, .id = id, .actor1 = 0});
    auto bytes = game.files().at("assets/data/scene-0.mbs");
    {
        auto reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
        reader->readData(std::vector<std::uint8_t>(bytes));
        auto record = ::tindral::mbs::io::mbsAs<io::mbs::scene::MbsScene>(reader->getRoot());
        ASSERT_TRUE(record);
        const auto block = static_cast<std::size_t>(record->getJoints()->getAddress());
        // Each element is a typecode and the record's address: the second becomes an MbsPoint record (typecode
        // 40), the third the integer holding that address (typecode 1).
        m::patchInt(bytes, block + 8 + 8, 40);
        m::patchInt(bytes, block + 8 + 16, 1);
    }
    game.file("assets/data/scene-0.mbs", std::move(bytes));
    rt::TraceCapture trace;
    auto scene = load(std::move(game));
    EXPECT_EQ(sortedIDs(scene->joints->keys()), (std::vector<rt::Int>{1}));
    EXPECT_NE(trace.text().find("Error: unsuppported joint type: MbsPoint"), std::string::npos) << trace.text();
    const auto lines = std::count_if(trace.lines().begin(), trace.lines().end(), [](const std::string& l) {
        return l.find("Error: unsuppported joint type: ") != std::string::npos;
    });
    EXPECT_EQ(lines, 2) << trace.text();
}

}  // namespace
}  // namespace tindral::test
