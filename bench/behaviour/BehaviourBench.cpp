#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/RegisterAll.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/QuadInOut.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace bench {

// A scene script with one custom event, as the game's are.
class Counter : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(Counter)

    rt::Float _Count = 0;
    void _customEvent_Tick() { _Count += 1; }
};

}  // namespace bench

TINDRAL_SCENE_SCRIPT_BEGIN(bench::Counter)
    SCRIPT_ATTRIBUTE("Count", _Count, 0);
    SCRIPT_EVENT(Tick);
TINDRAL_SCRIPT_END()

namespace {

using tindral::utils::motion::Easing;
using tindral::utils::motion::TweenFloat;
using tindral::utils::motion::TweenManager;

// One manager step over n running float tweens with a quadratic easing; tweens that end are restarted outside
// the timing, so every step advances n.
void BM_TweenManagerUpdate(benchmark::State& state) {
    TweenManager::resetStatics();
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::shared_ptr<TweenFloat>> tweens;
    for (std::size_t i = 0; i < n; ++i) {
        auto t = std::make_shared<TweenFloat>();
        t->tween(0, 100, Easing::quadInOut, 1000000);
        tweens.push_back(t);
    }
    for (auto _ : state) {
        TweenManager::update(10);
        benchmark::DoNotOptimize(tweens.front()->value);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    TweenManager::resetStatics();
}
BENCHMARK(BM_TweenManagerUpdate)->Arg(1000);

// A custom event reached by name through the behaviour manager.
void BM_CallByName(benchmark::State& state) {
    tindral::registerAll();
    bench::Counter::staticClass();
    auto engine = std::make_shared<tindral::Engine>();
    auto behavior = std::make_shared<tindral::behavior::Behavior>(
        rt::Dynamic(engine), engine, 1, "Counter", "bench.Counter", true, false,
        std::make_shared<tindral::behavior::Behavior::Attributes>(), "scene", false);
    tindral::behavior::BehaviorManager manager;
    manager.add(behavior);
    manager.initScripts();
    const std::string name = "_customEvent_Tick";
    for (auto _ : state) benchmark::DoNotOptimize(manager.call(name, nullptr));
    benchmark::DoNotOptimize(std::dynamic_pointer_cast<bench::Counter>(behavior->script)->_Count);
}
BENCHMARK(BM_CallByName);

}  // namespace
