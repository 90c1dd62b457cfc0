#include "platform/render/PixelStore.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/ImageSurface.h"

namespace {

using platform::PixelStore;

// Whether the page holding the address is mapped in this process.
bool mapped(const void* at) {
    const auto page = reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t(4095);
    unsigned char resident = 0;
    return mincore(reinterpret_cast<void*>(page), 4096, &resident) == 0 || errno != ENOMEM;
}

bool allZero(const void* at, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(at);
    for (std::size_t i = 0; i < bytes; ++i)
        if (p[i] != 0) return false;
    return true;
}

// Blocks are zeroed, page-aligned and apart, a block may be larger than a region's usual size, and a region is
// unmapped once every block cut from it is given back.
TEST(PixelStore, BlocksAreZeroedApartAndTheirRegionGoesWithTheLast) {
    EXPECT_EQ(PixelStore::take(PixelStore::SMALLEST - 1), nullptr);
    void* probe = PixelStore::take(PixelStore::SMALLEST);
    if (!probe) GTEST_SKIP() << "no transparent huge pages on this system";
    PixelStore::give(probe);

    const std::vector<std::size_t> sizes{100000, PixelStore::SMALLEST, 3u << 20, 250000};
    std::vector<unsigned char*> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(PixelStore::take(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4096, 0u);
        EXPECT_TRUE(allZero(block, size)) << size;
        std::memset(block, 0xAB, size);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            if (i == j) continue;
            EXPECT_TRUE(blocks[i] + sizes[i] <= blocks[j] || blocks[j] + sizes[j] <= blocks[i]);
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][sizes[i] - 1], 0xAB) << "a block was overwritten";
        PixelStore::give(blocks[i]);
    }
    for (unsigned char* block : blocks) EXPECT_FALSE(mapped(block));

    // A block taken after them is fresh, and zeroed.
    auto* again = static_cast<unsigned char*>(PixelStore::take(100000));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(allZero(again, 100000));
    PixelStore::give(again);
}

// A surface made while a scope lives takes its pixels from the store, cleared, and gives them back when it goes.
TEST(PixelStore, ASurfaceMadeInScopeGivesItsPixelsBack) {
    void* probe = PixelStore::take(PixelStore::SMALLEST);
    if (!probe) GTEST_SKIP() << "no transparent huge pages on this system";
    PixelStore::give(probe);

    EXPECT_FALSE(PixelStore::inScope());
    const std::uint32_t* pixels = nullptr;
    {
        platform::ImageSurface surface;
        {
            PixelStore::Scope outer;
            { PixelStore::Scope inner; }
            EXPECT_TRUE(PixelStore::inScope());
            ASSERT_TRUE(surface.create(200, 100));
        }
        EXPECT_FALSE(PixelStore::inScope());
        pixels = surface.pixels();
        EXPECT_TRUE(allZero(pixels, std::size_t(surface.strideWords()) * 4 * 100));
        ASSERT_TRUE(mapped(pixels));
    }
    EXPECT_FALSE(mapped(pixels));
}

}  // namespace
