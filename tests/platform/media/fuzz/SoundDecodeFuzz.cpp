#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/media/Sound.h"
#include "runtime/Error.h"
#include "support/fuzz/PeakHeap.h"

namespace {

// Vorbis packs silence tightly: one byte of a file can stand for some thousands of decoded stereo frames at the
// mixer's rate, 8 bytes each. Beyond that, memory follows a claim rather than the data.
std::size_t allowedPeak(std::size_t inputSize) {
    return 16384 * inputSize + (std::size_t{32} << 20);
}

}  // namespace

// Any bytes: a sound whose length is a number of milliseconds, or a text error, never a crash or a heap that
// the file's data cannot account for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::shared_ptr<platform::Sound> sound;
    fuzz_heap::start();
    try {
        sound = platform::Sound::fromBytes(bytes);
    } catch (const rt::TextError&) {
    }
    fuzz_heap::stopWithin(allowedPeak(size), "decoding", size);
    if (sound && !(std::isfinite(sound->length()) && sound->length() >= 0)) std::abort();
    return 0;
}
