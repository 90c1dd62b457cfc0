#include "platform/render/PixelStore.h"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace platform {

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;
constexpr std::size_t PAGE = 4096;

// Whether the system backs a region that asks for huge pages with them.
bool hugePagesOffered() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string modes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

struct Region {
    std::size_t size = 0;  // bytes mapped from the region's start
    std::size_t live = 0;  // blocks not given back
};

struct Store {
    std::mutex lock;
    std::map<std::uintptr_t, Region> regions;  // by start
    std::uintptr_t current = 0;                // the region blocks are cut from, 0 for none
    std::size_t used = 0;                      // bytes of it already cut
};

// Never taken apart: pictures held by other statics give their blocks back after the program's end.
Store& store() {
    static Store* s = new Store;
    return *s;
}

thread_local bool scoped = false;

// A region of whole huge pages on a huge-page boundary, holding at least `bytes`; 0 when none can be had.
std::uintptr_t mapRegion(std::size_t size) {
    void* raw = mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return 0;
    const auto from = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (from + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    // The slack either side of the boundary goes back at once.
    if (start > from) munmap(raw, start - from);
    if (const std::uintptr_t end = start + size, last = from + size + HUGE_PAGE; last > end)
        munmap(reinterpret_cast<void*>(end), last - end);
    if (madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE) != 0) {
        munmap(reinterpret_cast<void*>(start), size);
        return 0;
    }
    return start;
}

void unmapIfDone(Store& s, std::map<std::uintptr_t, Region>::iterator it) {
    if (it->second.live > 0 || it->first == s.current) return;
    munmap(reinterpret_cast<void*>(it->first), it->second.size);
    s.regions.erase(it);
}

}  // namespace

void* PixelStore::take(std::size_t bytes) {
    static const bool offered = hugePagesOffered();
    if (!offered || bytes < SMALLEST) return nullptr;
    bytes = (bytes + PAGE - 1) & ~(PAGE - 1);
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.current || s.used + bytes > s.regions[s.current].size) {
        const std::size_t size = (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
        const std::uintptr_t start = mapRegion(size);
        if (!start) return nullptr;
        const std::uintptr_t before = s.current;
        s.regions[start].size = size;
        s.current = start;
        s.used = 0;
        if (before) unmapIfDone(s, s.regions.find(before));
    }
    Region& region = s.regions[s.current];
    void* block = reinterpret_cast<void*>(s.current + s.used);
    s.used += bytes;
    ++region.live;
    return block;
}

void PixelStore::give(void* block) {
    if (!block) return;
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.regions.upper_bound(reinterpret_cast<std::uintptr_t>(block));
    if (it == s.regions.begin()) return;
    --it;
    if (it->second.live == 0) return;
    --it->second.live;
    if (it->first == s.current && it->second.live == 0) {
        // Nothing is cut from it any more: the next block starts a region of its own.
        s.current = 0;
        s.used = 0;
    }
    unmapIfDone(s, it);
}

PixelStore::Scope::Scope() : outer_(scoped) {
    scoped = true;
}

PixelStore::Scope::~Scope() {
    scoped = outer_;
}

bool PixelStore::inScope() {
    return scoped;
}

}  // namespace platform
