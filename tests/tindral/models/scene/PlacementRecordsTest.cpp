/*
 * Checks what region, terrain and actor placement records hold once built: the first shape of
 * their list, defaults for the rest, and an actor type only when the ID names one.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"

namespace tindral::test {
namespace {

using models::scene::ActorInstance;
using models::scene::RegionDef;
using models::scene::TerrainDef;

class PlacementRecords : public EngineTest {};

TEST_F(PlacementRecords, DefaultsAndFirstShape) {
    // An empty shape list is allowed and leaves the shape null.
    RegionDef empty({}, 3, "R", 1, 2);
    EXPECT_EQ(empty.shape, nullptr);
    EXPECT_EQ(empty.shapeID, 0);
    EXPECT_EQ(empty.simpleBounds, nullptr);
    auto s = std::make_shared<b2CircleShape>();
    TerrainDef terrain({s}, 4, "T", 5, 6);
    EXPECT_EQ(terrain.shape, s);
    EXPECT_EQ(terrain.groupID, 0);
    EXPECT_EQ(terrain.fillColor, 0);
}

TEST_F(PlacementRecords, InstanceTypeIsNullUnlessTheResourceIsAnActorType) {
    kit::GameKit game;
    game.sprite(1, "S");
    game.actorType(10, "Ship", 1);
    game.sound(20, "Zap");
    open(std::move(game));
    struct Case {
        rt::Int actorID;
        // 20 exists but is a sound and 999 does not exist. Both give a null type without an error,
        // and the instance keeps the ID it was given.
        bool typed;
    } cases[] = {{10, true}, {20, false}, {999, false}};
    for (const auto& c : cases) {
        ActorInstance instance(1, 2, 3, 1, 1, 0, 0, 0, 3, c.actorID, nullptr, false);
        EXPECT_EQ(instance.actorType != nullptr, c.typed) << c.actorID;
        EXPECT_EQ(instance.actorID, c.actorID);
    }
}

}  // namespace
}  // namespace tindral::test
