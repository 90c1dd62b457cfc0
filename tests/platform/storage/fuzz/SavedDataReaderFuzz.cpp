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
#include "support/fuzz/PeakHeap.h"

RT_CLASS_BEGIN_NAMED(fuzzing::Keepsake, "fuzz.Keepsake")
    RT_FIELD(count);
    RT_FIELD(label);
    RT_FIELD(extra);
RT_CLASS_END()

namespace {

const rt::Class* resolve(const std::string& name) {
    return name == "fuzz.Keepsake" ? &fuzzing::Keepsake::staticClass() : nullptr;
}

// What the reader's limits allow whatever the input: a run of nulls as long as the value limit in an array that
// then grows once more (the old and the doubled elements at once, 24 bytes each), and record keys copied up to
// the text limit. Beyond that, memory follows the input.
std::size_t allowedPeak(std::size_t inputSize) {
    return 64 * inputSize + 80 * platform::SavedDataReader::MAX_NODES + 2 * platform::SavedDataReader::MAX_TEXT +
           (std::size_t{1} << 20);
}

}  // namespace

// Whatever the reader accepts must write back, what is written must read again, and reading must not hold
// more memory than the input accounts for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Dynamic value;
    fuzz_heap::start();
    try {
        value = platform::SavedDataReader::read(text, resolve);
    } catch (const rt::TextError&) {
    } catch (const rt::ValueError&) {
    }
    fuzz_heap::stopWithin(allowedPeak(size), "reading", size);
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
