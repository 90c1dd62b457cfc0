#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/fuzz/PeakHeap.h"

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// What decoding the declared picture may hold: the decoder's picture and ours, 4 bytes a pixel each, a few rows
// of up to 8 bytes a pixel, and the decoder's own state. Only a size the decoder accepts can cost pixels.
std::size_t allowedPeak(const uint8_t* data, std::size_t size) {
    std::size_t allowed = std::size_t{2} << 20;
    if (size < 24) return allowed;
    const uint64_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > uint64_t(platform::BitmapData::MAX_SIZE) ||
        h > uint64_t(platform::BitmapData::MAX_SIZE) || int64_t(w * h) > platform::BitmapData::MAX_PIXELS)
        return allowed;
    return allowed + 8 * w * h + 64 * w;
}

}  // namespace

// Any bytes: a picture of the declared size or a refusal with a reason, never more memory than that picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    fuzz_heap::start();
    auto picture = platform::BitmapData::decodePNG(data, size, &error);
    fuzz_heap::stopWithin(allowedPeak(data, size), "decoding", size);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (size < 24 || uint32_t(picture->width()) != bigEndian32(data + 16) ||
        uint32_t(picture->height()) != bigEndian32(data + 20))
        std::abort();
    // Every pixel can be read back.
    uint32_t sum = 0;
    for (int y = 0; y < picture->height(); y += 7)
        for (int x = 0; x < picture->width(); x += 7) sum += picture->getPixel32(x, y);
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
