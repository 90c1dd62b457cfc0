// Polygon decomposition of a concave outline, and switching the animation of a normal-physics actor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tindral/utils/PolyDecompBayazit.h"

using tindral::utils::PolyDecompBayazit;

namespace {

// A star of 32 spikes: 64 vertices, every inner one reflex.
std::vector<PolyDecompBayazit::Point> star64() {
    std::vector<PolyDecompBayazit::Point> out;
    for (int k = 0; k < 64; ++k) {
        const double a = k * 3.14159265358979 / 32, r = (k % 2) ? 40 : 100;
        out.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return out;
}

void BM_PolyDecomp(benchmark::State& state) {
    const auto outline = star64();
    std::size_t pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        PolyDecompBayazit(outline).decompose([&](const PolyDecompBayazit&) { ++pieces; });
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_PolyDecomp);

}  // namespace
