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
// deeper or larger than a reader accepts (SavedDataReader's MAX_DEPTH, MAX_NODES and MAX_TEXT, counted as the
// reader counts them), which could never be read back.
class SavedDataWriter {
public:
    // Tells whether instances of a class, and the class itself, may be written; the others are refused with
    // "Cannot serialize ", so that nothing is written that a reader with the same allow-list would refuse.
    using ClassFilter = std::function<bool(const std::string& name)>;

    SavedDataWriter() = default;
    explicit SavedDataWriter(ClassFilter filter) : filter_(std::move(filter)) {}

    static std::string write(const rt::Dynamic& value, ClassFilter filter = {});

    // What reading the written text back costs a reader: values, and bytes of text counted at every occurrence.
    struct Cost {
        std::size_t nodes = 0;
        std::size_t text = 0;
    };
    // The cost of writing the value (which must be writable).
    static Cost measure(const rt::Dynamic& value);

    // Appends one value; texts seen before in this writer are written as references.
    void serialize(const rt::Dynamic& value);
    const std::string& toString() const noexcept { return out_; }

    // Percent-encodes UTF-8 bytes, leaving letters, digits and !'()*-._ as they are.
    static std::string encodeText(std::string_view text);

private:
    void writeText(std::string_view text);
    void count(std::size_t nodes, std::size_t text = 0);
    void writeObject(const rt::Dynamic& value, const rt::Object& object);
    [[noreturn]] static void refuse(const rt::Dynamic& value);

    ClassFilter filter_;
    std::string out_;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, rt::Int, TextHash, std::equal_to<>> strings_;
    Cost cost_;
    // Containers being written: meeting one again means the data contains itself.
    std::unordered_set<const rt::Object*> open_;
};

}  // namespace platform
