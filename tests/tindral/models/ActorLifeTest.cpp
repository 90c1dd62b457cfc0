/*
 * These tests carry single actors from creation through screen checks, death, pausing and
 * destruction, and check what each stage reports and releases. The fixture puts a fresh engine
 * with a gravity-free physics world into the static Engine::engine, and every actor is built
 * against that pointer, so it has to be set before make is called. Listeners are plain lambdas
 * that write into local variables, and the expectations read those variables afterwards.
 * Destruction is checked from three sides: the world's body count, the actor's own pointers and a
 * region that held the actor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/Function.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

class ActorLife : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics are reset both here and in TearDown, so a test neither inherits state from an
        // earlier one nor leaves any behind.
        Actor::resetStatics();
        Engine::engine = std::make_shared<Engine>();
        Engine::engine->world = std::make_shared<physics::B2World>(b2Vec2(0, 0));
        // The world gets bounds of -100 to 100 on both axes before any body exists; the tests with
        // bodies place them at the origin, well inside.
        b2AABB all;
        all.lowerBound.Set(-100, -100);
        all.upperBound.Set(100, 100);
        Engine::engine->world->setScreenBounds(all);
        Engine::SCALE = 1;
        // The screen is narrower than the scene, which leaves x from 80 to 200 off the screen yet
        // inside the scene. ScreenAndSceneEdges depends on that gap.
        Engine::screenWidth = 80;
        Engine::screenHeight = 130;
        Engine::sceneWidth = 200;
        Engine::sceneHeight = 200;
    }
    void TearDown() override {
        Engine::screenWidth = Engine::screenHeight = Engine::sceneWidth = Engine::sceneHeight = 0;
        Engine::engine = nullptr;
        Actor::resetStatics();
    }

    // Builds an actor with ID 1 in group 3 at the origin; the physics mode is the one thing that
    // varies. The cached size is set by hand to 10 x 10, so the edges lie 5 pixels from the
    // position.
    std::shared_ptr<Actor> make(rt::Int mode) {
        auto a = std::make_shared<Actor>(Engine::engine, 1, 3, 0, 0, -1, 10, 10, nullptr, nullptr, nullptr, nullptr,
                                         false, false, false, false, Actor::ShapeArg(), true, false, mode);
        a->cacheWidth = a->cacheHeight = 10;
        return a;
    }
};

TEST_F(ActorLife, MinimalActorStartsWithoutItsListeners) {
    auto a = make(PhysicsMode::MINIMAL_PHYSICS);
    int created = 0;
    a->whenCreatedListeners->push(rt::Function::fromLambda([&](const rt::Dynamic&) { ++created; }));
    a->initScripts();
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(a->handlesCollisions);
    auto s = make(PhysicsMode::SIMPLE_PHYSICS);
    // The same counter serves both actors: it stays 0 after the minimal actor's initScripts and
    // reaches 1 through the simple one, so the difference comes from the mode alone.
    s->whenCreatedListeners->push(rt::Function::fromLambda([&](const rt::Dynamic&) { ++created; }));
    s->initScripts();
    EXPECT_EQ(created, 1);
}

TEST_F(ActorLife, ScreenAndSceneEdges) {
    auto a = make(PhysicsMode::MINIMAL_PHYSICS);
    std::vector<std::vector<bool>> calls;
    // The four flags are, in order: entered the screen, left the screen, entered the scene, left
    // the scene.
    a->positionListeners->push(rt::Function::fromLambda([&](bool es, bool xs, bool en, bool xn, const rt::Dynamic&) {
        calls.push_back({es, xs, en, xn});
    }));
    a->resetReal(20, 20);
    a->checkScreenState();
    // A second check without a move still calls the listener, with all four flags false. That is
    // the second expected row, so listeners can't take a call as proof of a change.
    a->checkScreenState();
    a->resetReal(150, 20);  // off the screen, still in the scene
    a->checkScreenState();
    a->resetReal(500, 20);
    a->checkScreenState();
    // Row 1 is the arrival at 20, reported as entering both areas. At 150 the actor is past 80 but
    // below 200, so it leaves the screen alone; at 500 it leaves the scene and no longer mentions
    // the screen.
    const std::vector<std::vector<bool>> expected{{true, false, true, false},
                                                  {false, false, false, false},
                                                  {false, true, false, false},
                                                  {false, false, false, true}};
    EXPECT_EQ(calls, expected);
    // The right edge of the screen is outside it.
    a->resetReal(85, 20);
    EXPECT_FALSE(a->isOnScreen());
}

TEST_F(ActorLife, DeathCallsEveryKilledListenerOnce) {
    auto a = make(PhysicsMode::SIMPLE_PHYSICS);
    std::vector<int> order;
    rt::Function first = rt::Function::fromLambda([&](const rt::Dynamic& list) {
        order.push_back(1);
        // The listener takes itself out of the list while die is walking through it. The second
        // listener then slides to index 0, and a plain index loop would step over it; the expected
        // order {1, 2} demands that it is still called.
        list.as<Actor::ListenerList>()->removeAt(0);
    });
    a->whenKilledListeners->push(first);
    a->whenKilledListeners->push(rt::Function::fromLambda([&](const rt::Dynamic&) { order.push_back(2); }));
    a->die();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Dying is a state of its own: the actor is marked, but die is not followed by destroy here.
    EXPECT_TRUE(a->isDying());
    EXPECT_FALSE(a->isAlive());
}

TEST_F(ActorLife, DestroyReleasesOnceAndRegionsSeeTheActorLeave) {
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = 5;
    auto region = std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{circle}, nullptr);
    std::vector<rt::Int> exited;
    region->whenActorExitsListeners->push(rt::Function::fromLambda(
        [&](const rt::Dynamic& a, const rt::Dynamic&) { exited.push_back(a.as<Actor>()->ID); }));
    auto a = std::make_shared<Actor>(Engine::engine, 4, 3, 0, 0, -1, 10, 10);
    ASSERT_TRUE(a->body);
    // The region learns of the overlap through the physics world, so the world is stepped before
    // the region's update and the containsActor check.
    Engine::engine->world->step(0.01f, 3, 3);
    region->innerUpdate(10, false);
    ASSERT_TRUE(region->containsActor(a));
    // Counted once the region and the actor both have their bodies, so a single release shows as
    // bodies - 1.
    const auto bodies = Engine::engine->world->bodyCount();
    a->destroy();
    EXPECT_TRUE(a->destroyed);
    EXPECT_EQ(a->body, nullptr);
    EXPECT_EQ(Engine::engine->world->bodyCount(), bodies - 1);
    EXPECT_EQ(a->animationMap, nullptr);
    EXPECT_EQ(a->whenKilledListeners, nullptr);
    EXPECT_EQ(a->registry, nullptr);
    // The region reports the departure in its own update, after the actor's body is gone. The
    // listener reads the ID at that point, so the ID has to outlive destroy.
    region->innerUpdate(10, false);
    EXPECT_EQ(exited, std::vector<rt::Int>{4});
    EXPECT_FALSE(region->containsActor(a));
    // A repeated destroy must not release a second body, hence the same count as after the first.
    a->destroy();
    EXPECT_EQ(Engine::engine->world->bodyCount(), bodies - 1);
    EXPECT_EQ(a->ID, 4);
    region->destroy();
}

TEST_F(ActorLife, AnActorThatDiesAndIsDestroyedIsFreed) {
    // Its listeners hold it (as scripts do), it stands in a region and it has a running tween.
    auto region = std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{}, nullptr);
    std::weak_ptr<Actor> weak;
    {
        auto a = make(PhysicsMode::SIMPLE_PHYSICS);
        // The lambda owns the actor and the actor owns the list, which makes a reference cycle.
        // Unless destroy lets go of the lists, the actor can never be freed.
        a->whenKilledListeners->push(rt::Function::fromLambda([a](const rt::Dynamic&) {}));
        a->whenUpdatedListeners->push(rt::Function::fromLambda([a](const rt::Dynamic&, const rt::Dynamic&) {}));
        a->fadeTo(0.5);
        region->addActor(a);
        a->die();
        a->destroy();
        weak = a;
    }
    // The region gets one update before the check, so it may hold the actor until then but no
    // longer.
    region->innerUpdate(10, false);
    EXPECT_TRUE(weak.expired());
    region->destroy();
}

TEST_F(ActorLife, PausingFollowsTheType) {
    auto a = make(PhysicsMode::SIMPLE_PHYSICS);
    // Without a type the request to pause is ignored; the same call takes effect once a type with
    // pausable set is attached.
    a->pause();
    EXPECT_FALSE(a->isPaused());
    auto type = std::make_shared<actor::ActorType>();
    type->pausable = true;
    a->type = type;
    a->pause();
    EXPECT_TRUE(a->isPaused());
    a->unpause();
    EXPECT_FALSE(a->isPaused());
}

TEST_F(ActorLife, ActorValues) {
    auto a = make(PhysicsMode::MINIMAL_PHYSICS);
    // Storing a null value counts as having no value: hasActorValue answers false, just as for a
    // name that was never set.
    a->setActorValue("hp", rt::Dynamic());
    EXPECT_FALSE(a->hasActorValue("hp"));
    EXPECT_TRUE(a->getActorValue("hp").isNull());
    a->setActorValue("hp", 3);
    EXPECT_TRUE(a->hasActorValue("hp"));
    EXPECT_EQ(a->getActorValue("hp").toInt(), 3);
}

}  // namespace
}  // namespace tindral::models
