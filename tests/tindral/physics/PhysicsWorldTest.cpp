#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/Trace.h"
#include "tindral/models/ActorBase.h"
#include "tindral/physics/B2World.h"
#include "tindral/physics/PolygonCheck.h"

namespace {

using tindral::physics::B2Body;
using tindral::physics::B2BodyDef;
using tindral::physics::B2FixtureDef;
using tindral::physics::B2World;

constexpr float STEP = 0.01f;

std::shared_ptr<b2PolygonShape> box(float hw, float hh) {
    auto s = std::make_shared<b2PolygonShape>();
    s->SetAsBox(hw, hh);
    return s;
}

// A world whose screen bounds run from (0, 0) to (10, 10) physics units.
class PhysicsWorld : public ::testing::Test {
protected:
    explicit PhysicsWorld(b2Vec2 gravity = {0, 0}) : world(gravity) {
        b2AABB bounds;
        bounds.lowerBound.Set(0, 0);
        bounds.upperBound.Set(10, 10);
        world.setScreenBounds(bounds);
    }

    B2Body* body(b2BodyType type, b2Vec2 at, bool withBox = true) {
        B2BodyDef def;
        def.type = type;
        def.position = at;
        def.allowSleep = false;
        B2Body* b = world.createBody(def);
        if (withBox) {
            B2FixtureDef f;
            f.setShape(box(0.5f, 0.5f));
            f.density = 1;
            b->createFixture(f);
        }
        return b;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(STEP, 3, 3);
    }

    B2World world;
};

class PhysicsWorldWithGravity : public PhysicsWorld {
protected:
    PhysicsWorldWithGravity() : PhysicsWorld({0, 10}) {}
};

TEST_F(PhysicsWorld, BodyLeavingTheScreenIsCulledAndComesBackWhenItOverlapsAgain) {
    B2Body* b = body(b2_dynamicBody, {9.5f, 5});
    b->get()->SetLinearVelocity({100, 0});  // one unit per step
    steps(1);
    EXPECT_TRUE(b->get()->IsEnabled());
    EXPECT_FLOAT_EQ(b->get()->GetPosition().x, 10.5f);
    steps(1);  // now outside: switched off before Box2D steps, so it stays where it was
    EXPECT_FALSE(b->get()->IsEnabled());
    EXPECT_FALSE(b->get()->IsAwake());
    EXPECT_FLOAT_EQ(b->get()->GetPosition().x, 10.5f);

    b->get()->SetTransform({9, 5}, 0);  // back inside
    steps(1);
    EXPECT_TRUE(b->get()->IsEnabled());
    EXPECT_TRUE(b->get()->IsAwake());
}

// Box2D solves a body jointed to a simulated one in its island, wherever it is: culling must not switch it off.
TEST_F(PhysicsWorld, BodiesJointedToASimulatedBodyStayActiveOffScreen) {
    struct Case {
        const char* what;
        b2Vec2 anchor;  // where the first body of the chain is
        bool anchorAlwaysActive;
        bool staticMiddle;  // the chain runs through a static body
        bool kept;
    } cases[] = {
        {"jointed to an on-screen body", {5, 5}, false, false, true},
        {"jointed to an always-active body off screen", {50, 5}, true, false, true},
        {"jointed to an off-screen body", {50, 5}, false, false, false},
        {"joined only through a static body", {5, 5}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        B2World w({0, 0});
        b2AABB bounds;
        bounds.lowerBound.Set(0, 0);
        bounds.upperBound.Set(10, 10);
        w.setScreenBounds(bounds);
        auto make = [&](b2BodyType type, b2Vec2 at) {
            B2BodyDef def;
            def.type = type;
            def.position = at;
            def.allowSleep = false;
            return w.createBody(def);
        };
        B2Body* anchor = make(b2_dynamicBody, c.anchor);
        anchor->setAlwaysActive(c.anchorAlwaysActive);
        B2Body* middle = make(c.staticMiddle ? b2_staticBody : b2_dynamicBody, {60, 5});
        // Made last, so that it comes first in Box2D's list and is looked at before the anchor.
        B2Body* far = make(b2_dynamicBody, {70, 5});
        b2DistanceJointDef joint;
        joint.Initialize(anchor->get(), middle->get(), anchor->get()->GetPosition(), middle->get()->GetPosition());
        w.get().CreateJoint(&joint);
        joint.Initialize(middle->get(), far->get(), middle->get()->GetPosition(), far->get()->GetPosition());
        w.get().CreateJoint(&joint);
        for (int i = 0; i < 3; ++i) w.step(STEP, 3, 3);
        EXPECT_EQ(far->get()->IsEnabled(), c.kept);
        if (!c.staticMiddle) {
            EXPECT_EQ(middle->get()->IsEnabled(), c.kept);
        }
    }
}

TEST_F(PhysicsWorld, AlwaysActiveBodyIsSimulatedAnywhere) {
    B2Body* b = body(b2_dynamicBody, {50, 50});
    b->setAlwaysActive(true);
    b->get()->SetLinearVelocity({100, 0});
    steps(3);
    EXPECT_TRUE(b->get()->IsEnabled());
    EXPECT_FLOAT_EQ(b->get()->GetPosition().x, 53);
}

TEST_F(PhysicsWorld, StaticBodiesAreReactivatedButNeverCulled) {
    B2Body* outside = body(b2_staticBody, {50, 50});
    B2Body* inside = body(b2_staticBody, {5, 5});
    inside->get()->SetEnabled(false);
    steps(2);
    EXPECT_TRUE(outside->get()->IsEnabled());
    EXPECT_TRUE(inside->get()->IsEnabled());
}

TEST_F(PhysicsWorld, BoxOverlapUsesOriginAndSizeWithClosedBounds) {
    struct Case {
        b2Vec2 position, origin, size;
        bool overlaps;
    };
    const Case cases[] = {
        {{10, 10}, {0, 0}, {0, 0}, true},      // on the corner
        {{10.01f, 5}, {0, 0}, {0, 0}, false},  // just right of it
        {{-1, 5}, {0, 0}, {1, 1}, true},       // box reaches the left edge exactly
        {{-1.01f, 5}, {0, 0}, {1, 1}, false},  //
        {{11, 5}, {-1, -0.5f}, {1, 1}, true},  // origin shifts the box onto the right edge
        {{5, 12}, {0, -2}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        B2Body* b = body(b2_dynamicBody, c.position, false);
        b->origin = c.origin;
        b->size = c.size;
        EXPECT_EQ(world.overlapsScreen(*b), c.overlaps) << c.position.x << "," << c.position.y;
        world.destroyBody(b);
    }
}

TEST_F(PhysicsWorldWithGravity, IgnoreGravityIsGravityScaleZero) {
    B2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(5, 5);
    def.ignoreGravity = true;
    B2Body* floating = world.createBody(def);
    B2FixtureDef f;
    f.setShape(box(0.5f, 0.5f));
    f.density = 1;
    floating->createFixture(f);
    EXPECT_TRUE(floating->isIgnoringGravity());
    B2Body* falling = body(b2_dynamicBody, {2, 5});
    steps(10);
    EXPECT_FLOAT_EQ(floating->get()->GetPosition().y, 5);
    EXPECT_FLOAT_EQ(floating->get()->GetLinearVelocity().y, 0);
    EXPECT_GT(falling->get()->GetPosition().y, 5);

    floating->setIgnoreGravity(false);
    EXPECT_FALSE(floating->isIgnoringGravity());
    steps(1);
    EXPECT_GT(floating->get()->GetLinearVelocity().y, 0);
}

TEST_F(PhysicsWorld, PausedBodyKeepsItsVelocityAndMovesOnlyWhenPushed) {
    B2Body* paused = body(b2_dynamicBody, {5, 5});
    paused->get()->SetLinearVelocity({3, 0});
    paused->setPaused(true);
    EXPECT_TRUE(paused->isPaused());
    steps(5);
    EXPECT_FLOAT_EQ(paused->get()->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(paused->pausedLinearVelocity.x, 3);
    // Box2D says 0 for the sleeping body; the body's own reads give the velocity it keeps, and writes change it.
    EXPECT_FLOAT_EQ(paused->get()->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(paused->getLinearVelocity().x, 3);
    paused->setLinearVelocity({0, 0});
    paused->setAngularVelocity(2);
    EXPECT_FLOAT_EQ(paused->getLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(paused->getAngularVelocity(), 2);
    EXPECT_FALSE(paused->get()->IsAwake());
    paused->setLinearVelocity({3, 0});
    paused->setAngularVelocity(0);

    // A moving body runs into it from the left and carries it along.
    B2Body* pusher = body(b2_dynamicBody, {3.5f, 5});
    pusher->get()->SetLinearVelocity({5, 0});
    steps(40);
    // Solved with the pusher while they touch, as one island: both move on at the shared speed.
    float pushedTo = paused->get()->GetPosition().x;
    EXPECT_GT(pushedTo, 5.5f);
    EXPECT_NEAR(paused->get()->GetLinearVelocity().x, pusher->get()->GetLinearVelocity().x, 0.5f);

    // Without the pusher it stops again, keeping the velocity it was given.
    world.destroyBody(pusher);
    steps(5);
    EXPECT_FLOAT_EQ(paused->get()->GetPosition().x, pushedTo);
    EXPECT_GT(paused->pausedLinearVelocity.x, 1);

    float kept = paused->pausedLinearVelocity.x;
    paused->setPaused(false);
    EXPECT_FLOAT_EQ(paused->get()->GetLinearVelocity().x, kept);
    EXPECT_TRUE(paused->get()->IsAwake());
}

TEST_F(PhysicsWorldWithGravity, PausedBodyDoesNotMoveOnItsOwnWhenBox2DWakesIt) {
    B2Body* paused = body(b2_dynamicBody, {5, 5});
    paused->setPaused(true);
    // A kinematic body touching it and moving off: while they touch, the paused body is in its island (and
    // falls with it); when the contact ends Box2D wakes the paused body, which must not go on falling alone.
    B2Body* passer = body(b2_kinematicBody, {6, 5});
    passer->get()->SetLinearVelocity({20, 0});
    steps(1);
    float y = paused->get()->GetPosition().y;
    float vy = paused->get()->GetLinearVelocity().y;
    EXPECT_GT(y, 5);
    steps(10);
    EXPECT_FLOAT_EQ(paused->get()->GetPosition().y, y);
    EXPECT_FALSE(paused->get()->IsAwake());
    EXPECT_FLOAT_EQ(paused->pausedLinearVelocity.y, vy);
}

TEST_F(PhysicsWorld, UnpausedBodyMovesOnWithTheVelocityItHad) {
    B2Body* b = body(b2_dynamicBody, {5, 5});
    b->get()->SetLinearVelocity({10, 0});
    b->setPaused(true);
    steps(3);
    b->setPaused(false);
    steps(10);
    EXPECT_NEAR(b->get()->GetPosition().x, 6, 1e-4);
}

class LockedMove : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        B2Body* b = B2Body::from(contact->GetFixtureA()->GetBody());
        before = b->get()->GetPosition();
        b->setPositionFast({1, 1});
        after = b->get()->GetPosition();
        ++calls;
    }
    b2Vec2 before{}, after{};
    int calls = 0;
};

TEST_F(PhysicsWorld, SetPositionFastMovesWithoutWakingAndNotWhileLocked) {
    B2Body* a = body(b2_dynamicBody, {5, 5});
    a->get()->SetAwake(false);
    a->setPositionFast({6, 7});
    EXPECT_FLOAT_EQ(a->get()->GetPosition().x, 6);
    EXPECT_FLOAT_EQ(a->get()->GetPosition().y, 7);
    EXPECT_FLOAT_EQ(a->get()->GetWorldCenter().y, 7);
    EXPECT_FALSE(a->get()->IsAwake());

    LockedMove listener;
    world.get().SetContactListener(&listener);
    a->get()->SetAwake(true);
    body(b2_dynamicBody, {6.5f, 7});  // overlapping: the contact begins in the next step
    steps(1);
    ASSERT_GE(listener.calls, 1);
    EXPECT_EQ(listener.before.x, listener.after.x);
    EXPECT_EQ(listener.before.y, listener.after.y);
    world.get().SetContactListener(nullptr);
}

TEST_F(PhysicsWorld, FrictionAndBouncinessReachEveryFixture) {
    B2Body* b = body(b2_dynamicBody, {5, 5}, false);
    for (int i = 0; i < 3; ++i) {
        B2FixtureDef f;
        f.setShape(box(0.2f, 0.2f));
        b->createFixture(f);
    }
    b->setFriction(0.5);
    b->setBounciness(0.25);
    int n = 0;
    for (b2Fixture* f = b->get()->GetFixtureList(); f; f = f->GetNext(), ++n) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
    }
    EXPECT_EQ(n, 3);
}

TEST_F(PhysicsWorld, BodiesAndFixturesCarryGroupsAndTheirActor) {
    tindral::models::ActorBase actor;
    B2BodyDef def;
    EXPECT_EQ(def.groupID, 3);
    EXPECT_EQ(def.type, b2_staticBody);
    EXPECT_TRUE(def.allowSleep);
    def.groupID = 7;
    def.actor = &actor;
    B2Body* b = world.createBody(def);
    EXPECT_EQ(b->groupID, 7);
    EXPECT_EQ(b->actor, &actor);
    EXPECT_EQ(B2Body::from(b->get()), b);
    EXPECT_FLOAT_EQ(b->origin.x, 0);
    EXPECT_FLOAT_EQ(b->size.y, 0);

    B2FixtureDef f;
    EXPECT_EQ(f.groupID, 3);
    EXPECT_FLOAT_EQ(f.friction, 0.2f);
    EXPECT_EQ(b->createFixture(f), nullptr);  // no shape: nothing for Box2D to make
    f.setShape(box(1, 1));
    f.groupID = -1000;
    f.actor = &actor;
    B2FixtureDef copy = f;  // a copy owns the same shape
    f.setShape(nullptr);
    auto* made = b->createFixture(copy);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->groupID, -1000);
    EXPECT_EQ(made->actor, &actor);
    EXPECT_EQ(tindral::physics::B2Fixture::from(made->get()), made);
    EXPECT_EQ(made->getBody(), b);
    b->destroyFixture(made);
    EXPECT_EQ(b->get()->GetFixtureList(), nullptr);
    EXPECT_TRUE(b->getFixtures().empty());
}

// Gives the body a new box in place of its first fixture.
void rebuild(B2Body* b) {
    b->destroyFixture(b->getFixtures().front().get());
    B2FixtureDef f;
    f.setShape(box(0.5f, 0.5f));
    b->createFixture(f);
}

// A destroyed fixture's record outlives it only while the step's collision records are delivered (they may name
// it); between steps it is freed at once, so rebuilding fixtures without steps piles nothing up.
TEST_F(PhysicsWorld, DestroyedFixtureRecordsAreKeptOnlyForTheStepsDelivery) {
    B2Body* b = body(b2_dynamicBody, {5, 5});
    B2Body* c = body(b2_dynamicBody, {5, 8});
    for (int i = 0; i < 100; ++i) rebuild(b);
    EXPECT_EQ(world.retiredCount(), 0u);

    steps(1);
    auto* old = b->getFixtures().front().get();
    rebuild(b);
    world.destroyBody(c);
    EXPECT_EQ(world.retiredCount(), 2u);
    EXPECT_EQ(old->get(), nullptr);
    EXPECT_EQ(old->groupID, 3) << "still readable for the records";
    world.endDelivery();
    EXPECT_EQ(world.retiredCount(), 0u);
    rebuild(b);
    EXPECT_EQ(world.retiredCount(), 0u);

    steps(1);
    rebuild(b);
    steps(1);  // a step frees what the last delivery kept, should nobody have ended it
    EXPECT_EQ(world.retiredCount(), 0u);
}

// Thousands of rebuilds between two steps: pairs are looked for early on the way, so Box2D's buffer of new
// proxies stays short, and the next step still finds every touching pair once.
TEST_F(PhysicsWorld, FixturesRebuiltManyTimesBetweenStepsStillMeetTheirNeighbours) {
    B2Body* a = body(b2_dynamicBody, {2, 2});
    body(b2_dynamicBody, {2.8f, 2});
    body(b2_dynamicBody, {7, 7});
    body(b2_dynamicBody, {7.8f, 7});
    for (int i = 0; i < 3000; ++i) rebuild(a);
    EXPECT_EQ(world.get().GetContactCount(), 1) << "the still pair was found before the step";
    steps(1);
    EXPECT_EQ(world.get().GetContactCount(), 2);
    EXPECT_EQ(world.listener.liveContacts(), 2u);
    for (b2Contact* c = world.get().GetContactList(); c; c = c->GetNext()) EXPECT_TRUE(c->IsTouching());
}

TEST(PolygonCheck, RefusesWhatBox2DWouldAbortOn) {
    struct Case {
        const char* what;
        std::vector<b2Vec2> v;
        bool valid;
    };
    std::vector<b2Vec2> nine;
    for (int i = 0; i < 9; ++i) nine.push_back({std::cos(i * 0.698f), std::sin(i * 0.698f)});
    const Case cases[] = {
        {"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"midpoint on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"eight", {{2, 0}, {1.4f, 1.4f}, {0, 2}, {-1.4f, 1.4f}, {-2, 0}, {-1.4f, -1.4f}, {0, -2}, {1.4f, -1.4f}}, true},
        {"nine", nine, false},
        {"two", {{0, 0}, {1, 0}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"repeated vertex (welded, as Box2D does)", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, true},
        {"concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
        {"sliver", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, false},
        {"nan", {{0, 0}, {NAN, 0}, {0, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!tindral::physics::PolygonCheck::problem(c.v), c.valid) << c.what;
        auto shape = tindral::physics::PolygonCheck::make(c.v);
        EXPECT_EQ(shape != nullptr, c.valid) << c.what;
    }
}

}  // namespace

namespace {

TEST(PhysicsData, ValuesBox2DWouldAbortOnAreMadeUsable) {
    rt::TraceCapture trace;
    tindral::physics::B2World world({0, 10});
    tindral::physics::B2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = -1;
    def.angularDamping = NAN;
    def.position.Set(NAN, 2);
    auto* b = world.createBody(def);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->get()->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(b->get()->GetPosition().x, 0);
    tindral::physics::B2FixtureDef f;
    f.setShape(box(1, 1));
    f.density = -3;
    auto* fixture = b->createFixture(f);
    ASSERT_NE(fixture, nullptr);
    EXPECT_FLOAT_EQ(fixture->get()->GetDensity(), 0);
    // A box without area would abort Box2D when it computes the body's mass.
    tindral::physics::B2FixtureDef flat;
    flat.setShape(box(0, 1));
    flat.density = 1;
    EXPECT_EQ(b->createFixture(flat), nullptr);
    b->setPositionFast({NAN, 1});
    EXPECT_FLOAT_EQ(b->get()->GetPosition().y, 2);
    world.step(0.01f, 3, 3);
    EXPECT_EQ(trace.lines().size(), 3u);
}

}  // namespace
