#include <cstddef>
#include <cstdint>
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

}  // namespace

// Whatever the reader accepts must write back, and what is written must read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Dynamic value;
    try {
        value = platform::SavedDataReader::read(text, resolve);
    } catch (const rt::TextError&) {
        return 0;
    } catch (const rt::ValueError&) {
        return 0;
    }
    std::string written;
    try {
        written = platform::SavedDataWriter::write(value);
    } catch (const rt::TextError&) {
        // Values nested deeper than a reader accepts once references are written out in full.
        return 0;
    }
    try {
        platform::SavedDataReader::read(written, resolve);
    } catch (...) {
        std::abort();
    }
    return 0;
}
