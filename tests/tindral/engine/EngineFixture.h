#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Function.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"

namespace tindral::test {

// A running game with one empty scene 0 of 80 x 128 pixels, frames not drawn.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override {
        kit.scene(0, "Empty").width = 80;
        kit.scenes[0].height = 128;
        game = std::make_unique<engine::EngineHarness>(kit, engine::EngineHarness::Options{.render = false});
    }
    void TearDown() override { game.reset(); }

    Engine& engine() { return game->engine(); }

    // A listener that appends `name` to the log.
    rt::Function logging(std::string name) {
        return rt::Function::variadic([this, name](std::span<const rt::Dynamic>) {
            log.push_back(name);
            return rt::Dynamic();
        });
    }

    kit::GameKit kit;
    std::unique_ptr<engine::EngineHarness> game;
    std::vector<std::string> log;
};

}  // namespace tindral::test
