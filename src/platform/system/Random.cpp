#include "platform/system/Random.h"

#include <random>

namespace platform {

namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::function<double()>& replacement() {
    static std::function<double()> source;
    return source;
}

constexpr double BELOW_ONE = 0x1.fffffffffffffp-1;

}  // namespace

double Random::next() {
    if (auto& source = replacement()) {
        double r = source();
        if (!(r >= 0.0)) return 0.0;  // also NaN
        return r < 1.0 ? r : BELOW_ONE;
    }
    // The top 53 bits scaled by 2^-53: exactly uniform on the doubles of [0, 1), never 1.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t value) {
    engine().seed(value);
}

void Random::setSource(std::function<double()> source) {
    replacement() = std::move(source);
}

}  // namespace platform
