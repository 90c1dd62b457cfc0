#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "PlayScript.h"

namespace platform {
class App;
}

// The game without a window (`ember-vigil --headless`): the headless backend, its manual clock moved on by a
// fixed time a frame, and a mixer advanced by hand in step with that clock instead of a sound device. The play
// script's events are delivered with the first frame at or after their time; the mix can be written to a WAVE
// file; the engine's random source can start from a given seed. With the same options, the frames and the sound
// come out the same, byte for byte.
class HeadlessRun {
public:
    struct Options {
        int frames = 600;
        double frameMs = 1000.0 / 65;
        // The last frame as PNG, when not empty.
        std::string screenshot;
        // The mix as 16-bit stereo WAVE at the mixer's rate, when not empty.
        std::string audio;
        PlayScript play;
        std::optional<std::uint64_t> seed;
    };

    explicit HeadlessRun(Options options) : options_(std::move(options)) {}

    // After each frame, with the main thread's CPU time and the wall-clock time the frame took, in microseconds
    // (benchmarks: a frame that waits on a file or a lock shows in the second only).
    std::function<void(platform::App& app, double cpuMicroseconds, double wallMicroseconds)> afterFrame;

    // Makes ApplicationMain host this run: seeds the random source, and the application it makes is headless
    // with a manual mixer, and runs this loop. The run must outlive ApplicationMain::main.
    void host();
    // The loop: the frames, the input due in each, the sound up to each; then the screenshot. Throws
    // std::runtime_error when a file cannot be written, or the play file read or played further.
    int run(platform::App& app);

private:
    Options options_;
};
