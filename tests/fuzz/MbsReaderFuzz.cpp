// Opens any bytes with the game schema, in every reader mode, and walks the root value: every list element and
// every record field, to a bounded depth and for a bounded number of steps and errors. Text errors are the
// expected outcome of damage; anything else (a crash, a sanitizer report, a cursor reading past its list) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>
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
        if (!spend(1)) return;
        if (const auto* text = std::get_if<std::string>(&value)) {
            spendOnText(*text);
            return;
        }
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
    void visitString(MbsObject&, const MbsField&, const std::string& text) override { spendOnText(text); }
    void visitDynamic(MbsObject&, const MbsField&, const MbsDynamic& value) override { walk(value, depth + 1); }
    void visitList(MbsObject&, const MbsField&, MbsListBase& list) override { walkList(list, depth + 1); }
    void visitRecord(MbsObject&, const MbsField&, MbsObject& record) override { walkRecord(record, depth + 1); }

private:
    static constexpr int MAX_DEPTH = 24;
    // What one input may make the walk do. A damaged file fails the same way in element after element, and each
    // failure is a thrown error, the dearest step of all; a long text is copied at every read. Past these caps
    // more of the same finds nothing new, so they bound an input's cost without narrowing what is reached.
    static constexpr std::int64_t BUDGET = 4000;
    static constexpr int MAX_ERRORS = 24;
    static constexpr std::size_t TEXT_BYTES_A_STEP = 256;

    enum class ListKind { Ints, Floats, Bools, Strings, Dynamics, Records, Other };

    bool spend(std::int64_t steps) {
        budget -= steps;
        return budget >= 0 && errors < MAX_ERRORS;
    }
    void spendOnText(const std::string& text) { spend(static_cast<std::int64_t>(text.size() / TEXT_BYTES_A_STEP)); }
    void failed() { ++errors; }

    // Once a list, not once an element: a cast that misses compares type names, which the fuzzer's comparison
    // hooks make costly.
    static ListKind kindOf(MbsListBase& list) {
        if (dynamic_cast<MbsIntList*>(&list)) return ListKind::Ints;
        if (dynamic_cast<MbsFloatList*>(&list)) return ListKind::Floats;
        if (dynamic_cast<MbsBoolList*>(&list)) return ListKind::Bools;
        if (dynamic_cast<MbsStringList*>(&list)) return ListKind::Strings;
        if (dynamic_cast<MbsDynamicList*>(&list)) return ListKind::Dynamics;
        if (dynamic_cast<MbsList*>(&list)) return ListKind::Records;
        return ListKind::Other;
    }

    void walkRecord(MbsObject& record, int at) {
        if (at > MAX_DEPTH || !spend(1)) return;
        record.getMbsType();
        const int outer = depth;
        depth = at;
        try {
            record.visitFields(*this);
        } catch (const rt::TextError&) {
            failed();
        }
        depth = outer;
    }

    void walkList(MbsListBase& list, int at) {
        if (at > MAX_DEPTH) return;
        const ListKind kind = kindOf(list);
        if (kind == ListKind::Other) return;
        const std::int32_t n = list.length();
        for (std::int32_t k = 0; k < n && spend(1); ++k) {
            try {
                switch (kind) {
                    case ListKind::Ints:
                        static_cast<MbsIntList&>(list).readInt();
                        break;
                    case ListKind::Floats:
                        static_cast<MbsFloatList&>(list).readFloat();
                        break;
                    case ListKind::Bools:
                        static_cast<MbsBoolList&>(list).readBool();
                        break;
                    case ListKind::Strings:
                        spendOnText(static_cast<MbsStringList&>(list).readString());
                        break;
                    case ListKind::Dynamics: {
                        auto& dynamics = static_cast<MbsDynamicList&>(list);
                        walk((k & 1) ? dynamics.readObjectUsingPool(pool) : dynamics.readObject(), at + 1);
                        break;
                    }
                    case ListKind::Records: {
                        // The element view's cursors move while it is walked; take its place first.
                        const auto& element = static_cast<MbsList&>(list).getNextObject();
                        walkRecord(*element, at + 1);
                        break;
                    }
                    case ListKind::Other:
                        return;
                }
            } catch (const rt::TextError&) {
                failed();
                return;  // damage inside one element ends this list's walk
            }
        }
        if (list.position() == n) {
            // Reading one more must be refused, never read the bytes after the block.
            bool refused = false;
            try {
                if (kind == ListKind::Ints)
                    static_cast<MbsIntList&>(list).readInt();
                else if (kind == ListKind::Records)
                    static_cast<MbsList&>(list).getNextObject();
                else
                    refused = true;
            } catch (const rt::TextError&) {
                refused = true;
            }
            if (!refused) __builtin_trap();
        }
    }

    std::int64_t budget = BUDGET;
    int errors = 0;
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
    // The compiled types with strings decoded at once or on demand, chosen by the input's length, so that each
    // input is walked once that way and the fuzzer reaches both by adding or removing a byte; then the stored
    // types, in which a file without a type table is refused at once.
    const bool eager = size % 2 == 1;
    for (const Mode mode : {Mode{false, eager}, Mode{true, eager}}) {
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
