/*
 * Turns a value into saved-data text by walking it recursively: serialize writes scalars itself
 * and passes objects to writeObject, which calls back for their contents. Repeated texts become
 * references into a table that must be numbered as the reader numbers its own. Objects get no
 * references: one that occurs twice is written twice, and one that contains itself is refused. The
 * limits are the reader's constants, and a breach throws in the middle of the walk, so no partial
 * text is returned.
 */
#include "platform/storage/SavedDataWriter.h"

#include <cmath>

#include "platform/net/PercentEncoding.h"
#include "platform/storage/SavedDataReader.h"
#include "runtime/ArrayBase.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/MapBase.h"
#include "runtime/Number.h"
#include "runtime/Object.h"
#include "runtime/Record.h"

namespace platform {

namespace {

// Percent signs, colons and bytes beyond ASCII are absent from this set, so encoded text is plain
// ASCII. That makes its size in bytes equal to the UTF-16 length by which the reader measures it.
bool savedUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '\'' ||
           c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_';
}

// Marks a container as being written for as long as it lives.
class OpenContainer {
public:
    OpenContainer(std::unordered_set<const rt::Object*>& open, const rt::Object* object, const rt::Dynamic& value)
        : open_(open), object_(object) {
        // The set holds just the containers around the current position, so its size is the
        // nesting depth and a failed insert means a cycle. The same object in two sibling places
        // is fine, because the first guard has removed it by then. When this throws, the
        // destructor does not run and the outer entry stays in place.
        if (open_.size() >= static_cast<std::size_t>(SavedDataReader::MAX_DEPTH) || !open_.insert(object).second) {
            throw rt::TextError("Cannot serialize " + value.toString());
        }
    }
    ~OpenContainer() { open_.erase(object_); }
    OpenContainer(const OpenContainer&) = delete;
    OpenContainer& operator=(const OpenContainer&) = delete;

private:
    std::unordered_set<const rt::Object*>& open_;
    const rt::Object* object_;
};

}  // namespace

std::string SavedDataWriter::write(const rt::Dynamic& value, ClassFilter filter) {
    SavedDataWriter w(std::move(filter));
    w.serialize(value);
    return std::move(w.out_);
}

// Does the full walk and discards the text, so it costs as much as writing. It has no class
// filter, and it throws for values that cannot be written; the reader uses it for fields whose
// held value differs from the data.
SavedDataWriter::Cost SavedDataWriter::measure(const rt::Dynamic& value) {
    SavedDataWriter w;
    w.serialize(value);
    return w.cost_;
}

// Text is charged by its unencoded size, as the reader charges it after decoding.
void SavedDataWriter::count(std::size_t nodes, std::size_t text) {
    cost_.nodes += nodes;
    cost_.text += text;
    if (cost_.nodes > SavedDataReader::MAX_NODES) {
        throw rt::TextError("Cannot serialize more than " + std::to_string(SavedDataReader::MAX_NODES) + " values");
    }
    if (cost_.text > SavedDataReader::MAX_TEXT) {
        throw rt::TextError("Cannot serialize more than " + std::to_string(SavedDataReader::MAX_TEXT) +
                            " bytes of text");
    }
}

std::string SavedDataWriter::encodeText(std::string_view text) {
    return percentEncode(text, savedUnreserved);
}

// Class names, field names, map keys and text values share one table. Repeats are charged in full
// although they take little space, since the reader charges a reference the same way.
void SavedDataWriter::writeText(std::string_view text) {
    count(1, text.size());
    if (auto it = strings_.find(text); it != strings_.end()) {
        out_ += 'R';
        out_ += rt::intToString(it->second);
        return;
    }
    // The size is taken before the insertion, so the first text gets 0, and writing "foo" twice
    // gives "y3:fooR0". A number is used up only when a "y" is written; otherwise later references
    // would name the wrong text.
    strings_.emplace(std::string(text), static_cast<rt::Int>(strings_.size()));
    std::string encoded = encodeText(text);
    out_ += 'y';
    // The length is that of the encoded form: a two-byte "é" becomes "y6:%C3%A9".
    out_ += std::to_string(encoded.size());
    out_ += ':';
    out_ += encoded;
}

void SavedDataWriter::refuse(const rt::Dynamic& value) {
    throw rt::TextError("Cannot serialize " + value.toString());
}

void SavedDataWriter::serialize(const rt::Dynamic& value) {
    // A text counts itself.
    if (!value.isString()) count(1);
    switch (value.kind()) {
        case rt::Dynamic::Kind::Null:
            out_ += 'n';
            return;
        case rt::Dynamic::Kind::Bool:
            out_ += value.toBool() ? 't' : 'f';
            return;
        case rt::Dynamic::Kind::Int: {
            rt::Int i = value.toInt();
            // Zero has a tag of its own and needs no digits. This holds for Int alone; a Float
            // zero goes out under "d" and so keeps its type.
            if (i == 0) {
                out_ += 'z';
            } else {
                out_ += 'i';
                out_ += rt::intToString(i);
            }
            return;
        }
        case rt::Dynamic::Kind::Float: {
            rt::Float f = value.toFloat();
            // NaN and the infinities need their own tags because the reader's number scan accepts
            // no letters except the exponent's.
            if (std::isnan(f)) {
                out_ += 'k';
            } else if (std::isinf(f)) {
                out_ += f < 0 ? 'm' : 'p';
            } else {
                out_ += 'd';
                out_ += rt::floatToString(f);
            }
            return;
        }
        case rt::Dynamic::Kind::String:
            writeText(value.stringView());
            return;
        case rt::Dynamic::Kind::Function:
            throw rt::TextError("Cannot serialize function");
        case rt::Dynamic::Kind::Object:
            writeObject(value, *value.objectPtr());
            return;
    }
    refuse(value);
}

// Picks the format by the runtime type of the object. Classes, records, arrays and maps are tested
// first so that they get their dedicated tags; what remains is written as a class instance if it
// has a class, and refused otherwise.
void SavedDataWriter::writeObject(const rt::Dynamic& value, const rt::Object& object) {
    // A class is written as its name alone, so it needs no cycle guard. The filter is asked before
    // anything is appended.
    if (const auto* cls = dynamic_cast<const rt::Class*>(&object)) {
        if (filter_ && !filter_(cls->name())) refuse(value);
        out_ += 'A';
        writeText(cls->name());
        return;
    }
    if (const auto* record = dynamic_cast<const rt::Record*>(&object)) {
        OpenContainer guard(open_, &object, value);
        out_ += 'o';
        // A snapshot: reading a field of a record never changes it, but stay independent of that.
        auto fields = record->fields();
        for (const auto& [name, field] : fields) {
            writeText(name);
            serialize(field);
        }
        out_ += 'g';
        return;
    }
    if (const auto* array = dynamic_cast<const rt::ArrayBase*>(&object)) {
        OpenContainer guard(open_, &object, value);
        out_ += 'a';
        rt::Int nulls = 0;
        // Nulls are held back until a non-null element or the end of the array, so that a run
        // shrinks to one tag: null, null, 5 gives "au2i5h".
        auto flushNulls = [&] {
            // A reader counts a run of nulls as that many values, written "n" or "u" and its length.
            count(static_cast<std::size_t>(nulls));
            if (nulls == 1) {
                out_ += 'n';
            } else if (nulls > 1) {
                out_ += 'u';
                out_ += rt::intToString(nulls);
            }
            nulls = 0;
        };
        for (rt::Int i = 0; i < array->length(); ++i) {
            rt::Dynamic element = array->getDynamic(i);
            if (element.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls();
            serialize(element);
        }
        // Writes nulls at the end of the array, without which it would come back shorter.
        flushNulls();
        out_ += 'h';
        return;
    }
    if (const auto* map = dynamic_cast<const rt::MapBase*>(&object)) {
        OpenContainer guard(open_, &object, value);
        switch (map->keyKind()) {
            case rt::MapBase::KeyKind::String:
                out_ += 'b';
                for (const rt::Dynamic& key : map->keysDynamic()) {
                    writeText(key.stringView());
                    serialize(map->getDynamic(key));
                }
                break;
            case rt::MapBase::KeyKind::Int:
                out_ += 'q';
                for (const rt::Dynamic& key : map->keysDynamic()) {
                    // The key is written bare after a colon, since the reader takes it with
                    // readInt and not as a tagged value. For the same reason it is not counted.
                    out_ += ':';
                    out_ += rt::intToString(key.toInt());
                    serialize(map->getDynamic(key));
                }
                break;
            case rt::MapBase::KeyKind::Object:
                out_ += 'M';
                for (const rt::Dynamic& key : map->keysDynamic()) {
                    // Keys are written in full like any other value, while the map is still open,
                    // so a map used as its own key is refused.
                    serialize(key);
                    serialize(map->getDynamic(key));
                }
                break;
        }
        out_ += 'h';
        return;
    }
    if (const rt::Class* cls = object.getClass()) {
        if (filter_ && !filter_(cls->name())) refuse(value);
        OpenContainer guard(open_, &object, value);
        out_ += 'c';
        writeText(cls->name());
        // Field::get is called with a non-const object, hence the cast; the walk itself sets no
        // field.
        auto& target = const_cast<rt::Object&>(object);
        for (const rt::Class::Field* field : cls->allFields()) {
            // The reader skips the same fields when it adds up an instance's cost, so the two
            // conditions must stay alike.
            if (field->property) continue;
            // Names go through the text table, so a second instance of the class repeats them as
            // short references.
            writeText(field->name);
            serialize(field->get(target));
        }
        out_ += 'g';
        return;
    }
    refuse(value);
}

}  // namespace platform
