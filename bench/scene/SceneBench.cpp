// Loading a large scene and redrawing a large tile layer at the game's scale.
#include <benchmark/benchmark.h>

#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/TileLayer.h"

using namespace tindral;
using tindral::test::engine::EngineHarness;
namespace m = tindral::test::kit::mbs;

namespace {

// The sample game whose scene 0 holds 500 actor instances and a 100 × 100 tile layer of 16-pixel tiles.
struct LargeScene {
    LargeScene() {
        kit = test::kit::GameKit::sample();
        auto& level = kit.scenes[0];
        level.width = level.height = 1600;
        level.actors.clear();
        for (int i = 0; i < 500; ++i) {
            level.actors.push_back({.aid = i, .typeID = i % 2 ? 4 : 2, .x = (i * 37) % 1600, .y = (i * 53) % 1600,
                                    .z = 1, .orderInLayer = i / 2, .groupID = i % 2 ? 4 : 0});
        }
        std::vector<test::kit::TileRun> runs;
        for (int i = 0; i < 100 * 100 / 4; ++i) runs.push_back({.tileset = 8, .tile = i % 2, .count = 4});
        kit.tiles[0] = {{.layerID = 0, .runs = runs}};
        game = std::make_unique<EngineHarness>(kit, EngineHarness::Options{.render = false});
    }
    test::kit::GameKit kit;
    std::unique_ptr<EngineHarness> game;
};

void BM_SceneLoad(benchmark::State& state) {
    LargeScene s;
    Engine& engine = s.game->engine();
    for (auto _ : state) {
        engine.cleanup();
        engine.loadScene(0);
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// The camera moves one pixel a frame and the layer redraws its visible cells.
void BM_TileLayerDraw(benchmark::State& state) {
    LargeScene s;
    Engine& engine = s.game->engine();
    auto layer = std::dynamic_pointer_cast<models::scene::Layer>(engine.getLayerById(0));
    rt::Float x = 0;
    for (auto _ : state) {
        x = x >= 1000 ? 0 : x + 1;
        layer->updatePosition(x * Engine::SCALE, 0, Engine::STEP_SIZE);
        layer->tiles->draw(static_cast<rt::Int>(layer->scrollFactorX * x * Engine::SCALE), 0);
    }
}
BENCHMARK(BM_TileLayerDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
