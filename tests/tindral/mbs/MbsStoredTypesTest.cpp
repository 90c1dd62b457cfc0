/*
 * Checks reading with the type table stored in the file in place of the compiled schema. The
 * helpers build a small file around a chosen table and open it, and several tests overwrite single
 * integers in the bytes to reach states the writer was not asked for. Covered are how names in the
 * table resolve, how compiled fields are moved to stored offsets, and which damaged files are
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/reflect/SubstituteField.h"
#include "tindral/mbs/core/reflect/SubstituteType.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using namespace tindral::mbs::core;
using tindral::io::mbs::Typedefs;
using tindral::mbs::core::reflect::SubstituteField;
using tindral::mbs::core::reflect::SubstituteType;
using tindral::mbs::writer::MbsWriter;
using tindral::test::mbs::patchInt;
using tindral::test::mbs::textErrorOf;
namespace fx = tindral::test::mbs;
namespace shape = tindral::io::mbs::shape;

// A file with the given stored types and, as its root, a point record at (1.5, 2.5) written in compiled layout.
std::vector<std::uint8_t> fileWith(const std::vector<MbsWriter::StoredType>& types) {
    // The stored types do not affect how the point is written: x goes to offset 0 and y to 4 even
    // if the table says otherwise. The reconfigure test depends on this mismatch.
    auto writer = fx::newWriter();
    writer->writeTypeTable(types);
    auto point = writer->newRecord<shape::MbsPoint>();
    point->setX(1.5);
    point->setY(2.5);
    writer->setRoot(std::shared_ptr<MbsObject>(point));
    return writer->finish();
}

// The table is parsed inside readData, so a bad one makes this call fail, before any root is
// requested. Taking the bytes by value lets a test patch its own buffer and open it again.
std::shared_ptr<MbsReader> openStored(std::vector<std::uint8_t> bytes) {
    auto reader = std::make_shared<MbsReader>(Typedefs::get(), true, false);
    reader->readData(std::move(bytes));
    return reader;
}

TEST(MbsStoredTypes, TheTableComesFromTheFileAndNamesResolveAcrossIt) {
    auto reader = openStored(fileWith(
        {{"integer", "", 4, {}},
         {"MbsCircle", "MbsShape", 12, {{"position", "MbsPoint", 0}, {"radius", "float", 8}, {"tag", "Nothing", 12}}},
         {"MbsShape", "", 0, {}},
         {"MbsPoint", "", 8, {{"x", "float", 0}, {"y", "float", 4}}},
         {"float", "", 4, {}}}));
    const auto& table = reader->getTypeTable();
    ASSERT_EQ(table.size(), 5u);
    // Basic types resolve to the shared MbsTypes objects, while record types become SubstituteType
    // objects owned by this reading of the file.
    EXPECT_EQ(table[0], MbsTypes::INTEGER);
    auto circle = std::dynamic_pointer_cast<SubstituteType>(table[1]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->getName(), "MbsCircle");
    EXPECT_EQ(circle->getSize(), 12);
    EXPECT_EQ(circle->getParent(), table[2]);  // listed after it, found all the same
    ASSERT_EQ(circle->getFields().size(), 3u);
    EXPECT_EQ(circle->getFields()[0]->getType(), table[3]);
    EXPECT_EQ(circle->getFields()[1]->getType(), MbsTypes::FLOAT);
    // An unknown type name does not fail the load. The field is kept with a null type, so code
    // walking stored fields must allow for that.
    EXPECT_EQ(circle->getFields()[2]->getType(), nullptr);
    EXPECT_EQ(reader->subTypeMap.at("MbsPoint"), table[3]);
    EXPECT_NE(table[3], shape::MbsPoint::MBS_POINT);
}

TEST(MbsStoredTypes, RecordsOfStoredTypesHaveNoViews) {
    // Root typecode 1 of this file is its stored MbsPoint.
    auto bytes = fileWith({{"integer", "", 4, {}}, {"MbsPoint", "", 8, {}}});
    // Offset 16 holds the typecode half of the dynamic root and offset 20 its address. The
    // compiled number of MbsPoint is 40, but this table only has entries 0 and 1.
    patchInt(bytes, 16, 1);
    auto reader = openStored(bytes);
    EXPECT_EQ(textErrorOf([&] { reader->getRoot(); }), "Can't create an instance of type MbsPoint");
}

TEST(MbsStoredTypes, ReconfigureMovesCompiledFieldsToTheStoredOffsets) {
    auto reader = openStored(fileWith({{"MbsPoint", "", 8, {{"y", "float", 0}, {"x", "float", 4}}},
                                       {"MbsCircle", "MbsShape", 12, {{"radius", "float", 0}}}}));
    auto point = std::make_shared<shape::MbsPoint>(reader);
    // Places the view by hand at the root's address, without asking the reader to create an object
    // for it.
    point->setAddress(reader->readInt(20));
    const auto& x = shape::MbsPoint::x;
    const auto& y = shape::MbsPoint::y;
    const auto& radius = shape::MbsCircle::radius;
    const auto& position = shape::MbsCircle::position;
    reader->reconfigureComposition(shape::MbsPoint::MBS_POINT);
    reader->reconfigureComposition(shape::MbsCircle::MBS_CIRCLE);
    reader->reconfigureComposition(shape::MbsPolygon::MBS_POLYGON);  // not stored: nothing changes
    // Everything is copied out before the offsets are reset, so the checks below see the moved
    // state. With x now at 4 and y at 0, getX returns the 2.5 that was written as y.
    const auto moved = std::make_tuple(x->getAddress(), y->getAddress(), radius->getAddress(), position->getAddress());
    const double gotX = point->getX(), gotY = point->getY();
    // The compiled schema is shared by every reader: put it back.
    x->address = 0;
    y->address = 4;
    radius->address = 8;
    EXPECT_EQ(moved, std::make_tuple(4, 0, 0, 0));  // a field the file does not describe keeps its offset
    EXPECT_EQ(gotX, 2.5);
    EXPECT_EQ(gotY, 1.5);
}

TEST(MbsStoredTypes, VersionAndHashAreStillChecked) {
    auto bytes = fileWith({{"integer", "", 4, {}}});
    patchInt(bytes, 4, 0);
    EXPECT_EQ(textErrorOf([&] { openStored(bytes); }), "Can't read mbs. Wrong typedef info.");
    EXPECT_EQ(textErrorOf([&] { openStored(fx::sceneFile({})); }),
              "Can't read mbs. Missing required type information.");
    auto damaged = fileWith({{"MbsPoint", "", 8, {{"x", "float", 0}}}});
    // Header bytes 8 to 11 give the position of the type table as a big-endian integer. The table
    // begins with its entry count, so the patch claims 1 << 28 entries, far more than the file can
    // hold.
    const auto table = static_cast<std::size_t>(damaged[8] << 24 | damaged[9] << 16 | damaged[10] << 8 | damaged[11]);
    patchInt(damaged, table, 1 << 28);
    EXPECT_EQ(textErrorOf([&] { openStored(damaged); }).substr(0, 34), "Can't read mbs. Bad type table at ");
}

// Types whose entries all name one type record share its field block; the fields they would make together do
// not fit in the file, which is refused before they are made.
TEST(MbsStoredTypes, FieldsThatTogetherCannotFitInTheFileAreRefused) {
    std::vector<MbsWriter::StoredType> types(64, {"MbsShape", "", 0, {}});
    types[0] = {"MbsPoint", "", 8, std::vector<MbsWriter::StoredField>(100, {"x", "float", 0})};
    auto bytes = fileWith(types);
    const auto at = [&](std::size_t p) {
        return static_cast<std::int32_t>(bytes[p] << 24 | bytes[p + 1] << 16 | bytes[p + 2] << 8 | bytes[p + 3]);
    };
    // The untouched file opens, which ties the later failure to the patched entries alone.
    ASSERT_NO_THROW(openStored(bytes));
    const auto table = static_cast<std::size_t>(at(8));
    // Entries are 4-byte positions after the count. Copying entry 0 over the other 63 makes 64
    // types claim 100 fields each, 6400 in all, from one stored block of 100.
    for (std::size_t i = 1; i < types.size(); ++i) patchInt(bytes, table + 4 + 4 * i, at(table + 4));
    EXPECT_EQ(textErrorOf([&] { openStored(bytes); }).substr(0, 34), "Can't read mbs. Bad field list at ");
}

// A SubstituteField keeps the name of its type as text, so it can be printed without any table to
// resolve it.
TEST(MbsStoredTypes, SubstituteFieldText) {
    EXPECT_EQ(SubstituteField("points", "list", 12).toString(), "MbsField [name=points, typeName=list, address=12]");
}

}  // namespace
