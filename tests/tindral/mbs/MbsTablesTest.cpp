/*
 * Reaches the mbs classes by string name through the runtime's class registry and checks that what
 * the registry lists and does agrees with the C++ classes behind it. A test looks a class up with
 * classNamed, packs arguments with args, then creates objects, calls methods or reads fields
 * through the returned rt::Class. The first test pins the member tables; the other two rely on
 * those names to read a file and to build types. Results come back as rt::Dynamic, compared
 * directly or unwrapped with as or toInt where the object or number inside is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "runtime/Array.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Map.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/RegisterAll.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/header/MbsHeader.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tools/mbs/MbsWriter.h"

namespace {

using tindral::test::mbs::textErrorOf;
namespace fx = tindral::test::mbs;
using Names = std::vector<std::string>;

// Registration runs before each lookup, so a test works alone or in any order, and registerAll has
// to stand being called repeatedly. An unknown name throws instead of giving null, which ends the
// test with that name in the failure text and lets callers use the reference unchecked.
const rt::Class& classNamed(const std::string& name) {
    tindral::registerAll();
    const rt::Class* cls = rt::ClassRegistry::find(name);
    if (!cls) throw std::runtime_error(name + " is not registered");
    return *cls;
}

// Lets a call site mix numbers, strings, nulls and objects in one braced list, since each element
// converts to rt::Dynamic by itself. List order is parameter order.
std::vector<rt::Dynamic> args(std::initializer_list<rt::Dynamic> list) {
    return list;
}

// Each class's members by name: its own first, then what it inherits.
TEST(MbsTables, EachClassListsItsMembersInDeclarationOrder) {
    // The three lists are compared as ordered vectors, not as sets, so moving a member fails the
    // test just as renaming one does.
    struct Case {
        const char* name;
        Names fields, methods, statics;
    };
    const Names object{"data", "address"};
    // This is the order for the base view itself. A subclass that overrides one of these lists it
    // among its own members, and the name is then not repeated in the inherited part.
    const Names objectOps{"getMbs", "getAddress", "setAddress", "getMbsType", "allocateNew"};
    const Names listBase{"type", "elementAddress", "elementSize", "_length", "data", "address"};
    // setAddress and allocateNew stand at the front because the list base overrides them; what is
    // left to inherit from objectOps is getMbs, getAddress and getMbsType.
    const Names listOps{"setAddress", "length", "allocateNew", "getMbs", "getAddress", "getMbsType"};
    // The head is taken by value, so appending the tail leaves shared lists such as listOps and io
    // unchanged for the next row that uses them.
    auto with = [](Names head, const Names& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Names io{"readBool",    "readFloat", "readInt",  "readString", "writeInt",      "writeBool",   "writeFloat",
                   "writeString", "isReader",  "isWriter", "allocate",   "writeTypecode", "readTypecode"};
    // For the record views, the names of the stored fields appear under statics, not under fields:
    // MbsHeader lists version as a static, while its instance fields are just the data and address
    // of the base view. The stored value itself is reached through getVersion. A new stored field
    // therefore changes the statics and, with its getter and setter, the methods.
    const Case cases[] = {
        {"mbs.core.MbsType", {"name", "size"}, {"getName", "getSize", "createInstance", "toString"}, {}},
        {"mbs.core.MbsTypes", {}, {}, {"BOOLEAN", "INTEGER", "FLOAT", "STRING", "LIST", "DYNAMIC"}},
        {"mbs.core.ComposedType",
         {"parent", "fields", "instantiator", "name", "size"},
         {"setInstantiator", "inherit", "createField", "getParent", "getFields", "createInstance", "createList",
          "getName", "getSize", "toString"},
         {}},
        {"mbs.core.MbsField", {"name", "type", "address"}, {"getName", "getType", "getAddress"}, {}},
        {"mbs.core.MbsTypedefSet",
         {"types"},
         {"getTypes", "addTypes", "getHash", "getTypecode", "getType"},
         {"basicTypes"}},
        {"mbs.core.reflect.SubstituteType",
         {"parentName", "parent", "fields", "instantiator", "name", "size"},
         {"mapTypes", "setInstantiator", "inherit", "createField", "getParent", "getFields", "createInstance",
          "createList", "getName", "getSize", "toString"},
         {}},
        {"mbs.core.reflect.SubstituteField",
         {"typeName", "name", "type", "address"},
         {"toString", "getName", "getType", "getAddress"},
         {}},
        {"mbs.core.header.MbsHeader",
         object,
         with({"getMbsType", "allocateNew", "getVersion", "setVersion", "getTypeTableHash", "setTypeTableHash",
               "getTypeTablePointer", "setTypeTablePointer", "getStringTablePointer", "setStringTablePointer",
               "getRoot", "setRoot"},
              {"getMbs", "getAddress", "setAddress"}),
         {"version", "typeTableHash", "typeTablePointer", "stringTablePointer", "root", "MBS_HEADER", "initializeType",
          "new_MbsHeader_list"}},
        {"mbs.core.header.MbsTypeInfo",
         object,
         with({"getMbsType", "allocateNew", "getName", "setName", "getParent", "setParent", "getFieldsPointer",
               "setFieldsPointer", "getSize", "setSize"},
              {"getMbs", "getAddress", "setAddress"}),
         {"name", "parent", "fieldsPointer", "size", "MBS_TYPE_INFO", "initializeType", "new_MbsTypeInfo_list"}},
        {"mbs.core.header.MbsFieldInfo",
         object,
         with({"getMbsType", "allocateNew", "getName", "setName", "getType", "setType", "getFieldAddress",
               "setFieldAddress"},
              {"getMbs", "getAddress", "setAddress"}),
         {"name", "type", "fieldAddress", "MBS_FIELD_INFO", "initializeType", "new_MbsFieldInfo_list"}},
        {"mbs.io.MbsIO", {}, io, {}},
        {"mbs.io.MbsReader",
         {"data", "stringTable", "typeTable", "rootAddress", "subTypeMap", "initStringList", "stringTableAddress",
          "readStoredTypeInformation", "typedefSet", "header"},
         with({"canReadFile", "canRead", "readData", "reconfigureComposition", "getRoot", "getTypeTable"}, io),
         {}},
        {"mbs.io.MbsObject", object, objectOps, {}},
        {"mbs.io.MbsListBase", listBase, listOps, {}},
        {"mbs.io.MbsList", with({"obj"}, listBase), with({"getNextObject"}, listOps), {}},
        {"mbs.io.MbsBoolList", listBase, with({"readBool", "writeBool"}, listOps), {}},
        {"mbs.io.MbsIntList", listBase, with({"readInt", "writeInt"}, listOps), {}},
        {"mbs.io.MbsFloatList", listBase, with({"readFloat", "writeFloat"}, listOps), {}},
        {"mbs.io.MbsStringList", listBase, with({"readString", "writeString"}, listOps), {}},
        {"mbs.io.MbsDynamicList", listBase, with({"readObject", "readObjectUsingPool", "writeObject"}, listOps), {}},
        {"mbs.io.MbsDynamicHelper",
         {},
         {},
         {"writeDynamic", "readDynamic", "createObjectPool", "readDynamicUsingPool"}},
    };
    // The checks are EXPECTs, so one mismatch does not hide those in later rows, and the trace
    // puts the class name into the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::Class& cls = classNamed(c.name);
        EXPECT_EQ(cls.listFields(), c.fields);
        EXPECT_EQ(cls.listMethods(), c.methods);
        EXPECT_EQ(cls.listStatics(), c.statics);
    }
}

// A file read by name alone: the reader made by name, the bytes handed over as numbers, the root list walked
// through its cursor, the header read through its view.
TEST(MbsTables, AFileIsReadByName) {
    auto writer = fx::newWriter();
    auto list = std::make_shared<tindral::mbs::io::MbsIntList>(writer);
    // The block must be allocated before the writes: each writeInt fills the slot under the cursor
    // and moves on, so three writes exactly fill the three slots.
    list->allocateNew(3);
    for (std::int32_t v : {7, -2, 40}) list->writeInt(v);
    writer->setRoot(std::shared_ptr<tindral::mbs::io::MbsObject>(list));
    const std::vector<std::uint8_t> bytes = writer->finish();
    auto values = std::make_shared<rt::DynamicArray>();
    // One array element per byte. The bytes are unsigned, so the numbers lie between 0 and 255 and
    // the sign of -2 survives only in the pattern of its four bytes.
    for (std::uint8_t b : bytes) values->push(rt::Dynamic(static_cast<rt::Int>(b)));

    const rt::Class& readers = classNamed("mbs.io.MbsReader");
    auto reader = readers.create(args({rt::Dynamic(tindral::io::mbs::Typedefs::get()), false, true}));
    ASSERT_TRUE(reader);
    // canRead answers null when the data is acceptable and a message when it is not. A null
    // argument also yields a message, not an exception.
    EXPECT_TRUE(readers.callMethod(*reader, "canRead", args({rt::Dynamic(values)})).isNull());
    EXPECT_EQ(readers.callMethod(*reader, "canRead", args({rt::Dynamic()})), rt::Dynamic("Missing header"));
    // canRead has only tested the bytes; readData is the call that loads them, so it has to come
    // before getRoot and the header checks.
    readers.callMethod(*reader, "readData", args({rt::Dynamic(values)}));
    const rt::Dynamic root = readers.callMethod(*reader, "getRoot", {});
    auto cursor = root.as<rt::Object>();
    ASSERT_TRUE(cursor);
    const rt::Class& ints = classNamed("mbs.io.MbsIntList");
    // The root comes back as a plain object, so its class is confirmed first; the calls below go
    // through the table of that class and need an instance of it.
    EXPECT_TRUE(ints.isInstance(*cursor));
    // An ASSERT, because the loop below reads three elements whatever the length is.
    ASSERT_EQ(ints.callMethod(*cursor, "length", {}), rt::Dynamic(3));
    std::vector<rt::Int> read;
    for (int i = 0; i < 3; ++i) read.push_back(ints.callMethod(*cursor, "readInt", {}).toInt());
    EXPECT_EQ(read, (std::vector<rt::Int>{7, -2, 40}));

    auto header = readers.getField(*reader, "header").as<rt::Object>();
    ASSERT_TRUE(header);
    const rt::Class& headers = classNamed("mbs.core.header.MbsHeader");
    EXPECT_EQ(headers.callMethod(*header, "getVersion", {}), rt::Dynamic(1));
    // The hash in the file is the one of the typedef set handed to the reader, which ties the
    // written file to that set of types.
    EXPECT_EQ(headers.callMethod(*header, "getTypeTableHash", {}), rt::Dynamic(tindral::io::mbs::Typedefs::HASH));
    EXPECT_TRUE(headers.callMethod(*header, "getRoot", {}).as<rt::Object>());
    // The header view lists setters even when it stands over a reader. The refusal comes when the
    // setter tries to write, not from a missing method.
    EXPECT_EQ(textErrorOf([&] { headers.callMethod(*header, "setVersion", args({2})); }),
              "Can't write on an MBS reader");
    auto types =
        readers.callMethod(*reader, "getTypeTable", {}).as<rt::Array<std::shared_ptr<tindral::mbs::core::MbsType>>>();
    ASSERT_TRUE(types);
    // A pinned count: a change in the size of the type table has to be matched here.
    EXPECT_EQ(types->length(), 55);
}

// The type model by name: types made and laid out, the primitive types shared, a plain type refusing to make a
// view, and the pool and dynamic values of the helper.
TEST(MbsTables, TypesAndDynamicValuesByName) {
    const rt::Class& composed = classNamed("mbs.core.ComposedType");
    auto point = composed.create(args({"Point"}));
    ASSERT_TRUE(point);
    const rt::Dynamic integer = classNamed("mbs.core.MbsTypes").getStatic("INTEGER");
    // Compares pointers, so the registry has to hand out the very same type object that C++ code
    // uses, not an equal copy.
    EXPECT_EQ(integer.as<tindral::mbs::core::MbsType>(), tindral::mbs::core::MbsTypes::INTEGER);
    // setStatic reports false for a static that can't be replaced. If this went through, INTEGER
    // would be null for the code that runs after it.
    EXPECT_FALSE(classNamed("mbs.core.MbsTypes").setStatic("INTEGER", rt::Dynamic()));
    composed.callMethod(*point, "createField", args({"x", integer}));
    auto y = composed.callMethod(*point, "createField", args({"y", integer})).as<rt::Object>();
    ASSERT_TRUE(y);
    // Fields are laid out in the order they are created. Both are four-byte integers, so x takes
    // offset 0, y takes 4, and the type's size grows to 8.
    EXPECT_EQ(classNamed("mbs.core.MbsField").getField(*y, "address"), rt::Dynamic(4));
    EXPECT_EQ(composed.getField(*point, "size"), rt::Dynamic(8));
    auto fields = composed.callMethod(*point, "getFields", {}).as<rt::ArrayBase>();
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->length(), 2);
    EXPECT_EQ(composed.callMethod(*point, "toString", {}), rt::Dynamic("MbsType [name=Point]"));
    // With no instantiator set, the refusal names the type and comes before the null argument
    // matters. The same call further down, after one is set, fails on the null instead.
    EXPECT_EQ(textErrorOf([&] { composed.callMethod(*point, "createInstance", args({rt::Dynamic()})); }),
              "Can't create an instance of type Point");
    EXPECT_EQ(textErrorOf([&] { composed.callMethod(*point, "inherit", args({rt::Dynamic()})); }),
              "Can't inherit from a missing type in Point");

    // The header's instantiator, read by name, can be given to another type; anything else cannot.
    tindral::mbs::core::MbsTypedefSet::basicTypes();
    const rt::Dynamic make = composed.getField(*tindral::mbs::core::header::MbsHeader::MBS_HEADER, "instantiator");
    // The kind is asserted first because make is passed on as a function; a null here would make
    // the later checks meaningless.
    ASSERT_EQ(make.kind(), rt::Dynamic::Kind::Function);
    composed.callMethod(*point, "setInstantiator", args({make}));
    auto made = composed.callMethod(*point, "createInstance", args({rt::Dynamic(fx::newWriter())})).as<rt::Object>();
    // What is made follows the instantiator and not the type's name: Point now produces a header
    // view.
    EXPECT_TRUE(classNamed("mbs.core.header.MbsHeader").isInstance(*made));
    EXPECT_EQ(textErrorOf([&] { composed.callMethod(*point, "createInstance", args({rt::Dynamic()})); }),
              "Null Object Reference");
    // Being a function is not enough. This lambda takes nothing and returns a number, so it is
    // refused when it is set, not later when an instance is wanted.
    EXPECT_EQ(textErrorOf([&] {
                  composed.callMethod(*point, "setInstantiator",
                                      args({rt::Dynamic(rt::Function::fromLambda([] { return 1; }))}));
              }),
              "Invalid Cast");

    const rt::Class& helper = classNamed("mbs.io.MbsDynamicHelper");
    auto writer = fx::newWriter();
    // A dynamic value takes eight bytes, four for the typecode and four for the payload.
    const std::int32_t at = writer->allocate(8);
    helper.callStatic("writeDynamic", args({rt::Dynamic(writer), at, 2.5}));
    // 2.5 is exact in single precision, so it can be compared for equality after being stored in
    // four bytes.
    EXPECT_EQ(helper.callStatic("readDynamic", args({rt::Dynamic(writer), at})), rt::Dynamic(2.5));
    auto pool = helper.callStatic("createObjectPool", {});
    ASSERT_TRUE(pool.as<rt::Object>());
    // A plain number reads the same with a pool as without one.
    EXPECT_EQ(helper.callStatic("readDynamicUsingPool", args({rt::Dynamic(writer), at, pool})), rt::Dynamic(2.5));
    // A null in place of the reader or writer has to end in the runtime's own error, both for a
    // static call and for the constructor below, and not in a crash.
    EXPECT_EQ(textErrorOf([&] {
                  helper.callStatic("readDynamic", args({rt::Dynamic(), 0}));
              }),
              "Null Object Reference");
    EXPECT_EQ(textErrorOf([&] { classNamed("mbs.io.MbsIntList").create(args({rt::Dynamic()})); }),
              "Null Object Reference");
}

}  // namespace
