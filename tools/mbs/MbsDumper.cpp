/*
 * Turns the bytes of an MBS file into one JSON tree by walking down from the root value. Dynamic
 * values and list items are converted directly, while a record's fields arrive through visitor
 * callbacks that store into the JSON object of the record being visited. Nesting depth, value
 * count and text size are tracked across the whole walk and the two budgets are never refilled, so
 * one Dumper serves one dump.
 */
#include "tools/mbs/MbsDumper.h"

#include <cmath>
#include <memory>
#include <string>

#include "runtime/Error.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsFieldVisitor.h"
#include "tindral/mbs/io/MbsListBase.h"
#include "tindral/mbs/io/MbsReader.h"

namespace tindral::mbs::writer {

namespace {

using core::MbsTypes;
using io::MbsDynamic;
using io::MbsDynamicHelper;
using io::MbsIO;
using io::MbsListBase;
using io::MbsObject;

[[noreturn]] void failDump(const std::string& message) {
    throw rt::TextError{message};
}

// JSON has no literal for NaN or the infinities, so they become strings; other values are narrowed
// to the single that MbsJson stores.
MbsJson floatJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<float>(value);
}

class Dumper : public io::MbsFieldVisitor {
public:
    // The budgets grow with the file: 100 bytes allow 16 * 100 + 4096 = 5696 values and 25600
    // bytes of text on top of 16 MiB.
    Dumper(std::shared_ptr<MbsIO> data, std::int64_t fileSize)
        : data(std::move(data)), valuesLeft(16 * fileSize + 4096), textLeft(256 * fileSize + (16 << 20)) {}

    // Reads the slot twice, once for the value and once for its typecode, because the decoded
    // value alone doesn't give the type name. It opens no Nest itself; the list loop does that for
    // its items.
    MbsJson dynamicAt(std::int32_t position) {
        auto value = MbsDynamicHelper::readDynamic(data, position);
        MbsJson json = MbsJson::object();
        json["$dynamic"] = data->readTypecode(position)->getName();
        json["value"] = value_(value);
        return json;
    }

    void visitBool(MbsObject&, const core::MbsField& field, bool value) override { put(field, value); }
    void visitInt(MbsObject&, const core::MbsField& field, std::int32_t value) override { put(field, value); }
    void visitFloat(MbsObject&, const core::MbsField& field, double value) override { put(field, floatJson(value)); }
    void visitString(MbsObject&, const core::MbsField& field, const std::string& value) override {
        put(field, text(value));
    }
    void visitDynamic(MbsObject& owner, const core::MbsField& field, const MbsDynamic& value) override {
        // The value comes already decoded, but its type name has to be read from the slot: a
        // record at 100 with the field at offset 8 has its typecode at 108.
        const std::int32_t position = owner.getAddress() + field.getAddress();
        MbsJson json = MbsJson::object();
        json["$dynamic"] = data->readTypecode(position)->getName();
        Nest nest(*this);
        json["value"] = value_(value);
        put(field, std::move(json));
    }
    void visitList(MbsObject&, const core::MbsField& field, MbsListBase& list) override {
        Nest nest(*this);
        put(field, list.getAddress() == 0 ? MbsJson() : this->list(list));
    }
    void visitRecord(MbsObject&, const core::MbsField& field, MbsObject& record) override {
        Nest nest(*this);
        // The nested record is finished before put runs, and by then record has pointed fields
        // back at the owner's object.
        put(field, this->record(record));
    }

private:
    // Holds one nesting level for the lifetime of a scope, so early returns and exceptions give it
    // back. Level 200 is accepted and level 201 throws.
    struct Nest {
        explicit Nest(Dumper& d) : d(d) {
            if (++d.depth > MbsDumper::maxDepth) failDump("Can't read mbs. Values nested too deeply.");
        }
        ~Nest() { --d.depth; }
        Dumper& d;
    };

    // The depth limit stops endless recursion, but blocks referenced from many places could still
    // multiply the output. This budget bounds the total work.
    void count() {
        if (--valuesLeft < 0) failDump("Can't read mbs. More values than the file can hold: shared or circular data.");
    }

    // Charges the string's length each time it is output, so one stored string referenced by many
    // slots is paid for at each use.
    MbsJson text(const std::string& value) {
        textLeft -= static_cast<std::int64_t>(value.size());
        if (textLeft < 0) failDump("Can't read mbs. More text than the file can hold: shared strings.");
        return value;
    }

    // Needs fields to be set, so it may only run while record is visiting a view. A repeated field
    // name would overwrite the earlier entry.
    void put(const core::MbsField& field, MbsJson json) {
        count();
        (*fields)[field.getName()] = std::move(json);
    }

    MbsJson value_(const MbsDynamic& value) {
        count();
        switch (value.index()) {
            case 0:
                return nullptr;
            case 1:
                return std::get<bool>(value);
            case 2:
                return std::get<std::int32_t>(value);
            case 3:
                return floatJson(std::get<double>(value));
            case 4:
                return text(std::get<std::string>(value));
            default: {
                const auto& object = std::get<std::shared_ptr<MbsObject>>(value);
                // A list cursor is an MbsObject too, so it has to be tried before the value is
                // treated as a record.
                if (auto* cursor = dynamic_cast<MbsListBase*>(object.get())) return list(*cursor);
                return record(*object);
            }
        }
    }

    // Redirects the visitor callbacks into a new object for the duration of one visit. The
    // previous target is saved because a field may itself hold a record, which comes back through
    // here.
    MbsJson record(MbsObject& view) {
        MbsJson json = MbsJson::object();
        json["$type"] = view.getMbsType()->getName();
        MbsJson* outer = fields;
        fields = &json;
        try {
            view.visitFields(*this);
        } catch (...) {
            // The object is a local of this call, so fields must not keep pointing at it when the
            // exception leaves.
            fields = outer;
            throw;
        }
        fields = outer;
        return json;
    }

    // The items by the element type stored in the block.
    MbsJson list(MbsListBase& cursor) {
        MbsJson json = MbsJson::object();
        const auto& type = cursor.type;
        json["$list"] = type->getName();
        MbsJson items = MbsJson::array();
        std::shared_ptr<MbsObject> element;
        const std::int32_t first = cursor.elementAddress;
        for (std::int32_t k = 0; k < cursor.length(); ++k) {
            count();
            // Items lie back to back: with the first at 204 and a size of 4, item 2 is at 212.
            const std::int32_t at = first + k * cursor.elementSize;
            if (type == MbsTypes::BOOLEAN) {
                items.push_back(data->readBool(at));
            } else if (type == MbsTypes::INTEGER) {
                items.push_back(data->readInt(at));
            } else if (type == MbsTypes::FLOAT) {
                items.push_back(floatJson(data->readFloat(at)));
            } else if (type == MbsTypes::STRING) {
                items.push_back(text(data->readString(at)));
            } else if (type == MbsTypes::LIST) {
                // An item that is itself a list holds the address of its block, with 0 for null.
                const std::int32_t block = data->readInt(at);
                if (block == 0) {
                    items.push_back(nullptr);
                    continue;
                }
                MbsListBase inner(data, nullptr);
                // The cursor has to stand on the block before list runs, since list takes the
                // element type, first address and length from it.
                inner.setAddress(block);
                Nest nest(*this);
                items.push_back(list(inner));
            } else if (type == MbsTypes::DYNAMIC) {
                Nest nest(*this);
                items.push_back(dynamicAt(at));
            } else {
                // One view is created at the first record item and moved along the block. This
                // works because record copies the fields into JSON before the next move.
                if (!element) element = type->createInstance(data);
                element->setAddress(at);
                Nest nest(*this);
                items.push_back(record(*element));
            }
        }
        json["items"] = std::move(items);
        return json;
    }

    std::shared_ptr<MbsIO> data;
    std::int64_t valuesLeft;
    std::int64_t textLeft;
    int depth = 0;
    // The object that put stores into; null while no record is being visited.
    MbsJson* fields = nullptr;
};

}  // namespace

MbsJson MbsDumper::dump(std::vector<std::uint8_t> bytes) {
    // The size must be taken before the bytes are moved into the reader, as the budgets depend on
    // it.
    const auto size = static_cast<std::int64_t>(bytes.size());
    auto reader = std::make_shared<io::MbsReader>(::tindral::io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(bytes));
    Dumper dumper(reader, size);
    // The root value follows the four header integers at 0, 4, 8 and 12, the same place as
    // MbsWriter::ROOT_POSITION.
    return dumper.dynamicAt(16);
}

}  // namespace tindral::mbs::writer
