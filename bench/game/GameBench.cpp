// The built game, booted over its real assets as `ember-vigil --headless` boots it, plays game.play: from the
// title through three waves to a game over. Each frame's CPU time on the main thread (logic and drawing) counts
// from the frame in which the title first shows; the counters give their median, 99th percentile and largest in
// microseconds and how many frames took more than 2 ms; the wall_ counters give the same frames by the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "HeadlessRun.h"
#include "PlayScript.h"
#include "RegisterAll.h"
#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationStorage.h"
#include "scripts/SceneEvents_0.h"
#include "support/TempFolder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 65;
constexpr std::uint64_t SEED = 33;
// After the script's last event: the results of the game over take about nine seconds.
constexpr double RESULTS_MS = 10000;

std::shared_ptr<scripts::SceneEvents_0> sceneScript() {
    auto* engine = tindral::Engine::engine.get();
    if (!engine || !engine->behaviors) return nullptr;
    auto behavior = engine->behaviors->cache->get("SceneEvents_0");
    return behavior ? std::dynamic_pointer_cast<scripts::SceneEvents_0>(behavior->script) : nullptr;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

void BM_GameFrames(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder saves;
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride(saves.path() + "/");
        std::filesystem::current_path(TINDRAL_BUILT_ASSETS);
        registerAll();

        HeadlessRun::Options options;
        options.play = PlayScript::load(GAME_PLAY);
        options.frameMs = FRAME_MS;
        options.frames = static_cast<int>((static_cast<double>(options.play.lastMs()) + RESULTS_MS) / FRAME_MS);
        options.seed = SEED;
        HeadlessRun run(std::move(options));
        std::vector<double> times, wallTimes;
        bool title = false;
        double wavesCleared = 0;
        bool gameOver = false;
        run.afterFrame = [&](platform::App&, double cpuMicroseconds, double wallMicroseconds) {
            auto scene = sceneScript();
            if (!scene) return;
            if (title) {
                times.push_back(cpuMicroseconds);
                wallTimes.push_back(wallMicroseconds);
            }
            title = title || scene->_MainMenu;
            if (scene->_Wave > 0) wavesCleared = std::max(wavesCleared, scene->_Wave - 1);
            gameOver = gameOver || scene->_GameOver;
        };
        run.host();
        ApplicationMain::main();
        ApplicationMain::shutdown();
        ApplicationMain::host = {};
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride("");

        if (!title || !gameOver || wavesCleared < 3) {
            state.SkipWithError("the scripted game did not reach the title, three waves and a game over");
            break;
        }
        std::sort(times.begin(), times.end());
        state.counters["frames"] = static_cast<double>(times.size());
        state.counters["median_us"] = percentile(times, 0.5);
        state.counters["p99_us"] = percentile(times, 0.99);
        state.counters["max_us"] = times.back();
        state.counters["over_2ms"] =
            static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), 2000.0));
        state.counters["waves"] = wavesCleared;
        // The same frames by the wall clock: a frame that sleeps on the disk or a lock costs little CPU.
        std::sort(wallTimes.begin(), wallTimes.end());
        state.counters["wall_p99_us"] = percentile(wallTimes, 0.99);
        state.counters["wall_max_us"] = wallTimes.back();
        state.counters["wall_over_2ms"] =
            static_cast<double>(wallTimes.end() - std::upper_bound(wallTimes.begin(), wallTimes.end(), 2000.0));
    }
}
BENCHMARK(BM_GameFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
