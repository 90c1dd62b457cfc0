#include "HeadlessRun.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "platform/app/App.h"
#include "platform/app/Clock.h"
#include "platform/media/Mixer.h"
#include "platform/media/WavWriter.h"
#include "platform/system/Random.h"

namespace {

// Frames mixed at a time; a frame of the usual length takes one go.
constexpr int SOUND_CHUNK = 4096;

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace

void HeadlessRun::host() {
    if (options_.seed) platform::Random::seed(*options_.seed);
    ApplicationMain::host.makeApp = [] {
        auto app = platform::App::createHeadless();
        // Sounds move with the frames, not with a device's own clock, so their completions land in the same
        // frames on every run.
        if (auto replaced = platform::Mixer::setShared(platform::Mixer::createManual())) replaced->shutdown();
        return app;
    };
    ApplicationMain::host.run = [this](platform::App& app) { return run(app); };
}

int HeadlessRun::run(platform::App& app) {
    platform::ManualClock* clock = app.manualClock();
    const std::int64_t start = clock ? clock->milliseconds() : 0;
    const auto mixer = platform::Mixer::shared();
    platform::WavWriter wav;
    if (!options_.audio.empty() && !wav.open(options_.audio, platform::Mixer::RATE, platform::Mixer::CHANNELS))
        throw std::runtime_error("Could not write " + options_.audio);
    std::vector<float> sound(static_cast<std::size_t>(SOUND_CHUNK) * platform::Mixer::CHANNELS);
    // The play file is read as the run goes. It was checked through before the run; should it have changed
    // since, its first bad line ends the run there, as a failure of the run.
    PlayScript::Reader play = options_.play.read();
    PlayScript::Event next;
    const auto advance = [&play, &next] {
        try {
            return play.next(next);
        } catch (const PlayScript::Error& error) {
            const std::string where = play.name().empty() ? "line " : play.name() + ":";
            throw std::runtime_error(where + std::to_string(error.line) + ": " + error.what());
        }
    };
    bool pending = advance();
    for (int i = 1; i <= options_.frames && !app.exitRequested(); ++i) {
        const auto elapsed = static_cast<std::int64_t>(std::floor(i * options_.frameMs + 1e-9));
        if (clock) clock->set(start + elapsed);
        // The sound up to this frame's time: what the frames before it started, from the times they ran.
        if (mixer->mode() == platform::Mixer::Mode::Manual) {
            for (std::int64_t due = elapsed * platform::Mixer::RATE / 1000 - mixer->framesMixed(); due > 0;) {
                const int chunk = static_cast<int>(std::min<std::int64_t>(due, SOUND_CHUNK));
                mixer->render(sound.data(), chunk);
                if (!options_.audio.empty() && !wav.write(sound.data(), chunk))
                    throw std::runtime_error("Could not write " + options_.audio);
                due -= chunk;
            }
        }
        for (; pending && next.ms <= elapsed; pending = advance()) app.inject(next.input);
        const double before = afterFrame ? threadCpuMicroseconds() : 0;
        const auto wallBefore = std::chrono::steady_clock::now();
        app.frame();
        if (afterFrame) {
            const double cpu = threadCpuMicroseconds() - before;
            const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - wallBefore;
            afterFrame(app, cpu, wall.count());
        }
    }
    if (!options_.audio.empty() && !wav.close()) throw std::runtime_error("Could not write " + options_.audio);
    if (!options_.screenshot.empty() && !app.lastFrame().writePNG(options_.screenshot))
        throw std::runtime_error("Could not write " + options_.screenshot);
    return 0;
}
