#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The program's one source of uniform random floats r with 0 <= r < 1. Main thread only.
class Random {
public:
    static double next();
    // Restarts the built-in generator from a fixed seed (replays in tests and tools).
    static void seed(std::uint64_t value);
    // Replaces the generator (tests script their draws); an empty function restores the built-in one.
    // Results of a replacement outside [0, 1) are clamped into it.
    static void setSource(std::function<double()> source);
};

}  // namespace platform
