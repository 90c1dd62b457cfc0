#pragma once

#include <cstddef>

namespace platform {

// Memory for the pixels of pictures decoded to be kept, as a preload keeps them: page-aligned blocks cut in turn
// from regions of whole huge pages. A start-up that decodes megabytes of pictures then takes a fault per huge page
// instead of one per page, and the process gives them back as fast. Blocks are never reused: a region is unmapped
// when the last block cut from it is given back, so the store holds at most what was kept, and one part-used region.
// Without transparent huge pages the store gives nothing, and pictures take ordinary memory.
class PixelStore {
public:
    // A zeroed block of `bytes`, or null (too small to be worth it, no huge pages, no memory).
    static void* take(std::size_t bytes);
    // Gives back a block that take() gave.
    static void give(void* block);

    // While one lives, the surfaces this thread makes take their pixels from the store.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool outer_;
    };
    static bool inScope();

    // Blocks smaller than this take ordinary memory.
    static constexpr std::size_t SMALLEST = 16 * 1024;
};

}  // namespace platform
