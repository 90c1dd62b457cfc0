#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/Trace.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/actor/Animation.h"

namespace tindral::test {

// A test over a game kit read through the registry at an asset scale (4x unless a test asks otherwise).
class KitTest : public ::testing::Test {
protected:
    void open(kit::GameKit&& game, int scale = 4) {
        kit = std::move(game);
        Engine::IMG_BASE = std::to_string(scale) + "x";
        Engine::SCALE = scale;
        kit.install();
        data = Data::get();
    }
    void TearDown() override {
        kit::GameKit::uninstall();
        models::actor::Animation::resetStatics();
        Engine::resetStatics();
    }

    template <class T>
    std::shared_ptr<T> resource(rt::Int id) {
        return data->resources->get(id).as<T>();
    }

    kit::GameKit kit;
    std::shared_ptr<Data> data;
};

}  // namespace tindral::test
