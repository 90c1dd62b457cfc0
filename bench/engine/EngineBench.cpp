// The engine's own cost per frame and per logic step, over an empty scene of the game kit (frames are not
// rendered: the renderer has its own benchmarks).
#include <benchmark/benchmark.h>

#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"

using namespace tindral;
using tindral::test::engine::EngineHarness;

namespace {

struct EmptyGame {
    EmptyGame() {
        kit.scene(0, "Empty");
        game = std::make_unique<EngineHarness>(kit, EngineHarness::Options{.render = false});
    }
    test::kit::GameKit kit;
    std::unique_ptr<EngineHarness> game;
};

// One 16 ms frame: one or two logic steps and one drawing pass.
void BM_EngineIdleFrame(benchmark::State& state) {
    EmptyGame g;
    for (auto _ : state) g.game->advance(16);
}
BENCHMARK(BM_EngineIdleFrame);

// One 10 ms logic step alone.
void BM_EngineStep(benchmark::State& state) {
    EmptyGame g;
    Engine& engine = g.game->engine();
    for (auto _ : state) engine.update(Engine::STEP_SIZE);
}
BENCHMARK(BM_EngineStep);

}  // namespace
