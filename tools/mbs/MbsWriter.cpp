/*
 * Builds an MBS file in a growing byte buffer where an address is simply an offset from the start.
 * Blocks are appended zeroed and then filled in, and integers are stored with the high byte first.
 * String slots hold indexes into an interned list that stays outside the buffer until the end. The
 * root and an optional type table have to be written before finish, which appends the strings,
 * completes the header and locks the writer.
 */
#include "tools/mbs/MbsWriter.h"

#include <cstring>

#include "runtime/Error.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/header/MbsFieldInfo.h"
#include "tindral/mbs/core/header/MbsTypeInfo.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"

namespace tindral::mbs::writer {

namespace {

// Four integers take bytes 0 to 15 and the root value starts at 16. As the first block lands at 24
// or later, address 0 is free to mean null.
constexpr std::int32_t HEADER_SIZE = 24;

[[noreturn]] void fail(const std::string& message) {
    throw rt::TextError{message};
}

}  // namespace

MbsWriter::MbsWriter(std::shared_ptr<core::MbsTypedefSet> typedefSet)
    : typedefSet(std::move(typedefSet)), bytes(HEADER_SIZE, 0) {
    // The parameter of the same name has been moved from, so the member must be used. If two types
    // share a name, the first one is kept.
    for (const auto& type : this->typedefSet->getTypes()) typesByName.emplace(type->getName(), type);
}

// Works only once a shared_ptr owns the writer, so it can't be called from the constructor.
std::shared_ptr<io::MbsIO> MbsWriter::self() {
    return std::static_pointer_cast<io::MbsIO>(shared_from_this());
}

std::shared_ptr<core::MbsType> MbsWriter::typeNamed(const std::string& name) const {
    auto it = typesByName.find(name);
    return it == typesByName.end() ? nullptr : it->second;
}

// The sum is taken in 64 bits so that a position near the top of the range can't wrap around. In a
// 24-byte buffer, 4 bytes at 20 pass and 4 bytes at 21 fail.
void MbsWriter::check(std::int32_t position, std::int32_t count) const {
    if (finished) fail("Can't write on a finished MBS writer");
    if (position < 0 || static_cast<std::int64_t>(position) + count > static_cast<std::int64_t>(bytes.size())) {
        fail("Can't write outside the allocated data at " + std::to_string(position));
    }
}

// Stores the high byte first, so 258 becomes 0, 0, 1, 2. There is no bounds check here; callers
// check or allocate the place beforehand.
void MbsWriter::put(std::int32_t position, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    auto* b = bytes.data() + position;
    b[0] = static_cast<std::uint8_t>(v >> 24);
    b[1] = static_cast<std::uint8_t>(v >> 16);
    b[2] = static_cast<std::uint8_t>(v >> 8);
    b[3] = static_cast<std::uint8_t>(v);
}

bool MbsWriter::readBool(std::int32_t position) {
    // A negative position turns into a huge unsigned one and fails the size test, so anything
    // outside the buffer reads as false.
    return static_cast<std::uint32_t>(position) < bytes.size() && bytes[static_cast<std::uint32_t>(position)] != 0;
}

// Bytes beyond the end count as zero instead of failing: if only 1, 2 remain at the position, the
// result is 0x01020000.
std::int32_t MbsWriter::readInt(std::int32_t position) {
    std::uint32_t value = 0;
    for (std::int64_t k = 0; k < 4; ++k) {
        const std::int64_t at = static_cast<std::int64_t>(static_cast<std::uint32_t>(position)) + k;
        value =
            (value << 8) | (at < static_cast<std::int64_t>(bytes.size()) ? bytes[static_cast<std::size_t>(at)] : 0u);
    }
    return static_cast<std::int32_t>(value);
}

double MbsWriter::readFloat(std::int32_t position) {
    const auto bits = static_cast<std::uint32_t>(readInt(position));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The slot holds an index into the interned strings, not an address. A slot still zero yields the
// first interned string, or fails if there is none.
std::string MbsWriter::readString(std::int32_t position) {
    const std::int32_t index = readInt(position);
    if (index < 0 || static_cast<std::size_t>(index) >= strings.size()) {
        fail("Can't read mbs. Bad string index " + std::to_string(index) + " at " + std::to_string(position) + ".");
    }
    return strings[static_cast<std::size_t>(index)];
}

std::shared_ptr<core::MbsType> MbsWriter::readTypecode(std::int32_t position) {
    return typedefSet->getType(readInt(position));
}

void MbsWriter::writeInt(std::int32_t position, std::int32_t value) {
    check(position, 4);
    put(position, value);
}

void MbsWriter::writeBool(std::int32_t position, bool value) {
    check(position, 1);
    bytes[static_cast<std::size_t>(position)] = value ? 1 : 0;
}

void MbsWriter::writeFloat(std::int32_t position, double value) {
    // Only single precision is stored, so a double may read back rounded. The bit pattern goes out
    // as an integer: 1.0 is 0x3F800000.
    const auto single = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    writeInt(position, static_cast<std::int32_t>(bits));
}

void MbsWriter::writeString(std::int32_t position, const std::string& value) {
    // Checked before interning, so a refused write adds no string to the table.
    check(position, 4);
    put(position, intern(value));
}

// The next free index is offered to the map, which takes it only for new text: "a", "b", "a" give
// 0, 1, 0. The map and the vector must grow together, or the indexes would name the wrong strings.
std::int32_t MbsWriter::intern(const std::string& text) {
    auto [it, added] = stringIndex.emplace(text, static_cast<std::int32_t>(strings.size()));
    if (added) strings.push_back(text);
    return it->second;
}

// Appends zeroed bytes and returns their address, keeping the total within what a signed 32-bit
// address can reach. Growing may move the buffer, so raw pointers into it don't survive this call,
// while addresses do.
std::int32_t MbsWriter::allocate(std::int32_t size) {
    if (finished) fail("Can't write on a finished MBS writer");
    if (size < 0 || static_cast<std::int64_t>(bytes.size()) + size > INT32_MAX) {
        fail("Can't allocate " + std::to_string(size) + " bytes");
    }
    const auto at = static_cast<std::int32_t>(bytes.size());
    bytes.resize(bytes.size() + static_cast<std::size_t>(size), 0);
    return at;
}

void MbsWriter::writeTypecode(std::int32_t position, const std::shared_ptr<core::MbsType>& type) {
    const std::int32_t code = typedefSet->getTypecode(type);
    if (code < 0) fail("Can't write a type outside the schema: " + (type ? type->getName() : std::string("null")));
    writeInt(position, code);
}

std::shared_ptr<io::MbsObject> MbsWriter::newRecord(const std::shared_ptr<core::MbsType>& type) {
    auto view = type->createInstance(self());
    view->allocateNew();
    return view;
}

void MbsWriter::setRoot(const io::MbsDynamic& value) {
    io::MbsDynamicHelper::writeDynamic(self(), ROOT_POSITION, value);
}

// The table is a count followed by one address per type, so three types take 16 bytes. Names are
// interned on the way, which is why it has to run before finish.
std::int32_t MbsWriter::writeTypeTable(const std::vector<StoredType>& types) {
    using core::header::MbsFieldInfo;
    using core::header::MbsTypeInfo;
    MbsTypeInfo::initializeType();
    MbsFieldInfo::initializeType();
    const std::int32_t table = allocate(4 + 4 * static_cast<std::int32_t>(types.size()));
    writeInt(table, static_cast<std::int32_t>(types.size()));
    auto info = std::make_shared<MbsTypeInfo>(self());
    auto field = std::make_shared<MbsFieldInfo>(self());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& type = types[i];
        // The same view is moved to a new record for each type, and its address goes into the slot
        // reserved above.
        info->allocateNew();
        writeInt(table + 4 + 4 * static_cast<std::int32_t>(i), info->getAddress());
        info->setName(type.name);
        info->setParent(type.parent);
        info->setSize(type.size);
        // A type without fields gets no block, and its fields pointer is not set.
        if (type.fields.empty()) continue;
        const std::int32_t fieldSize = MbsFieldInfo::MBS_FIELD_INFO->getSize();
        // Fields, unlike types, lie inline after their count, so field j starts at block + 4 + j *
        // fieldSize.
        const std::int32_t block = allocate(4 + fieldSize * static_cast<std::int32_t>(type.fields.size()));
        writeInt(block, static_cast<std::int32_t>(type.fields.size()));
        info->setFieldsPointer(block);
        for (std::size_t j = 0; j < type.fields.size(); ++j) {
            field->setAddress(block + 4 + fieldSize * static_cast<std::int32_t>(j));
            field->setName(type.fields[j].name);
            field->setType(type.fields[j].typeName);
            field->setFieldAddress(type.fields[j].address);
        }
    }
    // Stays 0 in the header if no table is written; a later call replaces the earlier table.
    typeTablePointer = table;
    return table;
}

// Appends each string as a length and its bytes, then a table of their addresses in index order,
// which is what makes the indexes in the slots resolve. A second call fails in allocate.
std::vector<std::uint8_t> MbsWriter::finish() {
    std::vector<std::int32_t> records;
    records.reserve(strings.size());
    for (const auto& text : strings) {
        // There is no terminator or padding, so "abc" takes 7 bytes and the next record may start
        // at an odd address.
        const std::int32_t record = allocate(4 + static_cast<std::int32_t>(text.size()));
        put(record, static_cast<std::int32_t>(text.size()));
        std::memcpy(bytes.data() + record + 4, text.data(), text.size());
        records.push_back(record);
    }
    const std::int32_t table = allocate(4 + 4 * static_cast<std::int32_t>(records.size()));
    put(table, static_cast<std::int32_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) put(table + 4 + 4 * static_cast<std::int32_t>(i), records[i]);
    // The header comes last because the table addresses are known only now.
    put(0, 1);
    put(4, typedefSet->getHash());
    put(8, typeTablePointer);
    put(12, table);
    // From here writes and allocations throw, while reads still work because the caller receives a
    // copy of the bytes.
    finished = true;
    return bytes;
}

}  // namespace tindral::mbs::writer
