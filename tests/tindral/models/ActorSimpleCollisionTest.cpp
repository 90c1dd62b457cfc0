/*
 * These tests check collision handling between actors when physics is switched off. Overlap tests
 * such as collide and collideTypes find hits at a trial position, getAllCollisionInfo turns them
 * into records, and innerUpdate delivers the records to listeners and drops those that have ended.
 * The helpers replay that order by hand: moveX tests and steps one actor, then stepBoth updates
 * both. The last test drives innerUpdate with mouse input instead and follows the actor's mouse
 * state from step to step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/Function.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/Mask.h"

namespace tindral::models {
namespace {

using actor::Collision;

// A game without physics: simple-collision actors of 10 x 10 pixels in groups 3 and 4.
class SimpleCollisions : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::NO_PHYSICS = true;
        // Collision has static state of its own, cleared before and after each test along with the
        // engine.
        Collision::resetStatics();
        engine = std::make_shared<Engine>();
        Engine::engine = engine;
        for (rt::Int g : {3, 4}) engine->groups->set(g, std::make_shared<actor::Group>(g, "G"));
    }
    void TearDown() override {
        Engine::NO_PHYSICS = false;
        Engine::engine = nullptr;
        Collision::resetStatics();
        // Mouse input is static as well, and MouseOverStates leaves the pointer at (40, 40).
        Input::mouseX = Input::mouseY = 0;
        Input::mouseDown = Input::mousePressed = Input::mouseReleased = false;
    }

    std::shared_ptr<Actor> actorAt(rt::Int id, rt::Int group, rt::Float x, rt::Float y) {
        auto a = std::make_shared<Actor>(engine, id, group, 0, 0, -1, 10, 10);
        a->cacheWidth = a->cacheHeight = 10;
        a->resetReal(x, y);
        engine->groups->get(group)->addChild(a);
        return a;
    }
    // The test part of a one-pixel move along x (the sweep the simple movement makes), then the actor steps.
    void moveX(Actor& a, rt::Float dx, rt::Int group) {
        // Both lists are emptied first, so what is found belongs to this step alone.
        a.clearCollisionInfoList();
        a.clearCollidedList();
        auto groups = std::make_shared<rt::Array<rt::Int>>();
        groups->push(group);
        if (a.collideTypes(groups, a.realX + dx, a.realY)) a.getAllCollisionInfo(dx, 0);
        // The actor moves even when it hit something; nothing blocks it here, so the overlap grows
        // from one step to the next.
        a.resetReal(a.realX + dx, a.realY);
    }
    // The counter is kept apart from the list, so it is raised together with the push. The lambda
    // holds n by reference, and n has to live as long as updates are run.
    void counting(Actor& a, int& n) {
        a.collisionListeners->push(rt::Function::fromLambda([&n](std::shared_ptr<Collision>) { ++n; }));
        ++a.collisionListenerCount;
    }
    // Engine listeners sit in a map within a map, the first group outside and the second inside.
    // Both keys are shifted by GROUP_OFFSET, so a lookup with the bare group number would miss
    // them.
    void pairListener(rt::Int g1, rt::Int g2, int& n) {
        auto inner = std::make_shared<rt::IntMap<std::shared_ptr<Engine::ListenerList>>>();
        auto list = std::make_shared<Engine::ListenerList>();
        list->push(rt::Function::fromLambda([&n](std::shared_ptr<Collision>) { ++n; }));
        inner->set(g2 + Actor::GROUP_OFFSET, list);
        engine->collisionListeners->set(g1 + Actor::GROUP_OFFSET, inner);
    }
    void stepBoth(Actor& a, Actor& b) {
        // The pairs are cleared before the two updates and not between them, so both actors work
        // with the pairs of the same step.
        engine->collisionPairs->clear();
        a.innerUpdate(10, false);
        b.innerUpdate(10, false);
    }

    std::shared_ptr<Engine> engine;
};

TEST_F(SimpleCollisions, AMovingActorAndAStillOneKeepOneLinkedPairOfRecordsWhileTheyTouch) {
    // The boxes meet at x = 5 to begin with, so steps of one pixel give overlaps of 1, 2 and 3.
    auto mover = actorAt(1, 3, 0, 0), still = actorAt(2, 4, 10, 0);
    int moverSaw = 0, stillSaw = 0, pair = 0, reverse = 0;
    counting(*mover, moverSaw);
    counting(*still, stillSaw);
    // The engine's listeners in both directions, so it also delivers the mirrored view of each record.
    pairListener(3, 4, pair);
    pairListener(4, 3, reverse);

    for (int i = 0; i < 3; ++i) {
        moveX(*mover, 1, 4);
        stepBoth(*mover, *still);
        // One record per side after each step: continued contact does not pile up records, and the
        // current one is found under key 0 each time.
        ASSERT_EQ(mover->simpleCollisions->count(), 1) << i;
        ASSERT_EQ(still->simpleCollisions->count(), 1) << i;
        auto r = mover->simpleCollisions->get(0), m = still->simpleCollisions->get(0);
        // The two records point at each other. The mirror swaps the sides as well, so the mover is
        // touched from its right and the still actor from its left.
        EXPECT_EQ(r->getLinkedCollision(), m) << "the delivered record keeps its mirror, step " << i;
        EXPECT_EQ(m->getLinkedCollision(), r) << i;
        EXPECT_TRUE(r->thisFromRight);
        EXPECT_TRUE(m->thisFromLeft);
        EXPECT_EQ(m->thisActor, still);
    }
    // Three steps give three calls for each of the four listeners: contact is reported on every
    // step, and neither side hears of the same step twice.
    EXPECT_EQ(moverSaw, 3);
    EXPECT_EQ(stillSaw, 3);
    EXPECT_EQ(pair, 3);
    EXPECT_EQ(reverse, 3);

    // The mover leaves: both sides drop the pair, and nobody hears of it again.
    mover->resetReal(-50, 0);
    moveX(*mover, -1, 4);
    stepBoth(*mover, *still);
    EXPECT_EQ(mover->simpleCollisions->count(), 0);
    EXPECT_EQ(still->simpleCollisions->count(), 0);
    // A further round after the records are gone shows that the ended contact isn't reported late.
    stepBoth(*mover, *still);
    EXPECT_EQ(moverSaw, 3);
    EXPECT_EQ(stillSaw, 3);
}

TEST_F(SimpleCollisions, TestsPlaceTheActorOnlyForTheirDuration) {
    auto a = actorAt(1, 3, 0, 0), b = actorAt(2, 4, 30, 0), c = actorAt(3, 3, 32, 5);
    // At 25 the box of a covers 20 to 30 and overlaps b, which begins at 25. Afterwards a is back
    // at 0, since the trial position must not leak out of the test.
    EXPECT_EQ(a->collide(4, 25, 0), b);
    EXPECT_EQ(a->realX, 0);
    EXPECT_EQ(a->collide(4, 0, 0), nullptr);
    EXPECT_EQ(a->collideWith(b, 25, 0), b);
    EXPECT_EQ(a->collideWith(b, 5, 0), nullptr);
    auto both = std::make_shared<rt::Array<rt::Int>>();
    both->push(4);
    both->push(3);
    // At 28 the box covers 23 to 33 and overlaps both b (from 25) and c (from 27). Group 4 is
    // searched before group 3, so c comes last. The list holds two hits although a is itself in
    // group 3, so an actor does not count itself.
    EXPECT_EQ(a->collideTypes(both, 28, 0), c) << "the last actor appended";
    EXPECT_EQ(a->collidedList->length(), 2);
    auto regions = std::make_shared<rt::Array<rt::Int>>();
    regions->push(-2);
    a->clearCollidedList();
    EXPECT_EQ(a->collideTypes(regions, 28, 0), nullptr);
    // The same test that found b at the start now finds nothing, because b is no longer
    // collidable.
    b->collidable = false;
    EXPECT_EQ(a->collide(4, 25, 0), nullptr);
}

TEST_F(SimpleCollisions, DisposingKeepsTheNextFreeKey) {
    auto a = actorAt(1, 3, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto r = Collision::get();
        // Records 0 and 2 are marked for removal and 1 stays. The next free key must then be 2,
        // one past the highest kept key; using the number of kept records, 1, would overwrite the
        // survivor.
        r->remove = i != 1;
        a->simpleCollisions->set(i, r);
    }
    a->collisionsCount = 3;
    EXPECT_EQ(a->disposeRemovedCollisionInfo(), 2);
    EXPECT_EQ(a->simpleCollisions->count(), 1);
}

TEST_F(SimpleCollisions, MouseOverStates) {
    auto a = actorAt(1, 3, 20, 20);  // box from (15, 15) to (25, 25)
    std::vector<rt::Int> heard;
    a->mouseOverListeners->push(rt::Function::fromLambda([&heard](rt::Int s) { heard.push_back(s); }));
    struct Step {
        double x, y;
        bool pressed, down, released;
        std::vector<rt::Int> heard;
        rt::Int state;
    };
    // Each row starts from the state the row before it left, so their order matters. Entering with
    // the button just pressed reports 1 and 3 in a single update, while the stored state is the
    // last one, 3. The states 2 and 0 are reached without a call.
    const Step steps[] = {
        {20, 20, true,  true,  false, {1, 3}, 3 }, // enters and is pressed in one step
        {20, 20, false, true,  false, {4},    4 }, // held
        {20, 20, false, false, true,  {5},    5 }, // released
        {20, 20, false, false, false, {},     2 }, // hovering, silently
        {25, 20, false, false, false, {-1},   -1}, // the right edge is outside
        {25, 20, false, false, false, {},     0 },
        {40, 40, false, false, false, {},     0 }, // leaving while at 0 says nothing
    };
    for (const Step& s : steps) {
        Input::mouseX = s.x;
        Input::mouseY = s.y;
        Input::mousePressed = s.pressed;
        Input::mouseDown = s.down;
        Input::mouseReleased = s.released;
        // Emptied before each update, so a row is compared with its own calls alone.
        heard.clear();
        a->innerUpdate(10, false);
        EXPECT_EQ(heard, s.heard) << s.x << "," << s.y;
        EXPECT_EQ(a->mouseState, s.state) << s.x << "," << s.y;
    }
}

}  // namespace
}  // namespace tindral::models
