// One logic step of many actors: Box2D bodies with the engine's contact bookkeeping against the same bodies in a
// bare Box2D world, and simple-collision actors testing each other's masks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2ContactListener.h"
#include "tindral/physics/B2World.h"

extern "C" std::atomic<unsigned long> tindralMallocCount;

namespace {

using tindral::Engine;
using tindral::models::Actor;

// Rows of boxes falling onto a floor, close enough that neighbours touch.
b2Vec2 placeOf(int i) {
    return b2Vec2(float(i % 40) * 2.1f, float(i / 40) * -2.1f);
}

// range(1) = 1: every actor listens for collisions, so each contact's record is refreshed and delivered each step.
// Counters: the records delivered per step, and the allocations of a step in which no contact began (a contact's
// record is made once, when it begins; every later step of it allocates nothing).
void BM_ActorsStep(benchmark::State& state) {
    auto engine = std::make_shared<Engine>();
    Engine::engine = engine;
    engine->world = std::make_shared<tindral::physics::B2World>(b2Vec2(0, 10));
    b2AABB all;
    all.lowerBound.Set(-1000, -1000);
    all.upperBound.Set(1000, 1000);
    engine->world->setScreenBounds(all);
    std::vector<std::shared_ptr<Actor>> actors;
    long delivered = 0;
    auto floor =
        std::make_shared<Actor>(engine, 0, 1, 0, 0, -1, 2000, 20, nullptr, nullptr, nullptr, nullptr, false, true);
    floor->body->get()->SetTransform(b2Vec2(40, 2), 0);
    actors.push_back(floor);
    for (int i = 0; i < state.range(0); ++i) {
        auto a = std::make_shared<Actor>(engine, i + 1, 3, 0, 0, -1, 20, 20);
        a->body->get()->SetTransform(placeOf(i), 0);
        if (state.range(1) == 1) {
            a->collisionListeners->push(rt::Function::fromLambda([&delivered](rt::Dynamic) { ++delivered; }));
            a->collisionListenerCount = 1;
        }
        actors.push_back(a);
    }
    unsigned long steadyAllocs = 0, steadySteps = 0;
    for (auto _ : state) {
        const rt::Int keys = tindral::physics::B2ContactListener::KEY_LOCK;
        const unsigned long allocs = tindralMallocCount.load(std::memory_order_relaxed);
        engine->world->step(0.01f, 3, 3);
        engine->clearCollisionPairs();
        for (const auto& a : actors) a->innerUpdate(10, false);
        if (keys == tindral::physics::B2ContactListener::KEY_LOCK) {
            steadyAllocs += tindralMallocCount.load(std::memory_order_relaxed) - allocs;
            ++steadySteps;
        }
    }
    state.counters["records/step"] = benchmark::Counter(double(delivered), benchmark::Counter::kAvgIterations);
    if (steadySteps > 0) state.counters["allocs/steady step"] = double(steadyAllocs) / double(steadySteps);
    for (const auto& a : actors) a->destroy();
    actors.clear();
    engine->world = nullptr;
    Engine::engine = nullptr;
}
BENCHMARK(BM_ActorsStep)->ArgNames({"actors", "listening"})->ArgsProduct({{100, 1000, 1600}, {0, 1}});

void BM_RawBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, 10));
    b2BodyDef fixed;
    fixed.position.Set(40, 2);
    b2PolygonShape ground;
    ground.SetAsBox(100, 1);
    world.CreateBody(&fixed)->CreateFixture(&ground, 0);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    for (int i = 0; i < state.range(0); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        def.fixedRotation = true;
        def.position = placeOf(i);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 0.1f;
        f.friction = 1;
        world.CreateBody(&def)->CreateFixture(&f);
    }
    for (auto _ : state) world.Step(0.01f, 3, 3);
}
BENCHMARK(BM_RawBox2DStep)->Arg(100)->Arg(1000)->Arg(1600);

void BM_SimpleCollisionStep(benchmark::State& state) {
    Engine::NO_PHYSICS = true;
    auto engine = std::make_shared<Engine>();
    Engine::engine = engine;
    auto group = std::make_shared<tindral::models::actor::Group>(3, "Actors");
    engine->groups->set(3, group);
    auto types = std::make_shared<rt::Array<rt::Int>>();
    types->push(3);
    std::vector<std::shared_ptr<Actor>> actors;
    for (int i = 0; i < state.range(0); ++i) {
        auto a = std::make_shared<Actor>(engine, i + 1, 3, 0, 0, -1, 20, 20);
        a->cacheWidth = a->cacheHeight = 20;
        const b2Vec2 p = placeOf(i);
        a->resetReal(p.x * 10, p.y * 10);
        a->collisionListeners->push(rt::Function::fromLambda([](rt::Dynamic) {}));
        a->collisionListenerCount = 1;
        group->addChild(a);
        actors.push_back(a);
    }
    for (auto _ : state) {
        engine->clearCollisionPairs();
        // What each actor's step-wise move does at its place: test, build records, deliver, age them out.
        for (const auto& a : actors) {
            a->clearCollisionInfoList();
            a->clearCollidedList();
            a->collideTypes(types, a->realX + 1, a->realY);
            a->getAllCollisionInfo(1, 0);
            a->innerUpdate(10, false);
        }
    }
    actors.clear();
    Engine::engine = nullptr;
    Engine::NO_PHYSICS = false;
    tindral::models::actor::Collision::resetStatics();
}
BENCHMARK(BM_SimpleCollisionStep)->Arg(100)->Arg(1000)->Arg(1600);

}  // namespace
