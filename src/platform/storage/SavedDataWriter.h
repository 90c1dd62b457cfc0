#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "runtime/Dynamic.h"
#include "runtime/Types.h"

namespace rt {
class Object;
}

namespace platform {

// Writes values in the saved-data text format that local stores keep on disk. The output is plain ASCII.
// Errors are thrown as rt::TextError: "Cannot serialize function" for a callable, "Cannot serialize " and the
// value's text for anything else the format cannot hold, for data that contains itself, and for data nested
// deeper than a reader accepts (SavedDataReader::MAX_DEPTH), which could never be read back.
class SavedDataWriter {
public:
    // Tells whether instances of a class, and the class itself, may be written; the others are refused with
    // "Cannot serialize ", so that nothing is written that a reader with the same allow-list would refuse.
    using ClassFilter = std::function<bool(const std::string& name)>;

    SavedDataWriter() = default;
    explicit SavedDataWriter(ClassFilter filter) : filter_(std::move(filter)) {}

    static std::string write(const rt::Dynamic& value, ClassFilter filter = {});

    // Appends one value; texts seen before in this writer are written as references.
    void serialize(const rt::Dynamic& value);
    const std::string& toString() const noexcept { return out_; }

    // Percent-encodes UTF-8 bytes, leaving letters, digits and !'()*-._ as they are.
    static std::string encodeText(std::string_view text);

private:
    void writeText(std::string_view text);
    void writeObject(const rt::Dynamic& value, const rt::Object& object);
    [[noreturn]] static void refuse(const rt::Dynamic& value);

    ClassFilter filter_;
    std::string out_;
    std::unordered_map<std::string, rt::Int> strings_;
    // Containers being written: meeting one again means the data contains itself.
    std::unordered_set<const rt::Object*> open_;
};

}  // namespace platform
