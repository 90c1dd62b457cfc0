#pragma once
// The heap a fuzz harness's call holds at its peak, counted through the sanitizer's allocation hooks, so that a
// small input that makes the code under test hold far more than the input accounts for is a finding even below
// the run's memory limit. Only for the fuzz tree: the hooks are those of the sanitizer it links.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace fuzz_heap {

inline bool counting = false;
inline std::size_t live = 0;
inline std::size_t peak = 0;

inline void onMalloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    live += size;
    peak = std::max(peak, live);
}

inline void onFree(const volatile void* p) {
    if (!counting || !p) return;
    live -= std::min(live, __sanitizer_get_allocated_size(p));
}

inline const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

inline void start() {
    live = peak = 0;
    counting = hooked;
}

// Stops counting; a peak past `allowed` aborts the run, saying what the call was doing with how many bytes.
inline void stopWithin(std::size_t allowed, const char* doing, std::size_t inputSize) {
    counting = false;
    if (peak > allowed) {
        std::fprintf(stderr, "%s %zu bytes held %zu bytes of heap\n", doing, inputSize, peak);
        std::abort();
    }
}

}  // namespace fuzz_heap
