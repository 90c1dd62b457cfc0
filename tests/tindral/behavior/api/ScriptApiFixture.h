#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Mixer.h"
#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationStorage.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "support/TempFolder.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"

namespace tindral::test {

// The class whose statics scripts call by name.
const rt::Class& scriptStatics();

// A static of the script API called by name with dynamic arguments, as a script reaching it by reflection does.
rt::Dynamic callByName(const std::string& name, std::initializer_list<rt::Dynamic> args = {});

// The sample game running on the headless backend, frames not drawn, its sounds on a mixer the test advances and
// its stores in a fresh folder. `prepare` may change the kit before the game boots.
class ScriptApiGame : public ::testing::Test {
public:
    void SetUp() override { boot(); }
    void TearDown() override {
        game.reset();
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride("");
        platform::MainThreadQueue::drain();
    }

    virtual void prepare(kit::GameKit&) {}
    void boot() {
        platform::SharedObject::closeAll();
        storage = std::make_unique<TempFolder>();
        platform::ApplicationStorage::setUserDataFolderOverride(storage->path());
        mixer = platform::Mixer::createManual();
        platform::Mixer::setShared(mixer);
        kit = kit::GameKit::sample();
        prepare(kit);
        game = std::make_unique<engine::EngineHarness>(kit, engine::EngineHarness::Options{.render = false});
        // From here on every frame of 10 ms runs one logic step.
        game->advance(10);
    }

    Engine& engine() { return game->engine(); }
    // Logic time in whole 10 ms steps, one frame per step.
    void steps(int n) {
        for (int i = 0; i < n; ++i) game->advance(10);
    }
    // A callback recording every Bool it receives.
    rt::Function recorder(std::vector<bool>& into) {
        return rt::Function::fromLambda([&into](bool ok) { into.push_back(ok); });
    }

    std::unique_ptr<TempFolder> storage;
    std::shared_ptr<platform::Mixer> mixer;
    kit::GameKit kit;
    std::unique_ptr<engine::EngineHarness> game;
};

}  // namespace tindral::test
