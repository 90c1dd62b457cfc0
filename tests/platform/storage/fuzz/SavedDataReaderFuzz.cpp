#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzClasses.h"
#include "platform/storage/SavedDataReader.h"
#include "platform/storage/SavedDataWriter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/ValueError.h"

RT_CLASS_BEGIN(fuzzing::Keepsake, "fuzz.Keepsake")
    RT_FIELD(count);
    RT_FIELD(label);
    RT_FIELD(extra);
RT_CLASS_END()

namespace {

const rt::Class* resolve(const std::string& name) {
    return name == "fuzz.Keepsake" ? &fuzzing::Keepsake::staticClass() : nullptr;
}

// The heap the reader holds at its peak, so that a small input that grows into a large value is a finding
// even below the run's memory limit.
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
    std::size_t size = __sanitizer_get_allocated_size(p);
    live -= std::min(live, size);
}

// What the reader's limits allow whatever the input: a run of nulls as long as the value limit in an array that
// then grows once more (the old and the doubled elements at once, 24 bytes each), and record keys copied up to
// the text limit. Beyond that, memory follows the input.
std::size_t allowedPeak(std::size_t inputSize) {
    return 64 * inputSize + 80 * platform::SavedDataReader::MAX_NODES + 2 * platform::SavedDataReader::MAX_TEXT +
           (std::size_t{1} << 20);
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

}  // namespace

// Whatever the reader accepts must write back, what is written must read again, and reading must not hold
// more memory than the input accounts for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Dynamic value;
    live = peak = 0;
    counting = hooked;
    try {
        value = platform::SavedDataReader::read(text, resolve);
    } catch (const rt::TextError&) {
    } catch (const rt::ValueError&) {
    }
    counting = false;
    if (peak > allowedPeak(size)) {
        std::fprintf(stderr, "reading %zu bytes held %zu bytes of heap\n", size, peak);
        std::abort();
    }
    if (value.isNull()) return 0;
    std::string written;
    try {
        written = platform::SavedDataWriter::write(value);
    } catch (const rt::TextError& e) {
        std::fprintf(stderr, "the writer refused what the reader made: %s\n", e.text.c_str());
        std::abort();
    }
    try {
        platform::SavedDataReader::read(written, resolve);
    } catch (...) {
        std::abort();
    }
    return 0;
}
