// Switching the animation of a normal-physics actor whose animations carry two fixtures each (always rebuilt).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"

namespace {

using tindral::Engine;
using tindral::models::Actor;
using tindral::models::actor::Animation;

// SetAsBox takes half extents, so hw = hh = 0.5 gives a 1 x 1 box, placed at centre in the body's
// own coordinates and not rotated.
std::shared_ptr<tindral::physics::B2FixtureDef> boxDef(float hw, float hh, b2Vec2 centre) {
    auto shape = std::make_shared<b2PolygonShape>();
    shape->SetAsBox(hw, hh, centre, 0);
    auto def = std::make_shared<tindral::physics::B2FixtureDef>();
    def->setShape(shape);
    def->density = 1;
    return def;
}

void BM_SwitchAnimation(benchmark::State& state) {
    Engine::engine = std::make_shared<Engine>();
    Engine::engine->world = std::make_shared<tindral::physics::B2World>(b2Vec2(0, 0));
    auto sprite = std::make_shared<tindral::models::actor::Sprite>();
    for (rt::Int id : {0, 1}) {
        auto fixtures = std::make_shared<Animation::Fixtures>();
        // Only this box depends on id: it spans x from -1 to 0 for "a" and from -1.1 to 0.1 for
        // "b", so the two fixture sets differ in size.
        fixtures->set(0, boxDef(0.5f + 0.1f * static_cast<float>(id), 0.5f, {-0.5f, 0}));
        fixtures->set(1, boxDef(0.5f, 0.5f, {0.5f, 0}));
        sprite->animations->set(
            id, Animation::create(id, id == 0 ? "a" : "b", nullptr, nullptr, fixtures, true, false, 20, 10, 10, 5,
                                  std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>{100}), 1, 1, 1));
    }
    auto def = std::make_shared<tindral::physics::B2BodyDef>();
    def->type = b2_dynamicBody;
    auto actor = std::make_shared<Actor>(Engine::engine, 1, 3, 40, 40, -1, -1, -1, sprite, nullptr, nullptr, def);
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so the names run "b", "a", "b"; no call repeats the name the previous
        // one asked for.
        actor->switchAnimation(flip ? "a" : "b");
        flip = !flip;
        benchmark::DoNotOptimize(actor->body);
    }
    // The actor goes while its engine and world are still set. The library may run this function
    // several times to settle the iteration count, so statics left over would reach the next run.
    actor->destroy();
    actor = nullptr;
    Engine::engine = nullptr;
    Animation::resetStatics();
    Actor::resetStatics();
}
BENCHMARK(BM_SwitchAnimation);

}  // namespace
