/*
 * Runs listener dispatch and collision routing on small hand-built lists and actors, and checks
 * the logs that the listeners leave. The plain tests pass a shared list to the engine's static
 * dispatchers and look at call order, traced errors and errors that escape. The fixture tests file
 * lists in the engine's two-level collision map, then report collision records to it. A pair
 * counts as handled until the step's pair set is cleared, so tests that span steps clear it
 * between reports. The engine, the physics switch and the record pool are static state shared
 * between tests.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"

namespace tindral::test {
namespace {

using List = Engine::ListenerList;

// A listener list of named entries; each entry logs its name and runs its action with the list.
struct Listeners {
    std::vector<std::string> log;
    std::shared_ptr<List> list = std::make_shared<List>();
    std::map<std::string, rt::Function> byName;

    // Files the same function under its name and in the list, so that an action can later look an
    // entry up by name and remove it. The closure holds a raw pointer to this object: it must stay
    // in place while the list can still be dispatched, and the list does not end up owning itself.
    rt::Function add(const std::string& name, std::function<void(List&)> action = {}) {
        rt::Function f = rt::Function::variadic([this, name, action](std::span<const rt::Dynamic> args) {
            // The name is logged before the action runs, so an entry whose action throws still
            // shows in the log.
            log.push_back(name);
            // The list comes last, after the event's arguments.
            EXPECT_EQ(args.back().as<List>(), list);
            if (action) action(*list);
            return rt::Dynamic();
        });
        byName[name] = f;
        list->push(f);
        return f;
    }
};

TEST(Dispatch, RemovalAndAppendingDuringADispatch) {
    struct Case {
        const char* name;
        std::function<void(Listeners&)> build;
        std::vector<std::string> first, second;
    } cases[] = {
        {"A removes itself",
         [](Listeners& l) {
             // A is at index 0 when it goes, so B slides into the place being run and must still
             // get its turn.
             l.add("A", [&l](List& list) { list.remove(l.byName["A"]); });
             l.add("B");
             l.add("C");
         },
         {"A", "B", "C"},
         {"B", "C"}},
        {"B removes A: C waits for the next dispatch",
         [](Listeners& l) {
             l.add("A");
             // B runs at index 1. Removing A moves C from index 2 to 1, behind the point the
             // dispatch goes on from, so C is missed once and nothing runs twice.
             l.add("B", [&l](List& list) { list.remove(l.byName["A"]); });
             l.add("C");
         },
         {"A", "B"},
         {"B", "C"}},
        {"A appends D, which runs in the same dispatch",
         [](Listeners& l) {
             l.add("A", [&l](List&) {
                 // Without this guard the second dispatch would append another D and log A, B, D,
                 // D.
                 if (!l.byName.count("D")) l.add("D");
             });
             l.add("B");
         },
         {"A", "B", "D"},
         {"A", "B", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listeners l;
        c.build(l);
        Engine::invokeListeners(l.list);
        EXPECT_EQ(l.log, c.first);
        l.log.clear();
        // The same list goes round again, which separates a lasting change to the list from an
        // effect on the running dispatch only.
        Engine::invokeListeners(l.list);
        EXPECT_EQ(l.log, c.second);
    }
}

TEST(Dispatch, TextErrorsAreTracedAtTheDispatchersPosition) {
    using Dispatcher = std::function<void(const std::shared_ptr<List>&)>;
    // A filler value: the test looks at how many arguments arrive, not at what they hold.
    const rt::Dynamic x = 1;
    struct Case {
        Dispatcher dispatch;
        std::size_t arguments;
        const char* position;
    } cases[] = {
        {[](auto& l) { Engine::invokeListeners(l); }, 0, "com/tindral/Engine:4242: "},
        {[&](auto& l) { Engine::invokeListeners2(l, x); }, 1, "com/tindral/Engine:4269: "},
        {[&](auto& l) { Engine::invokeListeners3(l, x, x); }, 2, "com/tindral/Engine:4296: "},
        {[&](auto& l) { Engine::invokeListeners4(l, x, x, x); }, 3, "com/tindral/Engine:4323: "},
        {[&](auto& l) { Engine::invokeListeners5(l, x, x, x, x); }, 4, "com/tindral/Engine:4350: "},
        {[&](auto& l) { Engine::invokeListeners6(l, x, x, x, x, x); }, 5, "com/tindral/Engine:4377: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        rt::TraceCapture traces;
        std::vector<std::size_t> argumentCounts;
        auto list = std::make_shared<List>();
        // The two failing entries come first, so the counting listener after them runs only if the
        // dispatch carries on past both a thrown text error and a null entry.
        list->push(rt::Function::variadic([](std::span<const rt::Dynamic>) -> rt::Dynamic { throw rt::TextError("boom"); }));
        list->push(rt::Function());  // a null entry
        list->push(rt::Function::variadic([&](std::span<const rt::Dynamic> args) {
            argumentCounts.push_back(args.size());
            return rt::Dynamic();
        }));
        c.dispatch(list);
        EXPECT_EQ(traces.lines(), (std::vector<std::string>{std::string(c.position) + "boom",
                                                            std::string(c.position) + "Null Function Pointer"}));
        // The list itself adds one to the count: invokeListeners4 passes three values and the
        // listener receives four. The single element also shows that the last listener ran exactly
        // once.
        EXPECT_EQ(argumentCounts, (std::vector<std::size_t>{c.arguments + 1}));
    }
}

TEST(Dispatch, OtherErrorsEndTheDispatchAndTravelUp) {
    Listeners l;
    // A ValueError is not traced and skipped as a TextError is: it leaves the dispatcher, so B
    // gets no turn.
    l.add("A", [](List&) { throw rt::ValueError(rt::Dynamic(42)); });
    l.add("B");
    EXPECT_THROW(Engine::invokeListeners(l.list), rt::ValueError);
    EXPECT_EQ(l.log, (std::vector<std::string>{"A"}));
}

// Collision routing, over actors without bodies and fixtures made by hand.
class Collisions : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_shared<Engine>();
        Engine::engine = engine;
    }
    // The pool-size check in the last test counts records in static storage, so records left by an
    // earlier test would change its result.
    void TearDown() override {
        models::actor::Collision::resetStatics();
        Engine::resetStatics();
    }

    std::shared_ptr<models::Actor> actor(rt::Int id, rt::Int type, rt::Int group) {
        auto a = std::make_shared<models::Actor>();
        a->ID = id;
        a->typeID = type;
        a->groupID = group;
        return a;
    }
    // A record has a direction: the first actor is the side that reports, and its keys are looked
    // up first.
    std::shared_ptr<models::actor::Collision> collision(const std::shared_ptr<models::Actor>& a,
                                                        const std::shared_ptr<models::Actor>& b) {
        auto c = std::make_shared<models::actor::Collision>();
        c->thisActor = a;
        c->otherActor = b;
        return c;
    }
    // Records which actor each listener saw as "this".
    void listen(rt::Int key1, rt::Int key2, const std::string& name) {
        // The outer key belongs to this side and the inner key to the other side. Missing levels
        // are made on demand and existing ones kept, so a second listener under the same first key
        // does not displace the earlier one.
        auto map = engine->collisionListeners->get(key1);
        if (!map) {
            map = std::make_shared<rt::IntMap<std::shared_ptr<List>>>();
            engine->collisionListeners->set(key1, map);
        }
        auto list = map->get(key2);
        if (!list) {
            list = std::make_shared<List>();
            map->set(key2, list);
        }
        list->push(rt::Function::fromLambda([this, name](const std::shared_ptr<models::actor::Collision>& c) {
            // An entry such as "7-4:2" means that the list under 7, then 4, ran with actor 2 as
            // this side.
            log.push_back(name + ":" + std::to_string(c->thisActor->ID));
        }));
    }
    std::shared_ptr<Engine> engine;
    std::vector<std::string> log;
};

TEST_F(Collisions, EachPairOncePerStepWithTheRecordSwappedForTheOtherSide) {
    Engine::NO_PHYSICS = true;
    auto a = actor(1, 4, 3), b = actor(2, 7, 3);
    listen(4, 7, "4-7");
    listen(7, 4, "7-4");
    engine->handleCollision(a, collision(a, b));
    engine->handleCollision(b, collision(b, a));  // the same pair, reported from the other side
    // One report serves both directions: actor 1 is this side for 4-7, then the swapped record
    // puts actor 2 there for 7-4. The second report adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"4-7:1", "7-4:2"}));
    engine->collisionPairs->clear();  // a new step
    engine->handleCollision(a, collision(a, b));
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Collisions, APairMetWithNoListenerAnywhereStillHoldsForTheStep) {
    Engine::NO_PHYSICS = true;
    auto a = actor(1, 4, 3), b = actor(2, 7, 3);
    engine->handleCollision(a, collision(a, b));
    // The report was 1 against 2, and the pair is found with the IDs the other way round.
    EXPECT_TRUE(engine->collisionPairs->contains(2, 1));
    // A listener added later in the step does not hear of the pair again until the next step.
    listen(7, 4, "7-4");
    engine->handleCollision(b, collision(b, a));
    EXPECT_TRUE(log.empty());
    engine->collisionPairs->clear();
    engine->handleCollision(b, collision(b, a));
    EXPECT_EQ(log, (std::vector<std::string>{"7-4:2"}));
}

TEST_F(Collisions, SameTypeTerrainFlagGroupsAndEmptiedLists) {
    Engine::NO_PHYSICS = true;
    {
        auto a = actor(1, 4, 3), b = actor(2, 4, 3);
        listen(4, 4, "4-4");
        engine->handleCollision(a, collision(a, b));
        // With equal types both directions lead to the same list, which must run once and not
        // again with actor 2 as this side.
        EXPECT_EQ(log, (std::vector<std::string>{"4-4:1"}));
    }
    log.clear();
    engine->collisionPairs->clear();
    {
        auto a = actor(3, 5, 8), b = actor(4, 6, 9);
        listen(5, 6, "5-6");
        listen(6, 5, "6-5");
        // Type and group lists share one map; the offset keeps group 8 apart from type 8.
        listen(8 + models::Actor::GROUP_OFFSET, 9 + models::Actor::GROUP_OFFSET, "g8-g9");
        auto c = collision(a, b);
        c->otherCollidedWithTerrain = true;  // skips only the (this type, other type) list
        engine->handleCollision(a, c);
        EXPECT_EQ(log, (std::vector<std::string>{"6-5:4", "g8-g9:3"}));
    }
    // A listener that removes itself from a list that then is empty takes the inner key with it.
    auto inner = std::make_shared<rt::IntMap<std::shared_ptr<List>>>();
    auto list = std::make_shared<List>();
    // The list arrives as the second argument, after the record. It holds one entry, so pop takes
    // out the listener that is running.
    list->push(rt::Function::fromLambda([](const rt::Dynamic&, const std::shared_ptr<List>& self) { self->pop(); }));
    inner->set(2, list);
    engine->collisionListeners->set(1, inner);
    engine->collisionPairs->clear();
    auto a = actor(10, 1, 3), b = actor(11, 2, 3);
    engine->handleCollision(a, collision(a, b));
    EXPECT_FALSE(inner->exists(2));
    // The outer key stays even though its inner map is now empty.
    EXPECT_TRUE(engine->collisionListeners->exists(1));
}

TEST_F(Collisions, AShapeInheritingItsGroupTakesTheGroupOfItsBodysActor) {
    Engine::NO_PHYSICS = false;
    auto a = actor(1, -1, 0), b = actor(2, -1, 0);
    // A separate owner with group 5, while both colliding actors have group 0, shows that the
    // group comes through the fixture's body. Owner, body and fixtures are linked by plain
    // pointers and must outlive the call.
    models::ActorBase owner;
    owner.groupID = 5;
    physics::B2Body body(nullptr, nullptr, 0, &owner);
    physics::B2Fixture inherit(nullptr, &body, physics::B2Fixture::INHERIT_GROUP, nullptr);
    physics::B2Fixture own(nullptr, nullptr, 6, nullptr);
    listen(6 + models::Actor::GROUP_OFFSET, 5 + models::Actor::GROUP_OFFSET, "g6-g5");
    auto c = collision(a, b);
    c->thisShape = &own;
    c->otherShape = &inherit;
    engine->handleCollision(a, c);
    EXPECT_EQ(log, (std::vector<std::string>{"g6-g5:1"}));
}

// The record of the other side, once no listener keeps it, serves the pair's next steps: a lasting collision takes
// one record from the pool, not one per step. A record a listener keeps is its own and stays as it was given.
TEST_F(Collisions, TheOtherSidesRecordIsReusedUnlessAListenerKeepsIt) {
    Engine::NO_PHYSICS = true;
    using models::actor::Collision;
    // Two spare records make the use visible: one taken for the whole run leaves one, while one
    // per step would leave none.
    for (int i = 0; i < 2; ++i) Collision::recycle(std::make_shared<Collision>());
    auto a = actor(1, 4, 3), b = actor(2, 7, 3);
    // Plain pointers, because a shared pointer here would itself keep the record and prevent its
    // reuse.
    std::vector<Collision*> seen;
    std::shared_ptr<Collision> kept;
    bool keep = false;
    listen(4, 7, "4-7");
    auto map = std::make_shared<rt::IntMap<std::shared_ptr<List>>>();
    auto list = std::make_shared<List>();
    list->push(rt::Function::fromLambda([&](const std::shared_ptr<Collision>& c) {
        seen.push_back(c.get());
        if (keep) kept = c;
    }));
    map->set(4, list);
    engine->collisionListeners->set(7, map);
    auto report = collision(a, b);
    report->thisFromLeft = true;
    for (int step = 0; step < 3; ++step) {
        // Starts a new step; otherwise the repeated pair would be passed over and the listener
        // would run only once.
        engine->clearCollisionPairs();
        engine->handleCollision(a, report);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(Collision::recycledCollisions.size(), 1u) << "one record taken from the pool, for all three steps";

    keep = true;
    engine->clearCollisionPairs();
    engine->handleCollision(a, report);
    ASSERT_TRUE(kept);
    // The fourth step still hands out the reused record, since nothing held it until the listener
    // kept it during this call.
    EXPECT_EQ(kept.get(), seen[0]);
    keep = false;
    // Changing the side from left to top lets the checks tell a newly filled record from the kept
    // one, which must still say left.
    report->thisFromLeft = false;
    report->thisFromTop = true;
    engine->clearCollisionPairs();
    engine->handleCollision(a, report);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NE(seen[4], kept.get()) << "a kept record is not handed out again";
    EXPECT_TRUE(seen[4]->otherFromTop);
    EXPECT_EQ(kept->thisActor, b);
    EXPECT_EQ(kept->otherActor, a);
    EXPECT_TRUE(kept->otherFromLeft);
    EXPECT_FALSE(kept->otherFromTop);
    EXPECT_EQ(kept->getLinkedCollision(), report);
    EXPECT_FALSE(report->getLinkedCollision()) << "the reported record keeps its own mirror";
    // The 4-7 listener ran once in each of the five steps: three in the loop, one keeping the
    // record and one after it.
    EXPECT_EQ(log.size(), 5u);
}

}  // namespace
}  // namespace tindral::test
