#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsTypedefSet.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsIO.h"

namespace tindral::mbs::writer {

// Builds an MBS file in memory with the reader's byte layout. It is an MbsIO that both writes and reads, so the
// engine's record views write through it with their setters and list creators, and read back what was written.
// The header takes the first 24 bytes; strings are interned and their table is written by finish.
// Make it with std::make_shared: views made over it keep it alive.
class MbsWriter : public io::MbsIO {
public:
    static constexpr std::int32_t ROOT_POSITION = 16;

    // A stored type description, as the stored-type mode of the reader expects it.
    struct StoredField {
        std::string name;
        std::string typeName;
        std::int32_t address = 0;
    };
    struct StoredType {
        std::string name;
        std::string parent;
        std::int32_t size = 0;
        std::vector<StoredField> fields;
    };

    explicit MbsWriter(std::shared_ptr<core::MbsTypedefSet> typedefSet);

    bool readBool(std::int32_t position) override;
    double readFloat(std::int32_t position) override;
    std::int32_t readInt(std::int32_t position) override;
    std::string readString(std::int32_t position) override;
    void writeInt(std::int32_t position, std::int32_t value) override;
    void writeBool(std::int32_t position, bool value) override;
    void writeFloat(std::int32_t position, double value) override;
    void writeString(std::int32_t position, const std::string& value) override;
    bool isReader() override { return true; }
    bool isWriter() override { return true; }
    std::int32_t allocate(std::int32_t size) override;
    void writeTypecode(std::int32_t position, const std::shared_ptr<core::MbsType>& type) override;
    std::shared_ptr<core::MbsType> readTypecode(std::int32_t position) override;
    std::int64_t byteLength() override { return static_cast<std::int64_t>(bytes.size()); }

    const std::shared_ptr<core::MbsTypedefSet>& getTypedefSet() const { return typedefSet; }
    // The type of that name in the schema, or null.
    std::shared_ptr<core::MbsType> typeNamed(const std::string& name) const;
    std::int32_t intern(const std::string& text);

    // A new record of view class V, the view standing on it.
    template <class V>
    std::shared_ptr<V> newRecord() {
        auto view = std::make_shared<V>(self());
        view->allocateNew();
        return view;
    }
    // A new record of any record type, through the type's own view class.
    std::shared_ptr<io::MbsObject> newRecord(const std::shared_ptr<core::MbsType>& type);

    void setRoot(const io::MbsDynamic& value);

    // Writes the table and returns its position; finish points the header at it.
    std::int32_t writeTypeTable(const std::vector<StoredType>& types);

    // Appends the string table, fills in the header and returns the file's bytes. The writer is done after it.
    std::vector<std::uint8_t> finish();

private:
    std::shared_ptr<io::MbsIO> self();
    void check(std::int32_t position, std::int32_t bytes) const;
    void put(std::int32_t position, std::int32_t value);

    std::shared_ptr<core::MbsTypedefSet> typedefSet;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> strings;
    std::unordered_map<std::string, std::int32_t> stringIndex;
    std::unordered_map<std::string, std::shared_ptr<core::MbsType>> typesByName;
    std::int32_t typeTablePointer = 0;
    bool finished = false;
};

}  // namespace tindral::mbs::writer
