/*
 * Turns a JSON tree into the bytes of an MBS file by walking it recursively and writing through
 * MbsWriter. It starts with one dynamic value at the root; from there dynamicAt, list and recordAt
 * reach each other through valueAt. A list, or a record inside a dynamic value, gets its own
 * block, allocated before its contents are written, and the parent stores that block's position.
 * Bad input throws, so a failed build returns no bytes.
 */
#include "tools/mbs/MbsBuilder.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "runtime/Error.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tools/mbs/MbsWriter.h"

namespace tindral::mbs::writer {

namespace {

using core::ComposedType;
using core::MbsType;
using core::MbsTypes;

[[noreturn]] void failBuild(const std::string& message) {
    throw rt::TextError{message};
}

class Builder {
public:
    explicit Builder(std::shared_ptr<MbsWriter> writer) : writer(std::move(writer)) {}

    // Writes the type code at position and the value 4 bytes on: at position 20, an integer 7 puts
    // its code at 20 and 7 at 24. For a list or record, the position of its block goes to 24
    // instead.
    void dynamicAt(std::int32_t position, const MbsJson& json) {
        Nest nest(*this);
        if (!json.is_object() || !json.contains("$dynamic") || !json.contains("value") || json.size() != 2) {
            failBuild("A dynamic value must be {\"$dynamic\": type, \"value\": value}: " + excerpt(json));
        }
        auto type = typeOf(json["$dynamic"]);
        const MbsJson& value = json["value"];
        if (type == MbsTypes::DYNAMIC) failBuild("A dynamic value can't be of type dynamic");
        writer->writeTypecode(position, type);
        if (type == MbsTypes::LIST) {
            // A null list is stored as position 0, while an empty one gets a block with count 0,
            // so the two stay distinct.
            writer->writeInt(position + 4, value.is_null() ? 0 : list(value));
        } else if (std::dynamic_pointer_cast<ComposedType>(type)) {
            const std::int32_t record = writer->allocate(type->getSize());
            recordAt(type, record, value);
            writer->writeInt(position + 4, record);
        } else {
            valueAt(type, position + 4, value);
        }
    }

private:
    // Counts the open calls of dynamicAt, list and recordAt to bound the recursion; the destructor
    // steps back on return or throw. A dynamic list of dynamic values uses three levels: outer
    // value, list, inner value. Level 200 passes and 201 throws.
    struct Nest {
        explicit Nest(Builder& b) : b(b) {
            if (++b.depth > MbsBuilder::maxDepth) failBuild("Values nested too deeply");
        }
        ~Nest() { --b.depth; }
        Builder& b;
    };

    static std::string excerpt(const MbsJson& json) {
        std::string text = json.dump();
        return text.size() > 80 ? text.substr(0, 77) + "..." : text;
    }

    std::shared_ptr<MbsType> typeOf(const MbsJson& name) {
        if (!name.is_string()) failBuild("A type name must be a string: " + excerpt(name));
        auto type = writer->typeNamed(name.get<std::string>());
        if (!type) failBuild("Unknown type " + name.get<std::string>());
        return type;
    }

    static std::int32_t intOf(const MbsJson& json) {
        if (!json.is_number_integer()) failBuild("An integer must be a whole number: " + excerpt(json));
        const auto v = json.get<std::int64_t>();
        // Tested on the unsigned value because one above the int64 range wraps in v:
        // 18446744073709551615 becomes -1 and would pass the range check below.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
            failBuild("Integer out of range: " + excerpt(json));
        }
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            failBuild("Integer out of range: " + excerpt(json));
        }
        return static_cast<std::int32_t>(v);
    }

    static double floatOf(const MbsJson& json) {
        // Whole numbers count too, so 5 becomes 5.0. JSON has no literals for the three special
        // values, hence the strings.
        if (json.is_number()) return json.get<double>();
        if (json == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (json == "Infinity") return std::numeric_limits<double>::infinity();
        if (json == "-Infinity") return -std::numeric_limits<double>::infinity();
        failBuild("A float must be a number, \"NaN\", \"Infinity\" or \"-Infinity\": " + excerpt(json));
    }

    // A value of the type stored inline at the position, as in a record field or a list element.
    void valueAt(const std::shared_ptr<MbsType>& type, std::int32_t position, const MbsJson& json) {
        // Types are compared by pointer, so typeOf has to return the same objects that MbsTypes
        // holds.
        if (type == MbsTypes::BOOLEAN) {
            if (!json.is_boolean()) failBuild("A boolean must be true or false: " + excerpt(json));
            writer->writeBool(position, json.get<bool>());
        } else if (type == MbsTypes::INTEGER) {
            writer->writeInt(position, intOf(json));
        } else if (type == MbsTypes::FLOAT) {
            writer->writeFloat(position, floatOf(json));
        } else if (type == MbsTypes::STRING) {
            if (!json.is_string()) failBuild("A string must be a JSON string: " + excerpt(json));
            writer->writeString(position, json.get<std::string>());
        } else if (type == MbsTypes::LIST) {
            writer->writeInt(position, json.is_null() ? 0 : list(json));
        } else if (type == MbsTypes::DYNAMIC) {
            dynamicAt(position, json);
        } else {
            recordAt(type, position, json);
        }
    }

    std::int32_t list(const MbsJson& json) {
        Nest nest(*this);
        if (!json.is_object() || !json.contains("$list") || !json.contains("items") || json.size() != 2 ||
            !json["items"].is_array()) {
            failBuild("A list must be {\"$list\": element type, \"items\": [...]}: " + excerpt(json));
        }
        auto type = typeOf(json["$list"]);
        const auto& items = json["items"];
        const auto count = static_cast<std::int64_t>(items.size());
        // Worked out in 64 bits so that a large count does not overflow before the check. The
        // count lies at 0, the element type code at 4 and the elements from 8: three elements of
        // size 4 take 8 + 12 = 20 bytes and start at 8, 12 and 16.
        const std::int64_t bytes = 8 + count * type->getSize();
        if (bytes > INT32_MAX) failBuild("List too long");
        const std::int32_t block = writer->allocate(static_cast<std::int32_t>(bytes));
        writer->writeInt(block, static_cast<std::int32_t>(count));
        writer->writeTypecode(block + 4, type);
        for (std::int64_t k = 0; k < count; ++k) {
            valueAt(type, block + 8 + static_cast<std::int32_t>(k) * type->getSize(),
                    items[static_cast<std::size_t>(k)]);
        }
        return block;
    }

    void recordAt(const std::shared_ptr<MbsType>& type, std::int32_t position, const MbsJson& json) {
        Nest nest(*this);
        auto composed = std::dynamic_pointer_cast<ComposedType>(type);
        if (!json.is_object() || !json.contains("$type")) {
            failBuild("A record must be {\"$type\": type, field: value, ...}: " + excerpt(json));
        }
        // The type must match exactly, and a derived type is refused too, because the space was
        // sized for the stored type.
        if (typeOf(json["$type"]) != type) {
            failBuild("A record of type " + json["$type"].get<std::string>() + " where " + type->getName() + " is stored");
        }
        std::vector<std::shared_ptr<core::MbsField>> fields;
        std::vector<const ComposedType*> chain;
        // Inserting at the front puts the topmost ancestor first, so inherited fields come before
        // a type's own.
        for (const ComposedType* t = composed.get(); t; t = t->getParent().get()) chain.insert(chain.begin(), t);
        for (const auto* t : chain) fields.insert(fields.end(), t->getFields().begin(), t->getFields().end());
        for (const auto& [key, value] : json.items()) {
            if (key == "$type") continue;
            bool known = false;
            for (const auto& field : fields) known = known || field->getName() == key;
            if (!known) failBuild("Unknown field " + key + " of " + type->getName());
        }
        // Goes by the type's fields, not the JSON keys, so key order does not affect the output.
        // Omitted fields other than strings and dynamic values are not written and keep what
        // allocate left there.
        for (const auto& field : fields) {
            const std::int32_t at = position + field->getAddress();
            auto value = json.find(field->getName());
            if (value != json.end()) {
                valueAt(field->getType(), at, *value);
            } else if (field->getType() == MbsTypes::STRING) {
                writer->writeString(at, "");
            } else if (field->getType() == MbsTypes::DYNAMIC) {
                // Gives an omitted dynamic value the list type and leaves its position unwritten,
                // the form of a null list.
                writer->writeTypecode(at, MbsTypes::LIST);
            }
        }
    }

    std::shared_ptr<MbsWriter> writer;
    int depth = 0;
};

}  // namespace

std::vector<std::uint8_t> MbsBuilder::build(const MbsJson& root) {
    auto writer = std::make_shared<MbsWriter>(::tindral::io::mbs::Typedefs::get());
    // The temporary Builder ends with this statement, but the shared writer lives on for finish,
    // which comes after all writes.
    Builder(writer).dynamicAt(MbsWriter::ROOT_POSITION, root);
    return writer->finish();
}

}  // namespace tindral::mbs::writer
