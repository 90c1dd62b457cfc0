#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/Function.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"

namespace tindral::test {

// The seed the random source restarts from before each case.
constexpr unsigned RANDOM_SEED = 20261216;

// Every engine class's statics back to their start, through the list the game's full reload uses
// (tindral/ResetOrder.def), and the random source back to its own generator restarted from RANDOM_SEED. Every
// case of every test program starts with this (tests/support/TestMain.cpp).
void resetEngineStatics();

// resetEngineStatics(), with the kit's asset library taken down first.
void resetEngineState();

// A test over a game kit read through the registry. Each test starts and ends with resetEngineState().
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngineState(); }
    void TearDown() override { resetEngineState(); }

    // Installs the kit at an asset scale (scale 0 leaves the engine's scale as it is) and opens the registry.
    void open(kit::GameKit&& game, int scale = 4) {
        kit = std::move(game);
        if (scale > 0) {
            Engine::IMG_BASE = std::to_string(scale) + "x";
            Engine::SCALE = scale;
        }
        kit.install();
        data = Data::get();
    }

    template <class T>
    std::shared_ptr<T> resource(rt::Int id) {
        return data->resources->get(id).as<T>();
    }

    kit::GameKit kit;
    std::shared_ptr<Data> data;
};

// A game booted over `kit` through the engine harness, frames not drawn. The harness goes before the kit it read.
class KitGame : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // Boots the kit as the case left it.
    void boot() {
        game = std::make_unique<engine::EngineHarness>(kit, engine::EngineHarness::Options{.render = false});
    }
    void boot(kit::GameKit k) {
        kit = std::move(k);
        boot();
    }
    Engine& engine() { return game->engine(); }

    kit::GameKit kit;
    std::unique_ptr<engine::EngineHarness> game;
};

// A running game with one empty scene 0 of 80 x 128 pixels, frames not drawn.
class RunningGame : public KitGame {
protected:
    void SetUp() override {
        kit.scene(0, "Empty").width = 80;
        kit.scenes[0].height = 128;
        boot();
    }

    // A listener that appends `name` to the log.
    rt::Function logging(std::string name) {
        return rt::Function::variadic([this, name](std::span<const rt::Dynamic>) {
            log.push_back(name);
            return rt::Dynamic();
        });
    }

    std::vector<std::string> log;
};

}  // namespace tindral::test
