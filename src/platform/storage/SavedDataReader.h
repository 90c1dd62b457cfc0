#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Types.h"

namespace rt {
class Class;
}

namespace platform {

// Reads values of the saved-data text format. Malformed input throws rt::TextError with the format's own texts
// ("Invalid char X at position N", "Invalid string length", ...); the tag "x" throws the value it holds.
//
// Input comes from files anyone can edit, so the reader builds only what is safe: class instances ("c", "C")
// and classes ("A") only of the classes that the resolver hands out (none by default: "Class not found "),
// no enumeration values ("Enum not found "), no references to a container that is still being read (which
// would make data that contains itself), and object-keyed maps only with objects as keys (a key of another kind
// could not be kept, and dropping it would lose the entry at the next save).
//
// Whatever it returns can be copied and written back by SavedDataWriter: references ("r", "R") share what they
// name, but count in full, as the writer writes them out, against the limits: MAX_DEPTH levels of containers,
// MAX_NODES values and MAX_TEXT bytes of text over every occurrence. So memory and time stay proportional to
// the input, and no small file stands for more data than a save may hold.
//
// Values without a type of their own in the runtime are read as the nearest one: a list ("l") as an array,
// a date ("v") as its milliseconds since 1970 (a Float), a byte string ("s") as an array of Int bytes.
class SavedDataReader {
public:
    static constexpr int MAX_DEPTH = 512;
    static constexpr std::size_t MAX_NODES = std::size_t{1} << 22;
    static constexpr std::size_t MAX_TEXT = std::size_t{1} << 24;

    // Gives the class for a name taken from the data, or null to refuse it.
    using ClassResolver = std::function<const rt::Class*(const std::string& name)>;

    explicit SavedDataReader(std::string_view text, ClassResolver resolver = {});

    // Reads the next value.
    rt::Dynamic unserialize();
    // Position in UTF-16 code units, as error texts count it.
    rt::Int position() const noexcept { return static_cast<rt::Int>(pos_); }

    // One value from the start of text; whatever follows it is ignored.
    static rt::Dynamic read(std::string_view text, ClassResolver resolver = {});

private:
    // What the values read so far count against the limits.
    struct Cost {
        std::size_t nodes = 0;
        std::size_t text = 0;
    };
    // A numbered object: containers are numbered when their tag is read and can be referred to once complete.
    struct Entry {
        rt::Dynamic value;
        Cost cost;
        int height = 0;  // levels of containers in it, itself included
        bool complete = false;
    };
    class Frame;

    rt::Dynamic readValue();
    char16_t peek() const noexcept { return pos_ < buf_.size() ? buf_[pos_] : u'\0'; }
    bool atEnd() const noexcept { return pos_ >= buf_.size(); }
    bool takeIf(char16_t c) noexcept;
    rt::Int readInt();
    rt::Float readFloat();
    rt::Dynamic readText();
    rt::Dynamic readDate();
    rt::Dynamic readBytes();
    rt::Dynamic readArray(bool list);
    rt::Dynamic readRecord();
    rt::Dynamic readStringMap();
    rt::Dynamic readIntMap();
    rt::Dynamic readObjectMap();
    rt::Dynamic readInstance(bool custom);
    rt::Dynamic readClass();
    [[noreturn]] void readEnum(bool byIndex);
    rt::Dynamic reference();
    const rt::Class* resolve(const rt::Dynamic& name) const;
    // A value that is numbered only once it is complete (dates, byte strings), of that many container levels.
    rt::Dynamic numbered(rt::Dynamic value, const Cost& before, int height);
    void count(std::size_t nodes, std::size_t text = 0);
    [[noreturn]] void invalidChar(std::size_t at) const;

    std::u16string buf_;
    std::size_t pos_ = 0;
    ClassResolver resolver_;
    // Texts are shared by every reference to them.
    std::vector<rt::Dynamic> strings_;
    std::vector<Entry> objects_;
    int depth_ = 0;
    // The deepest level reached inside the containers being read, references counted in full.
    int deepest_ = 0;
    Cost cost_;
};

}  // namespace platform
