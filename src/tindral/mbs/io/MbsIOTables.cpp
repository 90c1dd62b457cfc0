// By-name access to the reader side of the format: the data interface, the reader, the base view, the list
// cursors and the dynamic-value helper, each class's members in declaration order. A cursor or view is made by
// name over data, never without; dynamic values go by name as the runtime's own.
#include <memory>
#include <string>
#include <vector>

#include "runtime/ClassBuilder.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsTypedefSet.h"
#include "tindral/mbs/core/header/MbsHeader.h"
#include "tindral/mbs/io/MbsBoolList.h"
#include "tindral/mbs/io/MbsByName.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsFloatList.h"
#include "tindral/mbs/io/MbsIO.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/mbs/io/MbsListBase.h"
#include "tindral/mbs/io/MbsObject.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tindral/mbs/io/MbsStringList.h"

namespace {

using tindral::mbs::io::MbsIO;
namespace byname = tindral::mbs::io::byname;

// A missing trailing argument reads as a null value, so a factory called with too few arguments
// meets its own null checks instead of indexing beyond the span.
rt::Dynamic argAt(std::span<const rt::Dynamic> a, std::size_t i) {
    return i < a.size() ? a[i] : rt::Dynamic();
}

// A cursor of one element kind, made by name over the data its first argument gives.
template <class Cursor>
std::shared_ptr<rt::Object> makeCursor(std::span<const rt::Dynamic> a) {
    // The constructors store this pointer without looking at it and setAddress dereferences it
    // later, so it goes through byname::data before the cursor is built.
    auto data = argAt(a, 0).as<MbsIO>();
    byname::data(data);
    return std::make_shared<Cursor>(data);
}

// An absent message becomes null, so by name a null result means that the check found nothing to
// report.
rt::Dynamic optionalText(const std::optional<std::string>& text) {
    return text ? rt::Dynamic(*text) : rt::Dynamic();
}

}  // namespace

// The interface is abstract, so it gets no factory: it is listed for its methods and as the parent
// of the reader.
RT_CLASS_BEGIN(tindral::mbs::io::MbsIO)
    RT_METHOD(readBool);
    RT_METHOD(readFloat);
    RT_METHOD(readInt);
    RT_METHOD(readString);
    RT_METHOD(writeInt);
    RT_METHOD(writeBool);
    RT_METHOD(writeFloat);
    RT_METHOD(writeString);
    RT_METHOD(isReader);
    RT_METHOD(isWriter);
    RT_METHOD(allocate);
    RT_METHOD(writeTypecode);
    RT_METHOD(readTypecode);
RT_CLASS_END()

// The byte buffer and the string slots are the reader's own state and read as null by name; the decoded type
// table and the stored types read as copies.
RT_CLASS_BEGIN(tindral::mbs::io::MbsReader)
    RT_PARENT(tindral::mbs::io::MbsIO);
    // The arguments are the typedef set, then readStoredTypeInformation, then initStringList, in
    // the constructor's order.
    table.factory([](std::span<const rt::Dynamic> a) -> std::shared_ptr<rt::Object> {
        auto typedefSet = argAt(a, 0).as<tindral::mbs::core::MbsTypedefSet>();
        // The constructor only stores the set and canRead and readData dereference it, so a null
        // one is refused here rather than at the first load.
        if (!typedefSet) throw rt::TextError{"Null Object Reference"};
        return std::make_shared<Self>(typedefSet, argAt(a, 1).toBool(), argAt(a, 2).toBool());
    });
    RT_FIELD(data);
    RT_FIELD(stringTable);
    // The conversion builds a separate array at each access, so changing what was read leaves the
    // reader's own table as it was.
    table.accessors("typeTable", [](Self& r) { return rt::Dynamic(byname::array(r.typeTable)); });
    RT_FIELD(rootAddress);
    table.accessors("subTypeMap", [](Self& r) { return rt::Dynamic(byname::map(r.subTypeMap)); });
    RT_FIELD(initStringList);
    RT_FIELD(stringTableAddress);
    RT_FIELD(readStoredTypeInformation);
    table.accessors("typedefSet", [](Self& r) { return rt::Dynamic(r.typedefSet); });
    table.accessors("header", [](Self& r) { return rt::Dynamic(r.header); });
    table.method(
        "canReadFile", +[](Self& r, const std::string& path) { return optionalText(r.canReadFile(path)); });
    // canRead takes a pointer because a null array is a case of its own: it passes on as null and
    // comes back as "Missing header". Otherwise the converted bytes live in a local until the call
    // returns, which is enough because canRead keeps no pointer to them.
    table.method(
        "canRead", +[](Self& r, const std::shared_ptr<rt::DynamicArray>& values) {
            if (!values) return optionalText(r.canRead(nullptr));
            const std::vector<std::uint8_t> bytes = byname::bytes(values);
            return optionalText(r.canRead(&bytes));
        });
    // The reader ends up with a byte vector of its own, so later changes to the caller's array do
    // not reach the loaded data.
    table.method(
        "readData",
        +[](Self& r, const std::shared_ptr<rt::DynamicArray>& values) { r.readData(byname::bytes(values)); });
    RT_METHOD(reconfigureComposition);
    // The root comes back as an MbsDynamic, which by-name callers cannot use directly, hence the
    // conversion to the runtime's own value.
    table.method(
        "getRoot", +[](Self& r) { return tindral::mbs::io::toDynamic(r.getRoot()); });
    table.method(
        "getTypeTable", +[](Self& r) { return byname::array(r.getTypeTable()); });
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsObject)
    table.factory([](std::span<const rt::Dynamic> a) { return makeCursor<Self>(a); });
    RT_FIELD(data);
    RT_FIELD(address);
    RT_METHOD(getMbs);
    RT_METHOD(getAddress);
    RT_METHOD(setAddress);
    RT_METHOD(getMbsType);
    RT_METHOD(allocateNew);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsListBase)
    RT_PARENT(tindral::mbs::io::MbsObject);
    // The element type may be null here: the constructor then leaves the element size at zero, and
    // on a reader setAddress replaces both with what the block stores.
    table.factory([](std::span<const rt::Dynamic> a) -> std::shared_ptr<rt::Object> {
        auto data = argAt(a, 0).as<MbsIO>();
        byname::data(data);
        return std::make_shared<Self>(data, argAt(a, 1).as<tindral::mbs::core::MbsType>());
    });
    RT_FIELD(type);
    RT_FIELD(elementAddress);
    RT_FIELD(elementSize);
    RT_FIELD(_length);
    RT_METHOD(setAddress);
    RT_METHOD(length);
    // This is the list's own allocateNew, which takes a length and hides the one without arguments
    // from MbsObject.
    RT_METHOD(allocateNew);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    table.factory([](std::span<const rt::Dynamic> a) -> std::shared_ptr<rt::Object> {
        auto data = argAt(a, 0).as<MbsIO>();
        byname::data(data);
        // The element view is the third argument, after the data and the type. getNextObject moves
        // this view without checking it, so null is refused at construction.
        auto element = argAt(a, 2).as<tindral::mbs::io::MbsObject>();
        if (!element) throw rt::TextError{"Null Object Reference"};
        return std::make_shared<Self>(data, argAt(a, 1).as<tindral::mbs::core::MbsType>(), element);
    });
    RT_FIELD(obj);
    // Each call returns the same view moved on by one element, so a caller that keeps the result
    // sees it change with the next call.
    RT_METHOD(getNextObject);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsBoolList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    // The class itself fixes the element type, so the data is the one argument needed; the int,
    // float, string and dynamic cursors below are made the same way.
    table.factory(&makeCursor<Self>);
    RT_METHOD(readBool);
    RT_METHOD(writeBool);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsIntList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    table.factory(&makeCursor<Self>);
    RT_METHOD(readInt);
    RT_METHOD(writeInt);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsFloatList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    table.factory(&makeCursor<Self>);
    RT_METHOD(readFloat);
    RT_METHOD(writeFloat);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsStringList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    table.factory(&makeCursor<Self>);
    RT_METHOD(readString);
    RT_METHOD(writeString);
RT_CLASS_END()

// A pool by name is a map from record type to its one view (createObjectPool makes one).
RT_CLASS_BEGIN(tindral::mbs::io::MbsDynamicList)
    RT_PARENT(tindral::mbs::io::MbsListBase);
    table.factory(&makeCursor<Self>);
    table.method(
        "readObject", +[](Self& list) { return tindral::mbs::io::toDynamic(list.readObject()); });
    // The pool known by name is not an MbsObjectPool, so withPool lends the call one to work with.
    // The lent pool is a reference for use inside the callback and must not be kept.
    table.method(
        "readObjectUsingPool", +[](Self& list, const std::shared_ptr<byname::Pool>& pool) {
            return byname::withPool(
                pool, [&](tindral::mbs::io::MbsObjectPool& lent) { return list.readObjectUsingPool(lent); });
        });
    // The value is converted before writeObject runs, so a conversion that throws leaves the
    // cursor on the same element.
    table.method(
        "writeObject", +[](Self& list, const rt::Dynamic& value) { list.writeObject(byname::fromDynamic(value)); });
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::io::MbsDynamicHelper)
    table.staticMethod(
        "writeDynamic", +[](const std::shared_ptr<MbsIO>& data, std::int32_t position, const rt::Dynamic& value) {
            // These helpers are static and have no object whose factory checked the data, so each
            // one that takes data puts it through byname::data first.
            byname::data(data);
            Self::writeDynamic(data, position, byname::fromDynamic(value));
        });
    table.staticMethod(
        "readDynamic", +[](const std::shared_ptr<MbsIO>& data, std::int32_t position) {
            byname::data(data);
            return tindral::mbs::io::toDynamic(Self::readDynamic(data, position));
        });
    // This makes the by-name pool directly instead of calling the C++ createObjectPool, because
    // the pool has to outlive the call as a shared object that the script side can pass back in.
    table.staticMethod(
        "createObjectPool", +[] { return std::make_shared<byname::Pool>(); });
    table.staticMethod(
        "readDynamicUsingPool",
        +[](const std::shared_ptr<MbsIO>& data, std::int32_t position, const std::shared_ptr<byname::Pool>& pool) {
            // The data goes first, so the pool is not lent out when that step throws.
            byname::data(data);
            return byname::withPool(pool, [&](tindral::mbs::io::MbsObjectPool& lent) {
                return Self::readDynamicUsingPool(data, position, lent);
            });
        });
RT_CLASS_END()
