/*
 * Drives real Box2D worlds and checks what contacts turn into: Box2D reports a contact to the
 * world's listener, which enters it in both actors' contact tables, and an actor's update then
 * builds or refreshes a collision record from it and hands it to listeners. The fixture's step()
 * runs these stages in the order they need, with the end of delivery last. Tests place overlapping
 * or approaching shapes, step, and compare the two tables, their counters and the records
 * received. Two plain tests at the end check the contact filter and the point pool without an
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/actor/Group.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2ContactListener.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

using actor::Collision;
using actor::CollisionPoint;
using Records = std::vector<std::shared_ptr<Collision>>;

// An engine of its own with a physics world that simulates everything within 100 units of the origin.
class ActorCollisions : public ::testing::Test {
protected:
    // The statics are reset before the engine exists and again in TearDown, since pooled points
    // and actor-wide state would otherwise carry over from one test to the next.
    void SetUp() override {
        Actor::resetStatics();
        Collision::resetStatics();
        CollisionPoint::resetStatics();
        engine = std::make_shared<Engine>();
        Engine::engine = engine;
        engine->world = std::make_shared<physics::B2World>(b2Vec2(0, 0));
        b2AABB all;
        all.lowerBound.Set(-100, -100);
        all.upperBound.Set(100, 100);
        engine->world->setScreenBounds(all);
    }
    // The order matters: actors are destroyed while their world and the global engine pointer are
    // still there, then the world goes, then the pointer.
    void TearDown() override {
        for (const auto& a : actors) a->destroy();
        actors.clear();
        engine->world = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::engine = nullptr;
        Actor::resetStatics();
        Collision::resetStatics();
        CollisionPoint::resetStatics();
    }

    // A normal-physics actor of one shape at (x, y) pixels.
    std::shared_ptr<Actor> body(rt::Int id, rt::Int group, rt::Float x, rt::Float y, std::shared_ptr<b2Shape> shape,
                                bool stationary = false, bool sensor = false) {
        // The actor is made at the origin and moved afterwards. Ten pixels make one physics unit,
        // so x = 25 puts the centre at 2.5, and a box(1, 1) there spans 1.5 to 3.5.
        auto a = std::make_shared<Actor>(engine, id, group, 0, 0, -1, 20, 20, nullptr, nullptr, nullptr, nullptr,
                                         sensor, stationary, false, false, Actor::ShapeArg(std::move(shape)));
        a->body->get()->SetTransform(b2Vec2(float(x / 10), float(y / 10)), 0);
        actors.push_back(a);
        return a;
    }
    // Half extents in physics units: box(1, 1) is 2 x 2 units, or 20 x 20 pixels.
    static std::shared_ptr<b2Shape> box(float hw, float hh) {
        auto s = std::make_shared<b2PolygonShape>();
        s->SetAsBox(hw, hh);
        return s;
    }
    // Records what an actor's own collision listeners receive.
    void listen(Actor& a, Records& into) {
        // The listener keeps a reference to the vector, so the vector must outlive the steps that
        // can deliver to it.
        a.collisionListeners->push(
            rt::Function::fromLambda([&into](std::shared_ptr<Collision> r) { into.push_back(r); }));
        // The list knows nothing of this counter, so it is raised by hand. Actors in which nobody
        // has shown an interest get contacts but no records.
        ++a.collisionListenerCount;
    }
    // Records what the engine's listeners for a pair of groups receive.
    void listenPair(rt::Int g1, rt::Int g2, Records& into) {
        // Listeners sit in a map of maps keyed by first and second group, both shifted by the same
        // offset. The direction counts: (3, 4) and (4, 3) are separate entries.
        auto inner = engine->collisionListeners->get(g1 + Actor::GROUP_OFFSET);
        if (!inner) {
            inner = std::make_shared<rt::IntMap<std::shared_ptr<Engine::ListenerList>>>();
            engine->collisionListeners->set(g1 + Actor::GROUP_OFFSET, inner);
        }
        // A new list replaces one already stored for the same two groups, so a second call for
        // that pair silences the first vector. Other pairs under g1 stay.
        auto list = std::make_shared<Engine::ListenerList>();
        list->push(rt::Function::fromLambda([&into](std::shared_ptr<Collision> r) { into.push_back(r); }));
        inner->set(g2 + Actor::GROUP_OFFSET, list);
    }
    // One logic step: the world, then each actor's update, as the engine runs them.
    void step() {
        // The world goes first so that the updates see this step's contacts. The pairs are cleared
        // in between, because pair listeners are called once per pair and step. Delivery ends
        // last, as fixtures replaced by a listener must stay readable until the updates are
        // through.
        engine->world->step(0.01f, 3, 3);
        if (engine->collisionPairs) engine->collisionPairs->clear();
        for (const auto& a : actors) a->innerUpdate(10, false);
        engine->world->endDelivery();
    }

    std::shared_ptr<Engine> engine;
    // Kept in creation order, which is also the order in which step() updates them.
    std::vector<std::shared_ptr<Actor>> actors;
};

TEST_F(ActorCollisions, TwoBodiesDeliverRecordsToTheirOwnAndTheEnginesListenersEveryStep) {
    auto mover = body(1, 3, 0, 0, box(1, 1));
    auto wall = body(2, 4, 25, 0, box(1, 1), true);
    // At 50 units a second a step of 0.01 covers 0.5, exactly the gap between the mover's right
    // edge at 1 and the wall's left edge at 1.5. Five steps therefore leave several with the
    // contact in place.
    mover->body->get()->SetLinearVelocity(b2Vec2(50, 0));
    Records mine, walls, pair, reverse;
    listen(*mover, mine);
    listen(*wall, walls);
    listenPair(3, 4, pair);
    listenPair(4, 3, reverse);

    for (int i = 0; i < 5; ++i) step();
    ASSERT_GE(mine.size(), 2u) << "delivered on every step while touching";
    EXPECT_EQ(mine.front(), mine.back()) << "one record per contact";
    const auto& r = mine.back();
    EXPECT_EQ(r->thisActor, mover);
    EXPECT_EQ(r->otherActor, wall);
    EXPECT_TRUE(r->thisFromRight);
    EXPECT_TRUE(r->otherFromLeft);
    EXPECT_FALSE(r->thisFromLeft || r->thisFromTop || r->thisFromBottom);
    EXPECT_TRUE(r->thisCollidedWithActor && r->otherCollidedWithActor);
    EXPECT_FALSE(r->thisCollidedWithSensor || r->thisCollidedWithTile);
    ASSERT_GE(r->points->length(), 1);
    // Points are in world units: the boxes meet at the wall's left edge, 1.5, give or take a
    // little penetration. The normal's sign is left open, since Box2D directs it from fixture A to
    // fixture B.
    EXPECT_NEAR(r->points->get(0)->x, 1.5, 0.05);
    EXPECT_FLOAT_EQ(std::abs(r->points->get(0)->normalX), 1.0f);
    ASSERT_FALSE(walls.empty());
    EXPECT_EQ(walls.back()->thisActor, wall);
    EXPECT_TRUE(walls.back()->thisFromLeft);
    // The engine's pair listeners: once per pair and step, each side with its own view.
    EXPECT_EQ(pair.size(), mine.size());
    EXPECT_EQ(pair.back()->thisActor, mover);
    ASSERT_FALSE(reverse.empty());
    EXPECT_EQ(reverse.back()->thisActor, wall);
    EXPECT_EQ(Actor::lastCollided, mover);
    EXPECT_EQ(mover->contactCount, 1);
    EXPECT_EQ(mover->collisionsCount, 1);
}

TEST_F(ActorCollisions, AContactPointOnTheWorldAxisIsKept) {
    auto ball = std::make_shared<b2CircleShape>();
    ball->m_radius = 1;
    // y grows downwards. The ball's centre is at -1.9 with radius 1, so its lowest point, -0.9,
    // already lies 0.1 below the floor's top edge at -1 and the contact begins at once.
    auto falling = body(1, 3, 0, -19, ball);
    auto floor = body(2, 3, 0, 0, box(3, 1), true);
    falling->body->get()->SetLinearVelocity(b2Vec2(0, 20));
    Records mine;
    listen(*falling, mine);
    for (int i = 0; i < 4 && mine.empty(); ++i) step();
    ASSERT_FALSE(mine.empty());
    const auto& r = mine.front();
    ASSERT_EQ(r->points->length(), 1);
    // Exactly zero is a valid coordinate here; code that took 0 for "no point" would lose this
    // one.
    EXPECT_EQ(r->points->get(0)->x, 0.0);
    EXPECT_TRUE(r->thisFromBottom);
    EXPECT_TRUE(r->otherFromTop);
}

TEST_F(ActorCollisions, ASensorGetsKindFlagsButNoPointsOrSides) {
    auto sensor = body(1, 3, 0, 0, box(1, 1), false, true);
    auto solid = body(2, 3, 10, 0, box(1, 1), true);
    Records seen, other;
    listen(*sensor, seen);
    listen(*solid, other);
    step();
    step();
    ASSERT_FALSE(seen.empty());
    const auto& r = seen.back();
    // The boxes overlap by a whole unit, yet Box2D computes no manifold for a sensor, so there are
    // no points from which sides could be worked out.
    EXPECT_EQ(r->points->length(), 0);
    EXPECT_TRUE(r->otherCollidedWithSensor);
    EXPECT_TRUE(r->thisCollidedWithActor);
    EXPECT_FALSE(r->thisFromLeft || r->thisFromRight || r->thisFromTop || r->thisFromBottom);
    ASSERT_FALSE(other.empty());
    // The two views are not mirror images: the sensor's record has two kind flags set, while the
    // solid's has none of the three checked here.
    const auto& o = other.back();
    EXPECT_EQ(o->points->length(), 0);
    EXPECT_FALSE(o->thisCollidedWithSensor || o->thisCollidedWithActor || o->otherCollidedWithSensor);
}

TEST_F(ActorCollisions, HandlingOffOnEitherSideStopsDelivery) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 3, 15, 0, box(1, 1), true);
    Records seen;
    listen(*a, seen);
    // Switching off the other actor is enough to silence a's listener. Delivery and bookkeeping
    // are separate, so the record still counts.
    b->handlesCollisions = false;
    step();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(a->collisionsCount, 1) << "the record is still built";
}

TEST_F(ActorCollisions, WithoutCollisionInterestNoRecordIsBuilt) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 3, 15, 0, box(1, 1), true);
    step();
    // The two counters differ: contactCount follows Box2D's touching contacts, collisionsCount the
    // records built from them.
    EXPECT_EQ(a->contactCount, 1);
    EXPECT_EQ(a->collisionsCount, 0);
}

TEST_F(ActorCollisions, AThrowingListenerIsTracedAndTheNextOneRuns) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 3, 15, 0, box(1, 1), true);
    Records seen;
    // The thrower is pushed first, so a record in seen proves that the loop went on past the
    // exception. It does not raise the counter, which stands at 1 for two listeners and so does
    // not limit how many are called.
    a->collisionListeners->push(
        rt::Function::fromLambda([](std::shared_ptr<Collision>) { throw rt::TextError("boom"); }));
    listen(*a, seen);
    rt::TraceCapture trace;
    step();
    EXPECT_EQ(seen.size(), 1u);
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_EQ(trace.lines()[0], "com/tindral/Engine:4269: boom");
}

TEST_F(ActorCollisions, RebuiltFixturesAndDestroyedBodiesEndTheirContactsOnce) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 3, 15, 0, box(1, 1), true);
    auto c = body(3, 3, -15, 0, box(1, 1), true);
    Records seen;
    listen(*a, seen);
    step();
    step();
    ASSERT_EQ(a->contactCount, 2);
    ASSERT_EQ(a->collisionsCount, 2);
    const std::size_t freedBefore = CollisionPoint::freedCollisionPoints.size();

    // The fixtures are rebuilt (as an animation switch does): b's contact ends, once.
    physics::B2Fixture* old = b->body->getFixtures().front().get();
    // Destroying the fixture ends its contact at once, without a step, and both actors' counters
    // must follow. The pointer in old is dead afterwards.
    b->body->destroyFixture(old);
    EXPECT_EQ(a->contactCount, 1);
    EXPECT_EQ(a->collisionsCount, 1);
    EXPECT_EQ(b->contactCount, 0);
    EXPECT_GT(CollisionPoint::freedCollisionPoints.size(), freedBefore) << "the record's points return to the pool";
    physics::B2FixtureDef def;
    def.setShape(box(1, 1));
    // The new fixture has to be tied to its actor again; its contact with a begins only when the
    // world steps.
    def.actor = b.get();
    b->body->createFixture(def);
    step();
    EXPECT_EQ(a->contactCount, 2);

    // c dies: its contacts are ended by hand, then its body goes and Box2D ends the touching ones again.
    auto& listener = engine->world->listener;
    // Ending a contact by hand changes the bookkeeping but leaves Box2D's own edge list alone, so
    // the walk can go on. When destroyBody makes Box2D report the same end again, the listener
    // must ignore it, or a's count would fall from 2 to 0 instead of 1.
    for (b2ContactEdge* e = c->body->get()->GetContactList(); e; e = e->next) listener.endContact(e->contact);
    engine->world->destroyBody(c->body);
    // The actor stays in the list and is still updated and destroyed later, so it must not keep a
    // body the world has given up.
    c->body = nullptr;
    EXPECT_EQ(a->contactCount, 1);
    EXPECT_EQ(a->collisionsCount, 1);
    EXPECT_EQ(c->contactCount, 0);
    EXPECT_EQ(c->collisionsCount, 0);
    step();
    EXPECT_EQ(a->contactCount, 1);
    EXPECT_EQ(listener.liveContacts(), 1u);
}

// A listener that rebuilds its actor's fixtures (an animation switch does) while the step's records are being
// delivered: the records still name the old fixtures, which stay readable until the next step.
TEST_F(ActorCollisions, FixturesRebuiltByAListenerStayReadableForTheStepsRecords) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 4, 15, 0, box(1, 1), true);
    auto c = body(3, 4, -15, 0, box(1, 1), true);
    Records pair;
    listenPair(3, 4, pair);
    int rebuilt = 0;
    a->collisionListeners->push(rt::Function::fromLambda([&](std::shared_ptr<Collision>) {
        ++rebuilt;
        physics::B2FixtureDef def;
        def.setShape(box(1, 1));
        def.actor = a.get();
        // The actor has one fixture, and it is the one this step's records name. With contacts on
        // both sides, a further record may still be waiting to be delivered when the fixture goes.
        a->body->destroyFixture(a->body->getFixtures().front().get());
        a->body->createFixture(def);
    }));
    ++a->collisionListenerCount;
    step();
    step();
    EXPECT_GE(rebuilt, 1);
    ASSERT_FALSE(pair.empty()) << "the engine's pair listeners still see the record, under the shape's group";
    EXPECT_EQ(pair.front()->thisActor, a);
    // Each further step can rebuild again while contacts end and begin; nothing is compared, the
    // steps just have to get through.
    for (int i = 0; i < 3; ++i) step();
    (void)b;
    (void)c;
}

TEST_F(ActorCollisions, AContactThatNeverBeganIsNotEnded) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    // The edges are at 1 and 1.1. Box2D enlarges bounding boxes by a margin, so it creates a
    // contact object for the pair although the 0.1 gap keeps it from touching.
    auto b = body(2, 3, 21, 0, box(1, 1), true);  // bounding boxes overlap, shapes do not touch
    step();
    step();
    ASSERT_NE(a->body->get()->GetContactList(), nullptr);
    b2Contact* c = a->body->get()->GetContactList()->contact;
    EXPECT_FALSE(c->IsTouching());
    EXPECT_EQ(engine->world->listener.keyOf(c), -1);
    // With no begin reported the contact has no key, so this end must do nothing; counting it
    // would take both actors to -1.
    engine->world->listener.endContact(c);
    EXPECT_EQ(a->contactCount, 0);
    EXPECT_EQ(b->contactCount, 0);
}

TEST_F(ActorCollisions, ContactKeysAreConsecutive) {
    auto a = body(1, 3, 0, 0, box(1, 1));
    auto b = body(2, 3, 15, 0, box(1, 1), true);
    auto c = body(3, 3, -15, 0, box(1, 1), true);
    // The counter is static and may have been advanced by earlier tests, so its value is read
    // before the step rather than assumed.
    const rt::Int first = physics::B2ContactListener::KEY_LOCK;
    step();
    std::vector<rt::Int> keys;
    for (rt::Int k : a->contacts->keys()) keys.push_back(k);
    // The table's order need not be key order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<rt::Int>{first, first + 1}));
}

// Contacts that end and begin in different steps leave the contact table and the record table in different
// orders. Every record is still refreshed from its own contact and delivered once a step, in the record
// table's order.
TEST_F(ActorCollisions, RecordsKeepToTheirContactsWhenTheTablesOrderThemDifferently) {
    auto middle = body(1, 3, 0, 0, box(1, 1));
    // Each side position is 1.95 from the centre, so boxes of half size 1 overlap the middle one
    // by 0.05. The places around away stay within the world's 100 units.
    const b2Vec2 left(-1.95f, 0), top(0, -1.95f), right(1.95f, 0), bottom(0, 1.95f), away(50, 50);
    auto b = body(2, 3, left.x * 10, left.y * 10, box(1, 1), true);
    auto c = body(3, 3, top.x * 10, top.y * 10, box(1, 1), true);
    auto d = body(4, 3, right.x * 10, right.y * 10, box(1, 1), true);
    auto e = body(5, 3, away.x * 10, away.y * 10, box(1, 1), true);
    Records seen;
    listen(*middle, seen);
    // The other actor of each entry, in table order.
    const auto contactOrder = [&] {
        std::vector<Actor*> out;
        for (b2Contact* contact : middle->contacts->values()) {
            // Box2D chooses which actor's fixture is A, so the end that is not the middle actor is
            // picked.
            Actor* x = Actor::fromFixture(contact->GetFixtureA());
            out.push_back(x == middle.get() ? Actor::fromFixture(contact->GetFixtureB()) : x);
        }
        return out;
    };
    const auto recordOrder = [&] {
        std::vector<Actor*> out;
        for (const auto& r : middle->collisions->values()) out.push_back(r->otherActor.get());
        return out;
    };
    step();
    ASSERT_EQ(middle->collisionsCount, 3);
    ASSERT_EQ(contactOrder(), recordOrder());
    // Of b and d, the one earlier in the tables leaves first, then the other; then the first comes back below
    // and e takes the right side. The two new contacts fill the freed places in the contact table the other way
    // round from the records made for them.
    auto order = contactOrder();
    const bool bFirst = std::find(order.begin(), order.end(), b.get()) < std::find(order.begin(), order.end(), d.get());
    auto first = bFirst ? b : d;
    auto second = first == b ? d : b;
    // The two leave in separate steps, so their places in the tables are freed one after the
    // other. By the time e is moved to the right side, it is empty whichever of b and d went
    // first.
    first->body->get()->SetTransform(away + b2Vec2(10, 0), 0);
    step();
    second->body->get()->SetTransform(away + b2Vec2(20, 0), 0);
    step();
    first->body->get()->SetTransform(bottom, 0);
    e->body->get()->SetTransform(right, 0);
    step();
    ASSERT_EQ(middle->collisionsCount, 3);
    const auto byRecord = recordOrder();
    ASSERT_NE(contactOrder(), byRecord) << "the scene this test needs: the two tables disagree on the order";

    // Dropping the earlier deliveries leaves exactly one step's worth: three contacts, three
    // records.
    seen.clear();
    step();
    ASSERT_EQ(seen.size(), 3u);
    const b2Vec2 centre = middle->body->get()->GetPosition();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto& r = seen[i];
        EXPECT_EQ(r->otherActor.get(), byRecord[i]) << "delivered in the record table's order";
        const b2Vec2 towards = r->otherActor->body->get()->GetPosition() - centre;
        ASSERT_GE(r->points->length(), 1) << r->otherActor->ID;
        for (const auto& p : *r->points) {
            // For the actor on the right, towards is about (1.95, 0) and its points lie near (1,
            // 1) and (1, -1), giving positive products. A record refreshed from the top or bottom
            // contact would bring a point near x = -1, with a negative one. The normal check
            // agrees: along towards it gives about 1.95, across it 0.
            const b2Vec2 offset(float(p->x) - centre.x, float(p->y) - centre.y);
            EXPECT_GT(b2Dot(offset, towards), 0) << "a point of actor " << r->otherActor->ID << "'s own contact";
            EXPECT_NEAR(std::abs(p->normalX * towards.x + p->normalY * towards.y), towards.Length(), 0.1);
        }
    }
    (void)c;
}

TEST(ContactFilter, GroupsAndTheCollisionMatrix) {
    // The filter reads this static map, so the test fills it and must clear it again at the end.
    // Listed are 0-1 as true, 0-3 as false and 3-3 as true.
    GameModel::collisionMap = std::make_shared<GameModel::CollisionMap>();
    auto row0 = std::make_shared<GameModel::BoolRow>();
    row0->set(1, true);
    row0->set(3, false);
    GameModel::collisionMap->set(0, row0);
    auto row3 = std::make_shared<GameModel::BoolRow>();
    row3->set(3, true);
    GameModel::collisionMap->set(3, row3);

    physics::B2World world(b2Vec2(0, 0));
    physics::B2BodyDef def;
    def.groupID = 3;
    physics::B2Body* body = world.createBody(def);
    // Both fixtures of a case hang on one body, which Box2D would not pair in a step; it works
    // because the filter is called directly. The body owns them, so the raw pointers last as long
    // as the world.
    auto fixture = [&](rt::Int group) {
        physics::B2FixtureDef f;
        f.setShape([] {
            auto s = std::make_shared<b2CircleShape>();
            s->m_radius = 1;
            return s;
        }());
        f.groupID = group;
        return body->createFixture(f)->get();
    };
    struct Case {
        rt::Int a, b;
        bool collide;
    };
    // A pair missing from the map does not collide: 9 has no row, and row 3 has no entry for 9.
    // Some negative groups are settled without a row of their own: -2 meets -2 and 5 but not 1, in
    // either order, and -1000 meets 3, the body's own group.
    const Case cases[] = {
        {-2,    1,  false},
        {1,     -2, false},
        {-2,    -2, true },
        {-2,    5,  true },
        {-1,    3,  false},
        {3,     -1, false},
        {0,     1,  true },
        {0,     3,  false},
        {-1000, 3,  true },
        {3,     9,  false},
        {9,     3,  false},
        {-5,    3,  false}
    };
    for (const Case& c : cases) {
        EXPECT_EQ(physics::B2ContactFilter::shouldCollide(fixture(c.a), fixture(c.b)), c.collide) << c.a << "," << c.b;
    }
    // Rays follow another rule: group -1 is hit here although the cases above refuse it against 3.
    EXPECT_TRUE(physics::B2ContactFilter::rayCollide(nullptr, fixture(-1)));
    GameModel::collisionMap = nullptr;
}

}  // namespace
}  // namespace tindral::models

namespace tindral::models {
namespace {

TEST(CollisionPoint, APointFreedTwiceIsPooledOnce) {
    actor::CollisionPoint::resetStatics();
    auto p = actor::CollisionPoint::get(1, 2, 0, 1);
    actor::CollisionPoint::free(p);
    // The second call must change nothing. Were p pooled twice, two later calls to get would hand
    // the same object to two owners, each overwriting the other's values.
    actor::CollisionPoint::free(p);
    EXPECT_EQ(actor::CollisionPoint::freedCollisionPoints.size(), 1u);
    auto again = actor::CollisionPoint::get(3, 4, 1, 0);
    EXPECT_EQ(again, p);
    EXPECT_EQ(again->x, 3);
    // p is still held here, so a newly made point cannot happen to have its address.
    EXPECT_NE(actor::CollisionPoint::get(0, 0, 0, 0), p) << "the pool is empty again";
    actor::CollisionPoint::resetStatics();
}

}  // namespace
}  // namespace tindral::models
