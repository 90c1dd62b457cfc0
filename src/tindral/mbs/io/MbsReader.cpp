/*
 * Serves typed reads straight from a byte buffer in memory. readData takes the buffer, checks
 * version and type hash, finds the string table and fills typeTable from the compiled types or
 * from those stored in the file; getRoot and the views then read by position. The header view is
 * made once, stands at 0 and reads through this reader, so it follows whichever buffer is loaded.
 * Strings are located on first use unless initStringList asks for all at load. Stored types can
 * link to each other, so they are released before a reload and on destruction.
 */
#include "tindral/mbs/io/MbsReader.h"

#include <cstring>
#include <fstream>

#include "runtime/Error.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/header/MbsFieldInfo.h"
#include "tindral/mbs/core/header/MbsTypeInfo.h"
#include "tindral/mbs/core/reflect/SubstituteField.h"
#include "tindral/mbs/core/reflect/SubstituteType.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"

namespace tindral::mbs::io {

using core::header::MbsFieldInfo;
using core::header::MbsHeader;
using core::header::MbsTypeInfo;
using core::reflect::SubstituteField;
using core::reflect::SubstituteType;

namespace {

// The root's 8-byte dynamic value starts at 16, so the header ends at 24.
constexpr std::size_t HEADER_SIZE = 24;

[[noreturn]] void fail(const std::string& message) {
    throw rt::TextError{message};
}

// Widening to unsigned before the shift keeps a top byte of 0x80 or more from overflowing a signed
// int. The caller must make sure that four bytes are there. Bytes 00 00 01 02 give 258.
std::int32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int32_t>((std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n;
    // These bounds apply to the second byte alone and are narrowed where the lead byte would
    // otherwise allow overlong forms or values past U+10FFFF. E0 80 80 fails because 80 is below
    // A0, and F4 90 fails because 90 is above 8F.
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as ill-formed, which also keeps the loop
    // below inside the view.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const std::uint8_t b = byte(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    }
    return n;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Plain ASCII is the common case and skips the full sequence check.
        if (static_cast<std::uint8_t>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Each ill-formed byte becomes U+FFFD, as a UTF-8 decoder does.
std::string replaceInvalidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8SequenceAt(s, i);
        // Skipping one byte and not the whole broken sequence lets decoding resume at the next
        // good character. A lone E2 82 at the end gives two replacement characters, and "A", FF,
        // "B" keeps both letters.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace

MbsReader::MbsReader(std::shared_ptr<core::MbsTypedefSet> typedefSet, bool readStoredTypeInformation,
                     bool initStringList)
    : initStringList(initStringList),
      readStoredTypeInformation(readStoredTypeInformation),
      typedefSet(std::move(typedefSet)) {
    MbsHeader::initializeType();
    // The pointer given to the header owns nothing: during construction no shared owner is
    // available yet, and an owning pointer held by the reader's own member would keep the reader
    // alive for good. The header is therefore valid only as long as this reader.
    header = std::make_shared<MbsHeader>(std::shared_ptr<MbsIO>(std::shared_ptr<MbsIO>(), this));
    header->setAddress(0);
}

MbsReader::~MbsReader() {
    releaseStoredTypes();
}

// When a shared pointer owns the reader, the result shares that ownership, so whatever stores it
// keeps the buffer alive. Otherwise it owns nothing and the caller must keep the reader in place
// for as long as the result is used.
std::shared_ptr<MbsIO> MbsReader::self() {
    if (auto owned = weak_from_this().lock()) return std::static_pointer_cast<MbsIO>(owned);
    return std::shared_ptr<MbsIO>(std::shared_ptr<MbsIO>(), this);
}

std::int32_t MbsReader::readIntNearEnd(std::int32_t position) const {
    // Bytes beyond the buffer count as zero. With six bytes ending in 01 02, reading at 4 gives
    // 0x01020000. A negative position turns into a large unsigned offset, which lies past the end
    // of a buffer under 2 GB and reads as 0.
    std::uint32_t value = 0;
    for (std::int64_t k = 0; k < 4; ++k) {
        const std::int64_t at = static_cast<std::int64_t>(static_cast<std::uint32_t>(position)) + k;
        const std::uint32_t byte = at < static_cast<std::int64_t>(data.size()) ? data[static_cast<std::size_t>(at)] : 0;
        value = (value << 8) | byte;
    }
    return static_cast<std::int32_t>(value);
}

// Floats are stored as 32-bit values and widened on return; memcpy reinterprets the bits without
// breaking the aliasing rules.
double MbsReader::readFloat(std::int32_t position) {
    const auto bits = static_cast<std::uint32_t>(readInt(position));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void MbsReader::decodeString(std::int32_t index) {
    auto& slot = stringTable[static_cast<std::size_t>(index)];
    // The table is a count followed by one 4-byte record address per string: with the table at
    // 100, the address for index 2 stands at 100 + 4 + 8 = 112. The record itself is a length and
    // then the bytes.
    const std::int32_t record = readInt(stringTableAddress + 4 + 4 * index);
    const std::int32_t length = readInt(record);
    if (record < 0 || length < 0 ||
        static_cast<std::int64_t>(record) + 4 + length > static_cast<std::int64_t>(data.size())) {
        fail("Can't read mbs. Bad string record " + std::to_string(index) + " at " + std::to_string(record) + ".");
    }
    // The slot is filled only after the checks, so a bad record stays undecoded and fails again on
    // the next read.
    slot.position = record + 4;
    slot.length = length;
}

std::string MbsReader::readString(std::int32_t position) {
    const std::int32_t index = readInt(position);
    // The stored value is an index into the string table, not an address. After canRead has
    // emptied the table, every index fails here.
    if (index < 0 || static_cast<std::size_t>(index) >= stringTable.size()) {
        fail("Can't read mbs. Bad string index " + std::to_string(index) + " at " + std::to_string(position) + ".");
    }
    auto& slot = stringTable[static_cast<std::size_t>(index)];
    if (slot.length < 0) decodeString(index);
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()) + slot.position,
                                 static_cast<std::size_t>(slot.length));
    // The verdict stays in the slot, so a string is scanned once however often it is read; text
    // that is not valid is still repaired again on each read.
    if (slot.utf8 == StringSlot::Unchecked) slot.utf8 = isValidUtf8(bytes) ? StringSlot::Valid : StringSlot::Invalid;
    return slot.utf8 == StringSlot::Valid ? std::string(bytes) : replaceInvalidUtf8(bytes);
}

// Each write and allocate on a reader throws, so the loaded buffer is never changed through this
// interface.
void MbsReader::writeInt(std::int32_t, std::int32_t) {
    fail("Can't write on an MBS reader");
}
void MbsReader::writeBool(std::int32_t, bool) {
    fail("Can't write on an MBS reader");
}
void MbsReader::writeFloat(std::int32_t, double) {
    fail("Can't write on an MBS reader");
}
void MbsReader::writeString(std::int32_t, const std::string&) {
    fail("Can't write on an MBS reader");
}
void MbsReader::writeTypecode(std::int32_t, const std::shared_ptr<core::MbsType>&) {
    fail("Can't write on an MBS reader");
}
std::int32_t MbsReader::allocate(std::int32_t) {
    fail("Can't allocate on an MBS reader");
}

std::optional<std::string> MbsReader::canRead(const std::vector<std::uint8_t>* bytes) {
    // Returning here leaves the loaded data alone; past this point the buffer and the strings are
    // dropped whatever the result, and readData must run before reading again.
    if (!bytes || bytes->size() < HEADER_SIZE) return "Missing header";
    std::optional<std::string> message;
    const std::int32_t version = bigEndianAt(*bytes, 0);
    if (version != 1) message = "Mismatched version -- " + std::to_string(version);
    // A later finding replaces an earlier one: when version and hash both differ, the hash message
    // is returned.
    if (bigEndianAt(*bytes, 4) != typedefSet->getHash()) message = "Mismatched typetable";
    if (readStoredTypeInformation && bigEndianAt(*bytes, 8) == 0) message = "Missing required type information";
    // Without data there are no strings either: nothing may point into the old buffer.
    data.clear();
    stringTable.clear();
    return message;
}

std::optional<std::string> MbsReader::canReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("Can't read mbs. Can't open " + path + ".");
    std::vector<std::uint8_t> bytes(HEADER_SIZE);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Just the header is read from the file. One shorter than 24 bytes throws, unlike the
    // in-memory check, which returns a message.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        fail("Can't read mbs. Unexpected end of file in " + path + ".");
    }
    return canRead(&bytes);
}

void MbsReader::readData(std::vector<std::uint8_t> bytes) {
    // This has to come before the tables are cleared, since they are the way to reach the old
    // types and cut their links.
    releaseStoredTypes();
    data = std::move(bytes);
    stringTable.clear();
    typeTable.clear();
    subTypeMap.clear();
    // The header view reads from the buffer just moved in, so these checks must follow that
    // assignment. A failure here leaves the string and type tables empty, not filled from the
    // previous file.
    if (header->getVersion() != 1) fail("Can't read mbs. Wrong version.");
    if (header->getTypeTableHash() != typedefSet->getHash()) fail("Can't read mbs. Wrong typedef info.");

    stringTableAddress = header->getStringTablePointer();
    const std::int32_t count = readInt(stringTableAddress);
    // The count is checked before the table is sized by it, so a damaged count cannot request more
    // slots than the file has entries. A table at 40 with 3 strings needs 40 + 4 + 12 = 56 bytes.
    if (stringTableAddress < 0 || count < 0 ||
        static_cast<std::int64_t>(stringTableAddress) + 4 + 4 * static_cast<std::int64_t>(count) >
            static_cast<std::int64_t>(data.size())) {
        fail("Can't read mbs. Bad string table at " + std::to_string(stringTableAddress) + ".");
    }
    stringTable.assign(static_cast<std::size_t>(count), StringSlot{});
    // Locating every string now makes a bad record fail the load instead of the first read that
    // meets it.
    if (initStringList) {
        for (std::int32_t i = 0; i < count; ++i) decodeString(i);
    }

    if (readStoredTypeInformation) {
        buildStoredTypeTable();
    } else {
        const auto& types = typedefSet->getTypes();
        // The table is indexed by typecode. Codes outside it are skipped, and an entry that no
        // type claims stays null.
        typeTable.assign(types.size(), nullptr);
        for (const auto& type : types) {
            const std::int32_t code = typedefSet->getTypecode(type);
            if (code >= 0 && static_cast<std::size_t>(code) < typeTable.size()) {
                typeTable[static_cast<std::size_t>(code)] = type;
            }
        }
    }
}

void MbsReader::buildStoredTypeTable() {
    const std::int32_t table = header->getTypeTablePointer();
    // A zero pointer means that the file carries no type table, which is an error only in this
    // mode.
    if (table == 0) fail("Can't read mbs. Missing required type information.");
    const std::int32_t count = readInt(table);
    if (table < 0 || count < 0 ||
        static_cast<std::int64_t>(table) + 4 + 4 * static_cast<std::int64_t>(count) >
            static_cast<std::int64_t>(data.size())) {
        fail("Can't read mbs. Bad type table at " + std::to_string(table) + ".");
    }
    MbsTypeInfo::initializeType();
    MbsFieldInfo::initializeType();
    // One view of each kind is moved from entry to entry. They borrow the reader without owning
    // it, which is enough because they go no further than this function.
    auto typeView = std::make_shared<MbsTypeInfo>(std::shared_ptr<MbsIO>(std::shared_ptr<MbsIO>(), this));
    auto fieldView = std::make_shared<MbsFieldInfo>(std::shared_ptr<MbsIO>(std::shared_ptr<MbsIO>(), this));
    const std::int32_t fieldSize = MbsFieldInfo::MBS_FIELD_INFO->getSize();

    // Stored primitives map to the compiled type objects and not to substitutes, so comparing
    // types by identity still works for them.
    const std::unordered_map<std::string, std::shared_ptr<core::MbsType>> primitives = {
        {"boolean", core::MbsTypes::BOOLEAN}, {"integer", core::MbsTypes::INTEGER}, {"float", core::MbsTypes::FLOAT},
        {"string", core::MbsTypes::STRING},   {"dynamic", core::MbsTypes::DYNAMIC}, {"list", core::MbsTypes::LIST}};

    std::vector<std::shared_ptr<core::MbsType>> types(static_cast<std::size_t>(count));
    // Every type's fields stand in a block of their own, so all of them together fit in the file: types that
    // share one large block would make the table grow with the square of the file's size.
    std::int64_t fieldBytes = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        typeView->setAddress(readInt(table + 4 + 4 * i));
        const std::string name = typeView->getName();
        const std::string parent = typeView->getParent();
        const std::int32_t size = typeView->getSize();
        const std::int32_t fieldsPointer = typeView->getFieldsPointer();
        std::vector<std::shared_ptr<core::MbsField>> fields;
        // A zero pointer means a type without fields; otherwise it leads to a count followed by
        // the field entries inline.
        if (fieldsPointer != 0) {
            const std::int32_t fieldCount = readInt(fieldsPointer);
            // In a 1000-byte file, two types sharing one 600-byte block add up to 1200 and are
            // refused, although each fits alone.
            fieldBytes += static_cast<std::int64_t>(fieldSize) * fieldCount;
            if (fieldsPointer < 0 || fieldCount < 0 ||
                static_cast<std::int64_t>(fieldsPointer) + 4 + static_cast<std::int64_t>(fieldSize) * fieldCount >
                    static_cast<std::int64_t>(data.size()) ||
                fieldBytes > static_cast<std::int64_t>(data.size())) {
                fail("Can't read mbs. Bad field list at " + std::to_string(fieldsPointer) + ".");
            }
            for (std::int32_t j = 0; j < fieldCount; ++j) {
                fieldView->setAddress(fieldsPointer + 4 + fieldSize * j);
                fields.push_back(std::make_shared<SubstituteField>(fieldView->getName(), fieldView->getType(),
                                                                   fieldView->getFieldAddress()));
            }
        }
        // For a primitive name the stored parent, size and fields are read and checked but then
        // dropped.
        auto primitive = primitives.find(name);
        if (primitive != primitives.end()) {
            types[static_cast<std::size_t>(i)] = primitive->second;
        } else {
            types[static_cast<std::size_t>(i)] = std::make_shared<SubstituteType>(name, parent, size, fields);
        }
        // When a name occurs twice the later entry wins in the map, while both keep their places
        // in the table by index.
        subTypeMap[name] = types[static_cast<std::size_t>(i)];
    }
    typeTable = std::move(types);
    // Names are resolved in a second pass because a type may refer to one that comes later in the
    // table. The table is already in place by then, so releaseStoredTypes can reach every type if
    // linking fails midway.
    for (const auto& type : typeTable) {
        if (auto substitute = std::dynamic_pointer_cast<SubstituteType>(type)) substitute->mapTypes(subTypeMap);
    }
}

// Stored types may name each other as parents and field types; cut those links so nothing is kept alive in a ring.
void MbsReader::releaseStoredTypes() {
    // Compiled types are shared beyond this reader; the cast lets only substitutes through to
    // release.
    const auto release = [](const std::shared_ptr<core::MbsType>& type) {
        if (auto substitute = std::dynamic_pointer_cast<SubstituteType>(type)) substitute->release();
    };
    for (const auto& type : typeTable) release(type);
    // After a load that failed partway, types may stand in the map alone, so both are walked. A
    // type found in both is released twice, and release() has to bear that.
    for (const auto& [name, type] : subTypeMap) release(type);
}

// Moves the fields of a compiled type to the offsets the file stores, matched by name: a field
// compiled at 8 and stored at 12 reads at 12 from then on. The field objects belong to the type
// itself, so the change reaches every user of that type, not this reader alone. Without stored
// type information the map is empty and nothing happens.
void MbsReader::reconfigureComposition(const std::shared_ptr<core::ComposedType>& type) {
    auto entry = subTypeMap.find(type->getName());
    if (entry == subTypeMap.end()) return;
    auto stored = std::dynamic_pointer_cast<core::ComposedType>(entry->second);
    if (!stored) return;
    std::unordered_map<std::string, std::shared_ptr<core::MbsField>> storedFields;
    for (const auto& field : stored->getFields()) storedFields[field->getName()] = field;
    // A compiled field the file does not describe keeps its compiled offset.
    for (const auto& field : type->getFields()) {
        auto match = storedFields.find(field->getName());
        if (match != storedFields.end()) field->address = match->second->getAddress();
    }
}

MbsDynamic MbsReader::getRoot() {
    // The root is an ordinary dynamic value in the header's last eight bytes. Passing self() lets
    // views made from it share ownership of the reader where there is an owner.
    return MbsDynamicHelper::readDynamic(self(), 16);
}

}  // namespace tindral::mbs::io
