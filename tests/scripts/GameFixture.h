#pragma once

// The built game booted headless on the harness's manual clock, for tests of the game's scripts:
//
//     TEST_F(GameTest, ...) {
//         game().frames(10);                         // ten 16 ms frames
//         auto ships = liveActorsOfType(0);
//     }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationStorage.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/engine/EngineHarness.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"

namespace tindral::test {

// Each case starts from an empty save folder of its own: the game saves and loads as it would for a player, but
// never among the player's files nor from what an earlier case left. The stores an earlier case opened are
// closed first, or they would stand in for this case's empty folder.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride(saves.path() + "/");
        resetEngineState();
        harness = std::make_unique<engine::EngineHarness>(TINDRAL_BUILT_ASSETS, options());
    }
    void TearDown() override {
        harness.reset();
        resetEngineState();
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride("");
    }
    // Frames are not drawn unless a test asks for pixels.
    virtual engine::EngineHarness::Options options() const { return {.render = false}; }

    engine::EngineHarness& game() { return *harness; }
    Engine& engine() { return harness->engine(); }

    // The actors of a type that are neither dead nor recycled, in the type's order.
    std::vector<std::shared_ptr<models::Actor>> liveActorsOfType(rt::Int typeId);

    TempFolder saves;
    std::unique_ptr<engine::EngineHarness> harness;
};

}  // namespace tindral::test
