/*
 * These tests check how an actor's position, angle, scale and speed change and what reaches its
 * drawing matrix. ActorMotion covers smoothing, pixel snapping, edges, z order, forces and tweens
 * on an engine with a physics world. SimpleSweep switches physics off and covers moveActorBy,
 * which can pass through things, jump to a target or sweep along the path until something blocks
 * it. Both fixtures work through static engine state, so each puts back what its tests change.
 * Many tests are tables of cases whose expected numbers follow from the actor's half size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "BareWorld.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::models {
namespace {

// Actors on an engine with a physics world and nothing else.
class ActorMotion : public tindral::test::BareWorld {
protected:
    void SetUp() override {
        BareWorld::SetUp();
        Engine::SCALE = 1;
    }
    void TearDown() override {
        // The camera and pixel snapping are static and changed by single tests, so they are put
        // back here for all of them.
        Engine::cameraX = Engine::cameraY = 0;
        Config::pixelsnap = false;
        BareWorld::TearDown();
    }

    // Same shape as a scripted actor, but with the size passed in; the cached size must match it
    // because the edges are computed from half of that size.
    std::shared_ptr<Actor> make(rt::Int mode, rt::Float w = 20, rt::Float h = 20) {
        auto a = std::make_shared<Actor>(Engine::engine, 1, 3, 0, 0, -1, w, h, nullptr, nullptr, nullptr, nullptr,
                                         false, false, false, false, Actor::ShapeArg(), true, false, mode);
        a->cacheWidth = w;
        a->cacheHeight = h;
        return a;
    }
};

TEST_F(ActorMotion, SmoothMotionJumps) {
    struct Case {
        rt::Float jump;
        std::vector<rt::Float> drawn;  // drawX after each frame
    } cases[] = {
        {2, {2}}, {5, {3, 5}}, {30, {9.9, 9.9 + 0.33 * 20.1}}, {100000, {100000}}, {99999, {0.33 * 99999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        auto a = make(PhysicsMode::MINIMAL_PHYSICS);
        a->enableSmoothMotion();
        // This first forced update settles the drawn position at 0, so the jump that follows is
        // measured from there.
        a->updateDrawingMatrix(true);
        a->realX = c.jump;
        for (rt::Float expected : c.drawn) {
            a->updateDrawingMatrix(true);
            EXPECT_NEAR(a->drawX, expected, 1e-9);
        }
    }
}

TEST_F(ActorMotion, PixelSnapRoundsTheDrawnPosition) {
    Engine::SCALE = 4;
    Config::pixelsnap = true;
    struct Case {
        rt::Float x, tx;
    } cases[] = {{10.5, 44}, {10.49, 40}, {-0.5, 0}};
    for (const auto& c : cases) {
        auto a = make(PhysicsMode::MINIMAL_PHYSICS);
        a->currOrigin = {10, 10};  // the frame centre: no pivot shift
        a->realX = c.x;
        a->updateDrawingMatrix(true);
        EXPECT_DOUBLE_EQ(a->transformMatrix.tx, c.tx) << c.x;
    }
}

TEST_F(ActorMotion, PausedActorKeepsItsTransformUnlessForced) {
    auto a = make(PhysicsMode::MINIMAL_PHYSICS);
    a->paused = true;
    a->realX = 7;
    // An unforced update leaves the drawn position at 0 although realX is already 7; the forced
    // one catches up.
    a->updateDrawingMatrix(false);
    EXPECT_EQ(a->drawX, 0);
    a->updateDrawingMatrix(true);
    EXPECT_EQ(a->drawX, 7);
}

TEST_F(ActorMotion, EdgesAndCentres) {
    auto a = make(PhysicsMode::SIMPLE_PHYSICS, 21, 11);
    a->realX = 50.4;
    // Half of 21 is taken as the whole number 10, so the left edge is 50.4 - 10 = 40.4. By default
    // getX rounds that to 40; passing false returns the fraction.
    EXPECT_DOUBLE_EQ(a->getX(), 40);
    EXPECT_DOUBLE_EQ(a->getX(false), 50.4 - 10);
    // The centre of an odd-sized actor lands half a pixel before the asked one.
    auto m = make(PhysicsMode::MINIMAL_PHYSICS, 11, 11);
    m->setXCenter(30);
    EXPECT_DOUBLE_EQ(m->realX, 29.5);
    Engine::cameraX = 100;
    // Screen position 0 means the camera's position, so the left edge ends up at 100 in the scene.
    m->setScreenX(0);
    EXPECT_DOUBLE_EQ(m->getX(), 100);
}

TEST_F(ActorMotion, ZIndexWithinTheContainer) {
    auto layer = std::make_shared<platform::Sprite>();
    std::vector<std::shared_ptr<Actor>> actors;
    for (int k = 0; k < 3; ++k) {
        actors.push_back(make(PhysicsMode::MINIMAL_PHYSICS));
        layer->addChild(actors.back());
    }
    // The middle one of three children, so there is room to move both ways. The cases run in
    // sequence on this actor, and requests outside 0 to 2 are clamped: -5 gives 0 and 10 gives 2.
    auto& a = actors[1];
    struct Case {
        rt::Int asked, got;
    } cases[] = {{-5, 0}, {1, 1}, {10, 2}, {2, 2}};
    for (const auto& c : cases) {
        a->setZIndex(c.asked);
        EXPECT_EQ(a->getZIndex(), c.got) << c.asked;
    }
    // Moving up from the top, or down from the bottom, leaves the index where it is.
    a->moveUp();
    EXPECT_EQ(a->getZIndex(), 2);
    a->moveToBottom();
    a->moveDown();
    EXPECT_EQ(a->getZIndex(), 0);
    // An actor without a container, layer or animation answers with -1, an empty name or false.
    auto loose = make(PhysicsMode::MINIMAL_PHYSICS);
    EXPECT_EQ(loose->getZIndex(), -1);
    EXPECT_EQ(loose->getLayerID(), -1);
    EXPECT_EQ(loose->getLayerName(), "");
    EXPECT_EQ(loose->getCurrentFrame(), -1);
    EXPECT_FALSE(loose->isAnimationPlaying());
}

TEST_F(ActorMotion, ForcesOnABody) {
    auto def = std::make_shared<physics::B2BodyDef>();
    def->type = b2_dynamicBody;
    auto a = std::make_shared<Actor>(Engine::engine, 1, 3, 0, 0, -1, 20, 20, nullptr, nullptr, nullptr, def);
    ASSERT_TRUE(a->body);
    (*a->body)->SetAwake(false);
    a->accelerateX(5);
    EXPECT_FLOAT_EQ(a->getXVelocity(), 5);
    EXPECT_TRUE((*a->body)->IsAwake());
    const b2Vec2 before = (*a->body)->GetLinearVelocity();
    // A zero direction has no length to normalise by; the velocity has to stay exactly as it was,
    // whatever the force of 100.
    a->applyImpulse(0, 0, 100);
    a->push(0, 0, 100);
    EXPECT_EQ((*a->body)->GetLinearVelocity(), before);
    auto s = make(PhysicsMode::SIMPLE_PHYSICS);
    // The angle is in degrees: 90 puts the whole 10 on the y axis and leaves x at zero up to
    // rounding.
    s->accelerate(90, 10);
    EXPECT_NEAR(s->ySpeed, 10, 1e-12);
    EXPECT_NEAR(s->xSpeed, 0, 1e-12);
    s->push(3, 4, 100);
    // The direction (3, 4) has length 5, so x receives 3/5 of the push; with a force of 100 the
    // speed grows by 0.6, a hundredth of 60.
    EXPECT_NEAR(s->xSpeed, 0.6, 1e-6);
}

// An actor's four tweens drive it from its construction on, however they are started: by name on tweenProps as
// much as through moveTo and its kin. A tween left running when its actor is gone calls nothing.
TEST_F(ActorMotion, TweensStartedByNameOnTweenPropsDriveTheActor) {
    using utils::motion::TweenManager;
    using D = rt::Dynamic;
    // The tween manager is static, so tweens left by another test would advance with these.
    TweenManager::resetStatics();
    auto a = make(PhysicsMode::SIMPLE_PHYSICS);
    // Reached by name through reflection, so the fields xy, angle, alpha and realScaleXY and their
    // tween methods must stay visible under these names.
    const D props = rt::reflect::field(D(a), "tweenProps");
    const struct {
        const char* tween;
        std::vector<D> args;  // start, end (twice for two values), easing, duration
    } starts[] = {
        {"xy", {D(0), D(30), D(0), D(40), D(), D(100)}},
        {"angle", {D(0), D(90), D(), D(100)}},
        {"alpha", {D(1), D(0.25), D(), D(100)}},
        {"realScaleXY", {D(1), D(2), D(1), D(3), D(), D(100)}},
    };
    for (const auto& s : starts) rt::reflect::callMethod(rt::reflect::field(props, s.tween), "tween", s.args);
    // Half of the duration of 100 with no easing given is linear: 0 to 30 stands at 15 and 0 to 40
    // at 20. The second update of 50 brings all four tweens to their end values.
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(a->getX(false), 15);
    EXPECT_DOUBLE_EQ(a->getY(false), 20);
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(a->getX(false), 30);
    EXPECT_DOUBLE_EQ(a->getY(false), 40);
    EXPECT_DOUBLE_EQ(a->realAngle, 90);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(a->realScaleX, 2);
    EXPECT_DOUBLE_EQ(a->realScaleY, 3);

    auto gone = make(PhysicsMode::SIMPLE_PHYSICS);
    gone->tweenProps->xy->tween(0, 10, 0, 10, nullptr, 100);
    const std::weak_ptr<Actor> watch = gone;
    gone = nullptr;
    // Releasing the last reference frees the actor while its tween is still running, so the tween
    // must not own the actor. The update that follows would finish the tween and has nothing left
    // to call.
    ASSERT_TRUE(watch.expired());
    TweenManager::update(100);
    TweenManager::resetStatics();
}

// Simple movement in a game without physics: a 10 x 10 mover in group 3 that collides with group 4.
class SimpleSweep : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any actor is made and cleared after all are destroyed, so each actor sees one
        // setting for its whole life.
        Engine::NO_PHYSICS = true;
        Actor::resetStatics();
        engine = std::make_shared<Engine>();
        Engine::engine = engine;
        // Group -2 is where the region test puts its region; the mover is in 3 and the walls are
        // in 4.
        for (rt::Int g : {-2, 3, 4}) engine->groups->set(g, std::make_shared<actor::Group>(g, "G"));
        mover = at(1, 3, 0, 0);
        mover->HITBOX->collideTypes = {4};
    }
    void TearDown() override {
        // Actors are destroyed while the engine still exists, and the list keeps even those alive
        // that a test has taken out of their group.
        for (const auto& a : made) a->destroy();
        made.clear();
        mover = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::engine = nullptr;
        Actor::resetStatics();
    }
    // Places a 10 x 10 actor centred on (x, y) and adds it to its group, which is where collision
    // tests look for it.
    std::shared_ptr<Actor> at(rt::Int id, rt::Int group, rt::Float x, rt::Float y) {
        auto a = std::make_shared<Actor>(engine, id, group, 0, 0, -1, 10, 10);
        a->cacheWidth = a->cacheHeight = 10;
        a->resetReal(x, y);
        engine->groups->get(group)->addChild(a);
        made.push_back(a);
        return a;
    }
    std::shared_ptr<Engine> engine;
    std::shared_ptr<Actor> mover;
    std::vector<std::shared_ptr<Actor>> made;
};

TEST_F(SimpleSweep, MovesWithAndWithoutCollisionTests) {
    auto wall = at(2, 4, 30, 0);
    struct Case {
        const char* name;
        // The wall covers x from 25 to 35. A move of 60 without a sweep tests the target alone,
        // where the mover covers 55 to 65, so the wall in between doesn't matter.
        rt::Float dx;
        bool noCollision, sweep;
        rt::Float endX;
        bool stopped;
    } cases[] = {
        {"defaults pass through", 40, true, false, 40, false},
        {"a free target is jumped to, over the wall", 60, false, false, 60, false},

        {"a free fractional sweep ends on the fraction", 2.5, false, true, 2.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one mover, so position and speeds are put back before each.
        mover->resetReal(0, 0);
        mover->xSpeed = mover->ySpeed = 7;
        mover->moveActorBy(c.dx, 0, c.noCollision, c.sweep);
        EXPECT_DOUBLE_EQ(mover->realX, c.endX);
        // colX is the left edge of the mover's box and must follow the move: ending at 40 gives
        // 35.
        EXPECT_DOUBLE_EQ(mover->colX, c.endX - 5);
        EXPECT_EQ(mover->xSpeed, c.stopped ? 0 : 7);
        EXPECT_EQ(mover->ySpeed, 7);  // only the blocked axis loses its speed
    }
}

TEST_F(SimpleSweep, ASweepStopsAtTheWallAndLosesOnlyThatAxisSpeed) {
    at(2, 4, 30, 0);
    mover->xSpeed = mover->ySpeed = 7;
    mover->moveActorBy(40, 0, false, true);
    // A looser bound than the exact stop: the wall begins at 25, and the mover's centre has to
    // stay short of it.
    EXPECT_LT(mover->realX, 25);
    EXPECT_EQ(mover->xSpeed, 0);
    EXPECT_EQ(mover->ySpeed, 7);
}

TEST_F(SimpleSweep, ASweepEndsFlushAgainstAPlainMask) {
    // offset: the mover's origin point from its frame's centre; -5 puts it on the top-left corner, where the
    // mover's position is that corner. Either way the mover's box ends flush against the wall's.
    struct Case {
        const char* name;
        // With a centred origin, a wall at 30 begins at 25 and the mover stops at 25 - 5 = 20.
        // With the origin on the corner, the mover starts at -5 and its right edge is 10 beyond
        // its position, so it stops at 15. To the left, the wall at -30 ends at -25, which is then
        // the mover's position itself.
        rt::Float offset, wallX, wallY, dx, dy, endX, endY;
    } cases[] = {
        {"right", 0, 30, 0, 40, 0, 20, 0},
        {"left", 0, -30, 0, -40, 0, -20, 0},
        {"down", 0, 0, 30, 0, 40, 0, 20},
        {"up", 0, 0, -30, 0, -40, 0, -20},
        {"right, origin on the corner", -5, 30, 0, 40, 0, 15, -5},
        {"left, origin on the corner", -5, -30, 0, -40, 0, -25, -5},
        {"down, origin on the corner", -5, 0, 30, 0, 40, -5, 15},
        {"up, origin on the corner", -5, 0, -30, 0, -40, -5, -25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto wall = at(2, 4, c.wallX, c.wallY);
        // The offset is changed before the position is set, so the box is placed with the new
        // origin.
        mover->currOffset.setTo(c.offset, c.offset);
        mover->resetReal(c.offset, c.offset);  // the frame centred on (0, 0)
        mover->moveActorBy(c.dx, c.dy, false, true);
        EXPECT_DOUBLE_EQ(mover->realX, c.endX);
        EXPECT_DOUBLE_EQ(mover->realY, c.endY);
        // The wall must leave the group before the next case, or the next sweep could be stopped
        // by it.
        engine->groups->get(4)->removeChild(wall);
    }
}

TEST_F(SimpleSweep, ASweepTellsTheRegionsItCrosses) {
    // The region is 10 wide and placed at 20, and the mover ends at 40 with its left edge at 35,
    // clear of it. Containment can therefore come from the crossing alone, and the region does not
    // stop the mover.
    auto region =
        std::make_shared<Region>(engine, 20, -5, Region::Shapes{}, std::make_shared<platform::Rectangle>(0, 0, 10, 10));
    region->ID = 9;
    engine->groups->get(-2)->addChild(region);
    // A region is an actor too, so TearDown destroys it along with the rest.
    made.push_back(region);
    mover->moveActorBy(40, 0, false, true);
    EXPECT_DOUBLE_EQ(mover->realX, 40);
    EXPECT_TRUE(region->containsActor(mover));
}

TEST_F(SimpleSweep, ZeroAndNonFiniteMovesDoNothing) {
    mover->colX = 123;  // stale on purpose
    mover->moveActorBy(0, 0, false, true);
    // The odd value survives, which shows that a zero move returns before it refreshes the box.
    EXPECT_EQ(mover->colX, 123);
    for (rt::Float bad : {std::numeric_limits<rt::Float>::quiet_NaN(), std::numeric_limits<rt::Float>::infinity()}) {
        mover->moveActorBy(bad, 0, false, true);
        // The negated value covers minus infinity on the other axis. Neither call may touch the
        // position, because a NaN there would spread through every later sum.
        mover->moveActorBy(0, -bad, false, true);
        EXPECT_EQ(mover->realX, 0);
        EXPECT_EQ(mover->realY, 0);
    }
}

}  // namespace
}  // namespace tindral::models
