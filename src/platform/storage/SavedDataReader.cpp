/*
 * Parses saved-data text by recursive descent: readValue takes one tag character and hands over to
 * the reader for that tag, and container readers call readValue again for their contents. Two
 * tables grow as the text is read, strings_ for texts and objects_ for containers, dates and byte
 * strings, and later references name their entries by index, so the order of insertion is part of
 * the format. A running cost and a nesting depth are checked along the way, with shared values
 * charged again at each reference. Errors leave as exceptions, with the position wherever reading
 * stopped.
 */
#include "platform/storage/SavedDataReader.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>

#include "platform/net/PercentEncoding.h"
#include "platform/storage/SavedDataWriter.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Number.h"
#include "runtime/Record.h"
#include "runtime/Text.h"
#include "runtime/ValueError.h"

namespace platform {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Percent-encoded UTF-8.
std::string urlDecode(std::string_view encoded) {
    return rt::text::fromUtf8Lossy(percentDecode(encoded));
}

// Maps a character to its six-bit value. A character outside the alphabet counts as 0 and is not
// rejected, so a damaged byte string still decodes to the same number of bytes.
int byteCode(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'%') return 62;
    if (c == u':') return 63;
    return 0;
}

// One level of nesting that is no container (a class name, a thrown value), for as long as it lives.
class Nesting {
public:
    // The guard bounds recursion that opens no Frame: a run such as "AAAA" goes through readValue
    // once per letter. The check comes before the increment because a constructor that throws gets
    // no destructor call to undo it.
    explicit Nesting(int& depth) : depth_(depth) {
        if (depth_ >= SavedDataReader::MAX_DEPTH) throw rt::TextError("Saved data nested too deeply");
        ++depth_;
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

}  // namespace

// Invalid UTF-8 is repaired before the conversion to UTF-16, so lengths and error positions refer
// to the repaired text, not to the bytes passed in.
SavedDataReader::SavedDataReader(std::string_view text, ClassResolver resolver)
    : buf_(rt::text::toUtf16(rt::text::isValidUtf8(text) ? std::string(text) : rt::text::fromUtf8Lossy(text))),
      resolver_(std::move(resolver)) {}

rt::Dynamic SavedDataReader::read(std::string_view text, ClassResolver resolver) {
    SavedDataReader reader(text, std::move(resolver));
    return reader.unserialize();
}

rt::Dynamic SavedDataReader::unserialize() {
    return readValue();
}

// A position at the end of the buffer is allowed and gives an empty character in the message; that
// is how truncated input is reported.
void SavedDataReader::invalidChar(std::size_t at) const {
    std::string ch = at < buf_.size() ? rt::text::fromCharCode(buf_[at]) : std::string();
    throw rt::TextError("Invalid char " + ch + " at position " + std::to_string(at));
}

// Callers that take a size from the input charge it here before they allocate, so a huge number in
// a short text throws instead of reserving memory. Totals equal to the limits still pass.
void SavedDataReader::count(std::size_t nodes, std::size_t text) {
    cost_.nodes += nodes;
    cost_.text += text;
    if (cost_.nodes > MAX_NODES || cost_.text > MAX_TEXT) throw rt::TextError("Saved data too large");
}

// Returns false at the end of input. Loops that wait for a closing tag therefore go on to
// readValue or an atEnd check, which throws, and do not spin on truncated text.
bool SavedDataReader::takeIf(char16_t c) noexcept {
    if (atEnd() || buf_[pos_] != c) return false;
    ++pos_;
    return true;
}

// One container being read: one level deeper for as long as it lives, numbered at once, and complete (so that
// references may name it) once its contents are read.
class SavedDataReader::Frame {
public:
    // The container's own tag has already been counted by readValue, so before_ includes it and
    // the cost stored later covers the contents alone. The entry is appended before any content is
    // read, which gives an outer container a lower number than the ones inside it.
    explicit Frame(SavedDataReader& reader)
        : reader_(reader), before_(reader.cost_), outerDeepest_(reader.deepest_), index_(reader.objects_.size()) {
        if (reader_.depth_ >= MAX_DEPTH) throw rt::TextError("Saved data nested too deeply");
        ++reader_.depth_;
        // Restarts the maximum at this level, so that complete() measures this container alone and
        // not a deeper sibling read earlier. The destructor merges the result with the outer
        // maximum.
        reader_.deepest_ = reader_.depth_;
        reader_.objects_.emplace_back();
    }
    ~Frame() {
        --reader_.depth_;
        reader_.deepest_ = std::max(outerDeepest_, reader_.deepest_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    rt::Dynamic complete(rt::Dynamic value) {
        // Looked up by index, since objects_ may have reallocated while the contents were read.
        Entry& e = reader_.objects_[index_];
        e.value = value;
        e.cost = {reader_.cost_.nodes - before_.nodes, reader_.cost_.text - before_.text};
        // Runs while this frame still holds its level. For an array inside an array, the outer one
        // has depth_ 1 and deepest_ 2, which gives a height of 2.
        e.height = reader_.deepest_ - reader_.depth_ + 1;
        e.complete = true;
        return value;
    }

private:
    SavedDataReader& reader_;
    Cost before_;
    int outerDeepest_;
    std::size_t index_;
};

// Unlike Frame, this appends an entry that is already complete. The height is 0 for a date, which
// becomes a plain number, and 1 for bytes, which become an array and so need a free level below
// the limit.
rt::Dynamic SavedDataReader::numbered(rt::Dynamic value, const Cost& before, int height) {
    if (depth_ + height > MAX_DEPTH) throw rt::TextError("Saved data nested too deeply");
    deepest_ = std::max(deepest_, depth_ + height);
    Entry& e = objects_.emplace_back();
    e.height = height;
    e.value = value;
    e.cost = {cost_.nodes - before.nodes, cost_.text - before.text};
    e.complete = true;
    return value;
}

// Reads an optional minus and then digits, and gives 0 when there are none. The unsigned
// arithmetic wraps modulo 2^32 on long input instead of overflowing a signed type; for "-5" the
// negation gives 4294967291, which converts back to -5.
rt::Int SavedDataReader::readInt() {
    bool negative = false;
    if (peek() == u'-') {
        negative = true;
        ++pos_;
    }
    std::uint32_t n = 0;
    while (!atEnd() && isDigit(buf_[pos_])) {
        n = n * 10u + static_cast<std::uint32_t>(buf_[pos_] - u'0');
        ++pos_;
    }
    if (negative) n = 0u - n;
    return static_cast<rt::Int>(n);
}

// Only finds where the number ends; its meaning is left to parseFloat. In "2.5e3i7" it takes
// "2.5e3" and stops at the next tag, "i".
rt::Float SavedDataReader::readFloat() {
    std::string digits;
    while (!atEnd()) {
        char16_t c = buf_[pos_];
        if (!(isDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == u'/' || c == u'e' || c == u'E')) {
            break;
        }
        digits += static_cast<char>(c);
        ++pos_;
    }
    return rt::parseFloat(digits);
}

// The length counts encoded characters, not decoded bytes: "y3:%20" holds one space and charges
// one byte of text. The text gets its number here, in the order in which "y" tags appear.
rt::Dynamic SavedDataReader::readText() {
    rt::Int len = readInt();
    if (!takeIf(u':')) throw rt::TextError("Invalid string length");
    // Comparing with the remaining length, instead of adding len to pos_, leaves no sum that could
    // overflow.
    if (len < 0 || buf_.size() - pos_ < static_cast<std::size_t>(len)) throw rt::TextError("Invalid string length");
    std::string encoded = rt::text::fromUtf16(std::u16string_view(buf_).substr(pos_, static_cast<std::size_t>(len)));
    pos_ += static_cast<std::size_t>(len);
    rt::Dynamic text(urlDecode(encoded));
    count(0, text.stringView().size());
    strings_.push_back(text);
    return text;
}

// Accepts two forms and tells them apart by the first five characters: four digits and a dash mean
// a calendar date, anything else is read as a number of milliseconds. A negative number starts
// with the dash and so takes the second path.
rt::Dynamic SavedDataReader::readDate() {
    Cost before = cost_;
    bool calendar = buf_.size() - pos_ >= 5;
    for (std::size_t i = 0; calendar && i < 4; ++i) calendar = isDigit(buf_[pos_ + i]);
    calendar = calendar && buf_[pos_ + 4] == u'-';
    rt::Float ms = 0;
    if (calendar) {
        // "YYYY-MM-DD HH:MM:SS", local time.
        static const char16_t SHAPE[] = u"dddd-dd-dd dd:dd:dd";
        if (buf_.size() - pos_ < 19) throw rt::TextError("Invalid date format");
        int fields[6] = {0, 0, 0, 0, 0, 0};
        int field = 0;
        // Each separator moves on to the next field, so "2024-03-05 07:08:09" fills fields with
        // 2024, 3, 5, 7, 8 and 9.
        for (std::size_t i = 0; i < 19; ++i) {
            char16_t c = buf_[pos_ + i];
            if (SHAPE[i] == u'd') {
                if (!isDigit(c)) throw rt::TextError("Invalid date format");
                fields[field] = fields[field] * 10 + (c - u'0');
            } else {
                if (c != SHAPE[i]) throw rt::TextError("Invalid date format");
                ++field;
            }
        }
        pos_ += 19;
        std::tm tm{};
        tm.tm_year = fields[0] - 1900;
        tm.tm_mon = fields[1] - 1;
        tm.tm_mday = fields[2];
        tm.tm_hour = fields[3];
        tm.tm_min = fields[4];
        tm.tm_sec = fields[5];
        // A negative value lets mktime work out whether daylight saving time applied on that date.
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        ms = static_cast<rt::Float>(t) * 1000.0;
    } else {
        ms = readFloat();
    }
    return numbered(rt::Dynamic(ms), before, 0);
}

rt::Dynamic SavedDataReader::readBytes() {
    Cost before = cost_;
    rt::Int len = readInt();
    if (!takeIf(u':')) throw rt::TextError("Invalid bytes length");
    if (len < 0 || buf_.size() - pos_ < static_cast<std::size_t>(len)) throw rt::TextError("Invalid bytes length");
    // The count and the reservation use an upper bound: for 6 characters it is 5, while 4 bytes
    // come out.
    auto n = static_cast<std::size_t>(len);
    // Each byte becomes an element of its own, and is written back as one.
    count(n / 4 * 3 + 2);
    auto out = rt::Array<rt::Int>::make();
    auto& bytes = out->items();
    bytes.reserve(n / 4 * 3 + 2);
    const char16_t* p = buf_.data() + pos_;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Four characters of six bits make three bytes, and the mask drops bits that the previous
        // byte already took. "TWFu" has the codes 19, 22, 5 and 46 and gives 77, 97 and 110.
        int c1 = byteCode(p[i]), c2 = byteCode(p[i + 1]), c3 = byteCode(p[i + 2]), c4 = byteCode(p[i + 3]);
        bytes.push_back(((c1 << 2) | (c2 >> 4)) & 0xFF);
        bytes.push_back(((c2 << 4) | (c3 >> 2)) & 0xFF);
        bytes.push_back(((c3 << 6) | c4) & 0xFF);
    }
    std::size_t rest = n - i;
    // Two leftover characters give one byte and three give two. A single one carries too few bits
    // for a byte and is skipped.
    if (rest >= 2) {
        int c1 = byteCode(p[i]), c2 = byteCode(p[i + 1]);
        bytes.push_back(((c1 << 2) | (c2 >> 4)) & 0xFF);
        if (rest == 3) {
            int c3 = byteCode(p[i + 2]);
            bytes.push_back(((c2 << 4) | (c3 >> 2)) & 0xFF);
        }
    }
    pos_ += n;
    // Written back as an array.
    return numbered(rt::Dynamic(out), before, 1);
}

// Finds a finished entry by number and returns its value, not a new reading of it. The incomplete
// entries are the containers now open, so refusing them keeps data from containing itself.
rt::Dynamic SavedDataReader::reference() {
    rt::Int n = readInt();
    if (n < 0 || static_cast<std::size_t>(n) >= objects_.size() || !objects_[static_cast<std::size_t>(n)].complete) {
        throw rt::TextError("Invalid reference");
    }
    const Entry& e = objects_[static_cast<std::size_t>(n)];
    // Written out again in full here, at this depth.
    if (depth_ + e.height > MAX_DEPTH) throw rt::TextError("Saved data nested too deeply");
    deepest_ = std::max(deepest_, depth_ + e.height);
    // The "r" tag has counted as one value already, standing for the container, so only its
    // contents are added: a reference to an array of 1000 numbers costs 1001 in total.
    count(e.cost.nodes, e.cost.text);
    return e.value;
}

rt::Dynamic SavedDataReader::readArray(bool list) {
    Frame frame(*this);
    auto array = rt::DynamicArray::make();
    while (!takeIf(u'h')) {
        // A run of nulls, so "i1u3i2h" after the tag reads as 1, three nulls and 2. In a list the
        // "u" is left to readValue, which rejects it as an invalid character.
        if (!list && takeIf(u'u')) {
            rt::Int n = readInt();
            if (n > 0) {
                // Must precede the resize, because the run length comes straight from the input.
                count(static_cast<std::size_t>(n));
                array->items().resize(array->items().size() + static_cast<std::size_t>(n));
            }
            continue;
        }
        array->push(readValue());
    }
    return frame.complete(rt::Dynamic(array));
}

rt::Dynamic SavedDataReader::readRecord() {
    Frame frame(*this);
    std::vector<rt::Record::Field> fields;
    while (!takeIf(u'g')) {
        if (atEnd()) throw rt::TextError("Invalid object");
        rt::Dynamic key = readValue();
        if (!key.isString()) throw rt::TextError("Invalid object key");
        fields.emplace_back(std::string(key.stringView()), readValue());
    }
    return frame.complete(rt::Dynamic(rt::Record::make(std::move(fields))));
}

rt::Dynamic SavedDataReader::readStringMap() {
    Frame frame(*this);
    auto map = rt::StringMap<rt::Dynamic>::make();
    while (!takeIf(u'h')) {
        rt::Dynamic key = readValue();
        std::string name;
        if (key.isString()) {
            name = std::string(key.stringView());
        } else {
            name = key.toString();
            // A key of another kind becomes text, as "i5" becomes "5", and would be saved as text;
            // readValue charged no text for it, so its bytes are added here.
            count(0, name.size());
        }
        map->set(std::move(name), readValue());
    }
    return frame.complete(rt::Dynamic(map));
}

rt::Dynamic SavedDataReader::readIntMap() {
    Frame frame(*this);
    auto map = rt::IntMap<rt::Dynamic>::make();
    // Each entry starts with a colon, as in ":5i7:9i8h" for 5 to 7 and 9 to 8. The keys are bare
    // numbers without a tag and do not count as values.
    while (takeIf(u':')) {
        rt::Int key = readInt();
        map->set(key, readValue());
    }
    if (!takeIf(u'h')) throw rt::TextError("Invalid IntMap format");
    return frame.complete(rt::Dynamic(map));
}

rt::Dynamic SavedDataReader::readObjectMap() {
    Frame frame(*this);
    auto map = rt::ObjectMap<rt::Object, rt::Dynamic>::make();
    while (!takeIf(u'h')) {
        rt::Dynamic key = readValue();
        // Only objects can be keys: other values have no identity to key by.
        auto object = key.object();
        if (!object) throw rt::TextError("Invalid object map key");
        map->set(std::move(object), readValue());
    }
    return frame.complete(rt::Dynamic(map));
}

// A name that is not text, a reader without a resolver and a refusal by the resolver all give
// null, which the callers turn into the same error.
const rt::Class* SavedDataReader::resolve(const rt::Dynamic& name) const {
    if (!name.isString() || !resolver_) return nullptr;
    return resolver_(std::string(name.stringView()));
}

namespace {

// The same value, so that writing it costs what reading it did.
bool sameValue(const rt::Dynamic& a, const rt::Dynamic& b) {
    // Objects match by identity alone, so a field that stored a converted copy of an array counts
    // as different even if the elements are equal.
    if (a.kind() != b.kind()) return false;
    if (a.isObject()) return a.objectPtr() == b.objectPtr();
    return a == b;
}

}  // namespace

// The frame is opened before the name is read, so the instance is numbered ahead of anything
// inside it. Fields are set as they arrive, and each value is also kept in given, to be compared
// afterwards with what the object holds.
rt::Dynamic SavedDataReader::readInstance(bool custom) {
    Frame frame(*this);
    rt::Dynamic name = readValue();
    const rt::Class* cls = resolve(name);
    if (!cls) throw rt::TextError("Class not found " + name.toString());
    // No class of ours brings a reading routine of its own.
    if (custom) throw rt::TextError("Invalid custom data");
    std::shared_ptr<rt::Object> object = cls->createEmpty();
    if (!object) throw rt::TextError("Class not found " + name.toString());
    std::vector<std::pair<std::string, rt::Dynamic>> given;
    while (!takeIf(u'g')) {
        if (atEnd()) throw rt::TextError("Invalid object");
        rt::Dynamic key = readValue();
        if (!key.isString()) throw rt::TextError("Invalid object key");
        rt::Dynamic value = readValue();
        cls->setField(*object, key.stringView(), value);
        given.emplace_back(std::string(key.stringView()), std::move(value));
    }
    // The writer writes every field of the class as it holds it: fields the file left out and values the field
    // converted count as well, so that what is read can always be written.
    for (const rt::Class::Field* field : cls->allFields()) {
        if (field->property) continue;
        rt::Dynamic held = field->get(*object);
        // Searches from the back, so that a field named twice in the data is compared with its
        // last value.
        auto it = std::find_if(given.rbegin(), given.rend(), [&](const auto& g) { return g.first == field->name; });
        bool asRead = it != given.rend() && sameValue(held, it->second);
        if (asRead) continue;
        // The name of a field present in the data was charged when its key was read; only an
        // absent one still has to be added.
        if (it == given.rend()) count(1, field->name.size());
        // This walk also throws when the held value cannot be written at all, such as a function.
        auto cost = SavedDataWriter::measure(held);
        count(cost.nodes, cost.text);
    }
    return frame.complete(rt::Dynamic(object));
}

// Returns the class object itself. It gets no number in objects_, so it does not shift the numbers
// that references use.
rt::Dynamic SavedDataReader::readClass() {
    Nesting nesting(depth_);
    rt::Dynamic name = readValue();
    const rt::Class* cls = resolve(name);
    if (!cls) throw rt::TextError("Class not found " + name.toString());
    return rt::Dynamic(cls->self());
}

void SavedDataReader::readEnum(bool) {
    Nesting nesting(depth_);
    // The runtime registers no enumerations, so no name can be found.
    rt::Dynamic name = readValue();
    throw rt::TextError("Enum not found " + name.toString());
}

// The tag's position is kept because pos_ has moved on by the time an unknown tag is reported.
// Each tag counts as one value before its contents are read, and the stored costs of containers
// rely on that.
rt::Dynamic SavedDataReader::readValue() {
    std::size_t at = pos_;
    if (atEnd()) invalidChar(at);
    char16_t tag = buf_[pos_++];
    count(1);
    switch (tag) {
        case u'n':
            return rt::Dynamic();
        case u't':
            return rt::Dynamic(true);
        case u'f':
            return rt::Dynamic(false);
        case u'z':
            return rt::Dynamic(rt::Int{0});
        case u'i':
            return rt::Dynamic(readInt());
        case u'd':
            return rt::Dynamic(readFloat());
        case u'k':
            return rt::Dynamic(std::numeric_limits<rt::Float>::quiet_NaN());
        case u'm':
            return rt::Dynamic(-std::numeric_limits<rt::Float>::infinity());
        case u'p':
            return rt::Dynamic(std::numeric_limits<rt::Float>::infinity());
        case u'y':
            return readText();
        case u'R': {
            // Texts have numbers of their own, separate from those of containers: "ay3:fooR0h" is
            // an array holding "foo" twice, charged 6 bytes of text.
            rt::Int n = readInt();
            if (n < 0 || static_cast<std::size_t>(n) >= strings_.size()) {
                throw rt::TextError("Invalid string reference");
            }
            const rt::Dynamic& text = strings_[static_cast<std::size_t>(n)];
            count(0, text.stringView().size());
            return text;
        }
        case u'r':
            return reference();
        case u'a':
            return readArray(false);
        case u'l':
            return readArray(true);
        case u'o':
            return readRecord();
        case u'b':
            return readStringMap();
        case u'q':
            return readIntMap();
        case u'M':
            return readObjectMap();
        case u'c':
            return readInstance(false);
        case u'C':
            return readInstance(true);
        case u'A':
            return readClass();
        case u'w':
        case u'j':
        case u'B':
            // Never returns, so control does not fall into the date case below.
            readEnum(tag == u'j');
        case u'v':
            return readDate();
        case u's':
            return readBytes();
        case u'x': {
            Nesting nesting(depth_);
            // The value is read in full first and then thrown as it is, so callers can receive
            // something other than a TextError.
            rt::throwValue(readValue());
        }
        default:
            invalidChar(at);
    }
}

}  // namespace platform
