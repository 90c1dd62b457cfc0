#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/media/Sound.h"
#include "runtime/Error.h"

namespace {

// The heap the decoder holds at its peak, so that a small file claiming hours of audio is a finding even below
// the run's memory limit.
bool counting = false;
std::size_t live = 0;
std::size_t peak = 0;

void onMalloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    live += size;
    peak = std::max(peak, live);
}

void onFree(const volatile void* p) {
    if (!counting || !p) return;
    live -= std::min(live, __sanitizer_get_allocated_size(p));
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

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
    live = peak = 0;
    counting = hooked;
    try {
        sound = platform::Sound::fromBytes(bytes);
    } catch (const rt::TextError&) {
    }
    counting = false;
    if (peak > allowedPeak(size)) {
        std::fprintf(stderr, "decoding %zu bytes held %zu bytes of heap\n", size, peak);
        std::abort();
    }
    if (sound && !(std::isfinite(sound->length()) && sound->length() >= 0)) std::abort();
    return 0;
}
