// Opens any bytes with the game schema, in every reader mode, and walks the root value: every list element and
// every record field, to a bounded depth. Text errors are the expected outcome of damage; anything else (a crash,
// a sanitizer report, a cursor reading past its list) is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Error.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using tindral::mbs::core::MbsField;

class Walker : public MbsFieldVisitor {
public:
    void walk(const MbsDynamic& value, int depth) {
        if (!spend()) return;
        const auto* object = std::get_if<std::shared_ptr<MbsObject>>(&value);
        if (!object || !*object) return;
        if (auto* list = dynamic_cast<MbsListBase*>(object->get())) {
            walkList(*list, depth);
        } else {
            walkRecord(**object, depth);
        }
    }

    void visitBool(MbsObject&, const MbsField&, bool) override {}
    void visitInt(MbsObject&, const MbsField&, std::int32_t) override {}
    void visitFloat(MbsObject&, const MbsField&, double) override {}
    void visitString(MbsObject&, const MbsField&, const std::string&) override {}
    void visitDynamic(MbsObject&, const MbsField&, const MbsDynamic& value) override { walk(value, depth + 1); }
    void visitList(MbsObject&, const MbsField&, MbsListBase& list) override { walkList(list, depth + 1); }
    void visitRecord(MbsObject&, const MbsField&, MbsObject& record) override { walkRecord(record, depth + 1); }

private:
    static constexpr int MAX_DEPTH = 24;

    bool spend() { return --budget >= 0; }

    void walkRecord(MbsObject& record, int at) {
        if (at > MAX_DEPTH || !spend()) return;
        record.getMbsType();
        const int outer = depth;
        depth = at;
        try {
            record.visitFields(*this);
        } catch (const rt::TextError&) {
        }
        depth = outer;
    }

    void walkList(MbsListBase& list, int at) {
        if (at > MAX_DEPTH) return;
        const std::int32_t n = list.length();
        for (std::int32_t k = 0; k < n && spend(); ++k) {
            try {
                if (auto* ints = dynamic_cast<MbsIntList*>(&list)) {
                    ints->readInt();
                } else if (auto* floats = dynamic_cast<MbsFloatList*>(&list)) {
                    floats->readFloat();
                } else if (auto* bools = dynamic_cast<MbsBoolList*>(&list)) {
                    bools->readBool();
                } else if (auto* strings = dynamic_cast<MbsStringList*>(&list)) {
                    strings->readString();
                } else if (auto* dynamics = dynamic_cast<MbsDynamicList*>(&list)) {
                    walk((k & 1) ? dynamics->readObjectUsingPool(pool) : dynamics->readObject(), at + 1);
                } else if (auto* records = dynamic_cast<MbsList*>(&list)) {
                    // The element view's cursors move while it is walked; take its place first.
                    const auto& element = records->getNextObject();
                    walkRecord(*element, at + 1);
                } else {
                    return;
                }
            } catch (const rt::TextError&) {
                return;  // damage inside one element ends this list's walk
            }
        }
        if (list.position() == n) {
            // Reading one more must be refused, never read the bytes after the block.
            bool refused = false;
            try {
                if (auto* ints = dynamic_cast<MbsIntList*>(&list))
                    ints->readInt();
                else if (auto* records = dynamic_cast<MbsList*>(&list))
                    records->getNextObject();
                else
                    refused = true;
            } catch (const rt::TextError&) {
                refused = true;
            }
            if (!refused) __builtin_trap();
        }
    }

    std::int64_t budget = 20000;
    int depth = 0;
    MbsObjectPool pool;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto typedefs = tindral::io::mbs::Typedefs::get();
    const std::vector<std::uint8_t> bytes(data, data + size);
    struct Mode {
        bool storedTypes, eagerStrings;
    };
    for (const Mode mode : {Mode{false, true}, Mode{false, false}, Mode{true, true}}) {
        auto reader = std::make_shared<MbsReader>(typedefs, mode.storedTypes, mode.eagerStrings);
        reader->canRead(&bytes);
        try {
            reader->readData(bytes);
            Walker().walk(reader->getRoot(), 0);
        } catch (const rt::TextError&) {
        }
    }
    return 0;
}
