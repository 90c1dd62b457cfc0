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

#include "support/EngineFixture.h"
#include "support/engine/EngineHarness.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"

namespace tindral::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        harness = std::make_unique<engine::EngineHarness>(TINDRAL_BUILT_ASSETS, options());
    }
    void TearDown() override {
        harness.reset();
        resetEngineState();
    }
    // Frames are not drawn unless a test asks for pixels.
    virtual engine::EngineHarness::Options options() const { return {.render = false}; }

    engine::EngineHarness& game() { return *harness; }
    Engine& engine() { return harness->engine(); }

    // The actors of a type that are neither dead nor recycled, in the type's order.
    std::vector<std::shared_ptr<models::Actor>> liveActorsOfType(rt::Int typeId);

    std::unique_ptr<engine::EngineHarness> harness;
};

}  // namespace tindral::test
