#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/physics/B2World.h"

namespace tindral::test {

// An engine with a physics world and nothing else, as an actor's constructor reaches it, and the actors' statics
// at their start around each case.
class BareWorld : public ::testing::Test {
protected:
    void SetUp() override {
        models::Actor::resetStatics();
        Engine::engine = std::make_shared<Engine>();
        Engine::engine->world = std::make_shared<physics::B2World>(b2Vec2(0, 0));
    }
    void TearDown() override {
        Engine::NO_PHYSICS = false;
        Engine::engine = nullptr;
        models::Actor::resetStatics();
    }
};

}  // namespace tindral::test
