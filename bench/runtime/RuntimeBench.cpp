/*
 * Measures the time of copying, assigning and comparing rt::Dynamic values and of calling bound
 * methods through a list of rt::Function. The replaced global operator new adds to one shared
 * counter; a benchmark that reports allocations reads it after its setup and hands that reading to
 * reportAllocations after the loop, so setup is left out. The two comparison benchmarks report
 * time alone.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

// Counts heap allocations, so each benchmark can report how many it makes per iteration.
namespace {
// Relaxed increments are enough, as the number orders no other memory.
std::atomic<long> allocations{0};
}

// malloc(0) may return null without having failed, so a request for zero bytes asks for one. The
// default array form forwards here and is counted too; direct malloc calls are not.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using rt::Dynamic;

// kAvgIterations divides the difference by the iteration count: 3000 allocations over 1000
// iterations show as 3.
void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_DynamicCopyInt(benchmark::State& state) {
    Dynamic src(42);
    long before = allocations.load();
    for (auto _ : state) {
        Dynamic copy(src);
        benchmark::DoNotOptimize(copy);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DynamicCopyInt);

void BM_DynamicCopyFloat(benchmark::State& state) {
    Dynamic src(3.25);
    long before = allocations.load();
    for (auto _ : state) {
        Dynamic copy(src);
        benchmark::DoNotOptimize(copy);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DynamicCopyFloat);

// The source alternates between the float and the int, starting with 2.5, so after the first pass
// each assignment replaces a value of the other kind.
void BM_DynamicAssignScalar(benchmark::State& state) {
    Dynamic a(1), b(2.5), target;
    long before = allocations.load();
    bool flip = false;
    for (auto _ : state) {
        target = flip ? a : b;
        flip = !flip;
        benchmark::DoNotOptimize(target);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DynamicAssignScalar);

void BM_DynamicCopyText(benchmark::State& state) {
    Dynamic src("a text");
    long before = allocations.load();
    for (auto _ : state) {
        Dynamic copy(src);
        benchmark::DoNotOptimize(copy);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DynamicCopyText);

void BM_DynamicCompareIntInt(benchmark::State& state) {
    Dynamic a(7), b(7);
    // Makes the operands opaque to the compiler, which could otherwise work out the comparison
    // once and leave the loop empty.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_DynamicCompareIntInt);

void BM_DynamicCompareIntFloat(benchmark::State& state) {
    Dynamic a(1000), b(1000.0);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_DynamicCompareIntFloat);

struct Listener : rt::Object {
    rt::Float total = 0;
    void onUpdate(rt::Float elapsed, std::shared_ptr<rt::Array<rt::Function>>) { total += elapsed; }
};

// A listener-style list walked by the engine's rule: index walk, event arguments then the list, advance only
// when the listener just called is still in place. Reported per listener call.
void BM_DispatchBoundMethods(benchmark::State& state) {
    auto list = std::make_shared<rt::Array<rt::Function>>();
    std::vector<std::shared_ptr<Listener>> owners;
    for (int i = 0; i < 16; ++i) {
        owners.push_back(std::make_shared<Listener>());
        list->push(rt::bindMethod(owners.back(), &Listener::onUpdate));
    }
    long before = allocations.load();
    for (auto _ : state) {
        // Both arguments are wrapped once per iteration, inside the counted region, then copied
        // into a new args array for each of the 16 calls.
        Dynamic elapsed(10.0);
        Dynamic listArg(list);
        rt::Int r = 0;
        while (r < list->length()) {
            const rt::Function& f = list->items()[static_cast<std::size_t>(r)];
            std::array<Dynamic, 2> args{elapsed, listArg};
            f.call(args);
            // The length is tested again before indexing because a listener may shorten the list
            // during its call.
            if (r < list->length() && list->items()[static_cast<std::size_t>(r)] == f) ++r;
        }
    }
    // One iteration makes 16 calls, so 1000 iterations count as 16000 items.
    state.SetItemsProcessed(state.iterations() * 16);
    reportAllocations(state, before);
    benchmark::DoNotOptimize(owners[0]->total);
}
BENCHMARK(BM_DispatchBoundMethods);

}  // namespace
