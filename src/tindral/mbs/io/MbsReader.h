#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsTypedefSet.h"
#include "tindral/mbs/core/header/MbsHeader.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsIO.h"

namespace tindral::mbs::io {

// The read-only reader of one MBS file held whole in memory. Every read is checked against the buffer: bytes
// outside it read as 0, and a string index, typecode or string record that the file cannot back is a text error.
// Make it with std::make_shared: the views it hands out keep it alive.
class MbsReader : public MbsIO {
public:
    RT_CLASS()

    MbsReader(std::shared_ptr<core::MbsTypedefSet> typedefSet, bool readStoredTypeInformation, bool initStringList);
    ~MbsReader() override;

    MbsReader(const MbsReader&) = delete;
    MbsReader& operator=(const MbsReader&) = delete;

    // Null when a file with these bytes can be read, else why not. Leaves the reader without data.
    std::optional<std::string> canRead(const std::vector<std::uint8_t>* bytes);
    std::optional<std::string> canReadFile(const std::string& path);
    void readData(std::vector<std::uint8_t> bytes);
    void reconfigureComposition(const std::shared_ptr<core::ComposedType>& type);
    MbsDynamic getRoot();
    const std::vector<std::shared_ptr<core::MbsType>>& getTypeTable() const { return typeTable; }

    bool readBool(std::int32_t position) override {
        return static_cast<std::uint32_t>(position) < data.size() && data[static_cast<std::uint32_t>(position)] != 0;
    }
    double readFloat(std::int32_t position) override;
    std::int32_t readInt(std::int32_t position) override {
        const auto p = static_cast<std::uint32_t>(position);
        if (static_cast<std::uint64_t>(p) + 4 <= data.size()) {
            const std::uint8_t* b = data.data() + p;
            return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                             (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
        }
        return readIntNearEnd(position);
    }
    std::string readString(std::int32_t position) override;
    void writeInt(std::int32_t position, std::int32_t value) override;
    void writeBool(std::int32_t position, bool value) override;
    void writeFloat(std::int32_t position, double value) override;
    void writeString(std::int32_t position, const std::string& value) override;
    bool isReader() override { return true; }
    bool isWriter() override { return false; }
    std::int32_t allocate(std::int32_t size) override;
    void writeTypecode(std::int32_t position, const std::shared_ptr<core::MbsType>& type) override;
    std::shared_ptr<core::MbsType> readTypecode(std::int32_t position) override {
        const std::int32_t code = readInt(position);
        if (code < 0 || static_cast<std::size_t>(code) >= typeTable.size()) return nullptr;
        return typeTable[static_cast<std::size_t>(code)];
    }
    std::int64_t byteLength() override { return static_cast<std::int64_t>(data.size()); }

    std::vector<std::uint8_t> data;
    // Position of string i in slot i, known once the string was first asked for (or at once with initStringList).
    struct StringSlot {
        std::int32_t position = 0;
        std::int32_t length = -1;  // -1: not decoded yet
        enum : std::uint8_t { Unchecked, Valid, Invalid } utf8 = Unchecked;
    };
    std::vector<StringSlot> stringTable;
    std::vector<std::shared_ptr<core::MbsType>> typeTable;
    std::int32_t rootAddress = 0;
    std::unordered_map<std::string, std::shared_ptr<core::MbsType>> subTypeMap;
    bool initStringList;
    std::int32_t stringTableAddress = 0;
    bool readStoredTypeInformation;
    std::shared_ptr<core::MbsTypedefSet> typedefSet;
    // Reads through this reader without owning it, so the reader and its header do not keep each other alive.
    std::shared_ptr<core::header::MbsHeader> header;

private:
    std::shared_ptr<MbsIO> self();
    std::int32_t readIntNearEnd(std::int32_t position) const;
    void decodeString(std::int32_t index);
    void buildStoredTypeTable();
    void releaseStoredTypes();
};

}  // namespace tindral::mbs::io
