/*
 * Pins the compiled record schema against hand-written expectations. Two tables hold the expected
 * numbering, sizes and offsets, and the first two tests walk them against the set that
 * Typedefs::get() returns. The next tests check that the set and the static members of the view
 * classes hold the very same type and field objects, so that a lookup by number and one through a
 * view agree. The last ones build small ComposedType objects by hand to check the layout
 * arithmetic and the refusals apart from the game schema.
 */
#include <gtest/gtest.h>

#include <string>

#include "MbsTestUtil.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypedefSet.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tools/mbs/MbsWriter.h"

namespace {

using namespace tindral::mbs::core;
using tindral::io::mbs::Typedefs;
using tindral::test::mbs::textErrorOf;
namespace views = tindral::io::mbs;

// One expected type. An empty parent means the type inherits nothing. The size covers the
// inherited bytes while ownFields leaves inherited fields out: MbsTerrainRegion is 32 bytes with
// one own field, because 28 of those bytes come from MbsRegion.
struct TypeRow {
    int typecode;
    const char* name;
    const char* parent;
    int size;
    int ownFields;
};

// The numbering of the game schema, with parents, record sizes and own field counts.
constexpr TypeRow SCHEMA[] = {
    {0, "boolean", "", 1, 0},
    {1, "integer", "", 4, 0},
    {2, "float", "", 4, 0},
    {3, "string", "", 4, 0},
    {4, "list", "", 4, 0},
    {5, "dynamic", "", 8, 0},
    {6, "MbsHeader", "", 24, 5},
    {7, "MbsTypeInfo", "", 16, 4},
    {8, "MbsFieldInfo", "", 12, 3},
    {9, "MbsResource", "", 16, 4},
    {10, "MbsBackground", "MbsResource", 51, 11},
    {11, "MbsCustomBlock", "MbsResource", 49, 9},
    {12, "MbsBlank", "", 8, 2},
    {13, "MbsFont", "MbsResource", 34, 6},
    {14, "MbsMusic", "MbsResource", 30, 5},
    {15, "MbsActorType", "MbsResource", 70, 18},
    {16, "MbsSprite", "MbsResource", 33, 5},
    {17, "MbsAnimation", "", 50, 14},
    {18, "MbsAnimShape", "", 33, 8},
    {19, "MbsGame", "", 24, 6},
    {20, "MbsAtlas", "", 13, 4},
    {21, "MbsCollisionShape", "", 8, 2},
    {22, "MbsCollisionGroup", "", 8, 2},
    {23, "MbsCollisionPair", "", 8, 2},
    {24, "MbsSceneHeader", "", 16, 4},
    {25, "MbsTileset", "MbsResource", 37, 6},
    {26, "MbsTile", "", 32, 8},
    {27, "MbsScene", "", 113, 29},
    {28, "MbsActorInstance", "", 49, 13},
    {29, "MbsColorBackground", "", 4, 1},
    {30, "MbsGradientBackground", "", 8, 2},
    {31, "MbsLayer", "", 30, 9},
    {32, "MbsInteractiveLayer", "MbsLayer", 34, 1},
    {33, "MbsImageBackground", "MbsLayer", 35, 2},
    {34, "MbsJoint", "", 17, 5},
    {35, "MbsStickJoint", "MbsJoint", 25, 2},
    {36, "MbsHingeJoint", "MbsJoint", 35, 6},
    {37, "MbsSlidingJoint", "MbsJoint", 43, 8},
    {38, "MbsRegion", "", 28, 6},
    {39, "MbsTerrainRegion", "MbsRegion", 32, 1},
    {40, "MbsPoint", "", 8, 2},
    {41, "MbsShape", "", 0, 0},
    {42, "MbsCircle", "MbsShape", 12, 2},
    {43, "MbsPolygon", "MbsShape", 4, 1},
    {44, "MbsPolyRegion", "MbsPolygon", 12, 2},
    {45, "MbsWireframe", "MbsPolygon", 12, 1},
    {46, "MbsSnippetDef", "", 50, 14},
    {47, "MbsAttributeDef", "", 37, 9},
    {48, "MbsBlock", "", 12, 3},
    {49, "MbsEvent", "", 18, 6},
    {50, "MbsSnippet", "", 9, 3},
    {51, "MbsAttribute", "", 16, 3},
    {52, "MbsMapElement", "", 12, 2},
    {53, "MbsAutotileFormat", "", 24, 6},
    {54, "MbsCorners", "", 32, 4},
};

// Holds the numbering in both directions, typecode to type and type to typecode. The count is
// compared first, so a type added to the schema without a row here fails the test instead of going
// unnoticed.
TEST(MbsSchema, EveryTypeHasItsTypecodeNameParentSizeAndFieldCount) {
    const auto& set = *Typedefs::get();
    ASSERT_EQ(set.getTypes().size(), std::size(SCHEMA));
    for (const auto& row : SCHEMA) {
        SCOPED_TRACE(row.name);
        auto type = set.getType(row.typecode);
        // ASSERT leaves the test at once, which keeps the lines below from dereferencing a null
        // type.
        ASSERT_TRUE(type);
        EXPECT_EQ(type->getName(), row.name);
        EXPECT_EQ(type->getSize(), row.size);
        EXPECT_EQ(set.getTypecode(type), row.typecode);
        auto composed = std::dynamic_pointer_cast<ComposedType>(type);
        // Typecodes 0 to 5 are the basic types. They have no parent or fields to compare, so the
        // row ends once the cast to ComposedType has been seen to fail.
        if (row.typecode < 6) {
            EXPECT_FALSE(composed);
            continue;
        }
        ASSERT_TRUE(composed);
        // A missing parent is turned into an empty string to match the table's notation for it.
        EXPECT_EQ(composed->getParent() ? composed->getParent()->getName() : "", row.parent);
        EXPECT_EQ(static_cast<int>(composed->getFields().size()), row.ownFields);
        // Packed: the own fields start at the parent's size and follow each other without gaps.
        std::int32_t offset = composed->getParent() ? composed->getParent()->getSize() : 0;
        // For MbsTerrainRegion the offset starts at 28, its integer groupID must sit there, and
        // adding 4 gives the 32 checked after the loop. Field order matters here: swapping two
        // fields of different sizes in the schema moves addresses even though the total stays the
        // same.
        for (const auto& field : composed->getFields()) {
            EXPECT_EQ(field->getAddress(), offset) << field->getName();
            offset += field->getType()->getSize();
        }
        // Catches a record whose declared size differs from the sum of its parts, such as one with
        // padding at the end.
        EXPECT_EQ(offset, row.size);
    }
}

// One expected field position. The offset counts from the start of the whole record, parent
// included: limit of MbsHingeJoint is at 17 because MbsJoint takes the first 17 bytes.
struct OffsetRow {
    const char* type;
    const char* field;
    int offset;
    const char* fieldType;
};

// Offsets the layouts put at odd or easily mistaken places.
constexpr OffsetRow OFFSETS[] = {
    {"MbsResource", "name", 12, "string"},
    {"MbsFont", "readableImages", 20, "boolean"},
    {"MbsFont", "height", 21, "integer"},
    {"MbsFont", "rowHeight", 30, "integer"},
    {"MbsMusic", "stream", 21, "boolean"},
    {"MbsMusic", "type", 22, "string"},
    {"MbsCustomBlock", "blanks", 45, "list"},
    {"MbsBackground", "durations", 17, "list"},
    {"MbsBackground", "yVelocity", 47, "float"},
    {"MbsActorType", "bodyType", 21, "integer"},
    {"MbsActorType", "eventSnippetID", 26, "integer"},
    {"MbsActorType", "friction", 31, "float"},
    {"MbsActorType", "physicsMode", 53, "integer"},
    {"MbsActorType", "isStatic", 65, "boolean"},
    {"MbsActorType", "snippets", 66, "list"},
    {"MbsSprite", "readableImages", 20, "boolean"},
    {"MbsSprite", "animations", 29, "list"},
    {"MbsAnimation", "name", 21, "string"},
    {"MbsAnimation", "version", 38, "integer"},
    {"MbsAnimation", "shapes", 46, "list"},
    {"MbsAnimShape", "density", 8, "float"},
    {"MbsAnimShape", "sensor", 32, "boolean"},
    {"MbsAtlas", "allScenes", 12, "boolean"},
    {"MbsGame", "gameAttributes", 20, "list"},
    {"MbsTileset", "tileWidth", 25, "integer"},
    {"MbsTileset", "tiles", 33, "list"},
    {"MbsTile", "autotileMerge", 28, "list"},
    {"MbsScene", "depth", 1, "integer"},
    {"MbsScene", "gravityX", 33, "float"},
    {"MbsScene", "width", 77, "integer"},
    {"MbsScene", "actorInstances", 81, "list"},
    {"MbsScene", "terrainRegions", 109, "list"},
    {"MbsActorInstance", "groupID", 9, "integer"},
    {"MbsActorInstance", "snippets", 45, "list"},
    {"MbsLayer", "locked", 29, "boolean"},
    {"MbsImageBackground", "customScroll", 34, "boolean"},
    {"MbsHingeJoint", "limit", 17, "boolean"},
    {"MbsHingeJoint", "lower", 19, "float"},
    {"MbsSlidingJoint", "y", 39, "float"},
    {"MbsRegion", "shape", 12, "dynamic"},
    {"MbsRegion", "x", 20, "integer"},
    {"MbsTerrainRegion", "groupID", 28, "integer"},
    {"MbsCircle", "position", 0, "MbsPoint"},
    {"MbsCircle", "radius", 8, "float"},
    {"MbsPolyRegion", "width", 4, "integer"},
    {"MbsWireframe", "position", 4, "MbsPoint"},
    {"MbsSnippetDef", "actorID", 1, "integer"},
    {"MbsSnippetDef", "attributes", 38, "list"},
    {"MbsAttributeDef", "defaultValue", 4, "dynamic"},
    {"MbsAttributeDef", "id", 25, "integer"},
    {"MbsEvent", "repeats", 17, "boolean"},
    {"MbsSnippet", "properties", 5, "list"},
    {"MbsAttribute", "value", 8, "dynamic"},
    {"MbsCorners", "bottomLeft", 16, "MbsPoint"},
    {"MbsHeader", "root", 16, "dynamic"},
    {"MbsFieldInfo", "fieldAddress", 8, "integer"},
};

// Complements the packing check, which would still pass if two fields of equal size changed
// places. Naming the field together with its offset and type exposes such a swap.
TEST(MbsSchema, FieldsSitAtTheirOffsets) {
    const auto& set = *Typedefs::get();
    for (const auto& row : OFFSETS) {
        SCOPED_TRACE(std::string(row.type) + "." + row.field);
        std::shared_ptr<ComposedType> type;
        // Looks the type up by name, since the rows carry no typecode. A name that belongs to a
        // basic type leaves the pointer null as well, because the cast fails.
        for (const auto& t : set.getTypes()) {
            if (t->getName() == row.type) type = std::dynamic_pointer_cast<ComposedType>(t);
        }
        ASSERT_TRUE(type);
        std::shared_ptr<MbsField> found;
        // Searches the type itself and then its ancestors, so a row may also name an inherited
        // field. The loop stops at the first level with a match, so a field of the derived type
        // wins over one of the same name further up.
        for (auto t = type; t && !found; t = t->getParent()) {
            for (const auto& f : t->getFields()) {
                if (f->getName() == row.field) found = f;
            }
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->getAddress(), row.offset);
        EXPECT_EQ(found->getType()->getName(), row.fieldType);
    }
}

// These comparisons are between pointers, not contents: an equal but separate copy of a type would
// fail them.
TEST(MbsSchema, TypedefsIsOneInstanceSharingTheViewsTypes) {
    const auto& set = Typedefs::get();
    EXPECT_EQ(set, Typedefs::get());
    // The literal has its top bit set, so as a signed 32-bit value it is -2033963926. The cast
    // makes both sides the same signed type.
    EXPECT_EQ(set->getHash(), static_cast<std::int32_t>(0x86C42C6Au));
    EXPECT_EQ(set->getType(50), views::snippet::MbsSnippet::MBS_SNIPPET);
    EXPECT_EQ(set->getTypecode(views::snippet::MbsSnippet::MBS_SNIPPET), 50);
    EXPECT_EQ(set->getTypecode(MbsTypes::INTEGER), 1);
    EXPECT_EQ(set->getType(0), MbsTypes::BOOLEAN);
    EXPECT_EQ(set->getType(5), MbsTypes::DYNAMIC);
    EXPECT_EQ(set->getType(54), views::game::autotile::MbsCorners::MBS_CORNERS);
    // The last typecode is 54, so 55 is the first number past the end. Out-of-range numbers,
    // negative ones included, give null and do not throw, so callers have to test the result.
    EXPECT_EQ(set->getType(55), nullptr);
    EXPECT_EQ(set->getType(-1), nullptr);
    // Fields are listed in layout order, so index 1 is depth, which the offset table puts at byte
    // 1.
    EXPECT_EQ(views::scene::MbsScene::recordType()->getFields()[1], views::scene::MbsScene::depth);
}

// A plain MbsTypedefSet carries the six basic types and the three composed ones with typecodes 6
// to 8, under the same numbers as in the game set. Game types therefore start at 9, and the hash
// stays 0 without them.
TEST(MbsSchema, BaseSetHasTheNineBasicTypesAndNoHash) {
    MbsTypedefSet base;
    ASSERT_EQ(base.getTypes().size(), 9u);
    EXPECT_EQ(base.getHash(), 0);
    EXPECT_EQ(base.getType(6)->getName(), "MbsHeader");
    EXPECT_EQ(base.getType(8)->getName(), "MbsFieldInfo");
    EXPECT_EQ(base.getType(9), nullptr);
}

// Calling initializeType again must leave the existing objects in place. If it made new ones, the
// statics would no longer match the types that the shared set already holds.
TEST(MbsSchema, InitializeTypeBuildsOnce) {
    Typedefs::get();
    // Copies of the shared pointers keep the first objects alive, so the comparisons after the
    // repeated calls are against the originals.
    auto type = views::scene::physics::MbsHingeJoint::MBS_HINGE_JOINT;
    auto limit = views::scene::physics::MbsHingeJoint::limit;
    auto parentId = views::scene::physics::MbsJoint::id;
    views::scene::physics::MbsHingeJoint::initializeType();
    views::scene::physics::MbsJoint::initializeType();
    EXPECT_EQ(views::scene::physics::MbsHingeJoint::MBS_HINGE_JOINT, type);
    EXPECT_EQ(views::scene::physics::MbsHingeJoint::limit, limit);
    EXPECT_EQ(views::scene::physics::MbsJoint::id, parentId);
    EXPECT_EQ(limit->getAddress(), 17);
    EXPECT_EQ(type->getParent(), views::scene::physics::MbsJoint::MBS_JOINT);
}

// Follows the size as it grows: 1 + 4 = 5 for the parent, 5 for the child right after inheriting,
// 5 + 8 = 13 with the point, and 13 + 8 = 21 with the dynamic field. Inheriting comes before the
// child's own fields, so these are placed behind the parent's bytes.
TEST(MbsTypeModel, LayoutOfComposedTypes) {
    Typedefs::get();
    ComposedType empty("Empty");
    EXPECT_EQ(empty.getSize(), 0);
    auto parent = std::make_shared<ComposedType>("Parent");
    parent->createField("flag", MbsTypes::BOOLEAN);
    parent->createField("count", MbsTypes::INTEGER);
    ComposedType child("Child");
    child.inherit(parent);
    EXPECT_EQ(child.getSize(), 5);
    auto point = child.createField("where", views::shape::MbsPoint::MBS_POINT);
    auto after = child.createField("after", MbsTypes::DYNAMIC);
    EXPECT_EQ(point->getAddress(), 5);
    EXPECT_EQ(after->getAddress(), 13);  // an embedded record takes its whole size
    EXPECT_EQ(child.getSize(), 21);
    // Inherited fields are not copied into the child: the two counted here are its own, and flag
    // and count are reached through getParent().
    EXPECT_EQ(child.getFields().size(), 2u);
    EXPECT_EQ(child.getParent(), parent);
    EXPECT_EQ(MbsTypes::FLOAT->toString(), "MbsType [name=float]");
    // A null parent is refused with an error that names the inheriting type.
    EXPECT_EQ(textErrorOf([&] { child.inherit(nullptr); }), "Can't inherit from a missing type in Child");
}

// Creating an instance needs a view class behind the type. Basic types have none, and neither does
// a ComposedType made by hand, even though its layout works.
TEST(MbsTypeModel, TypesWithoutViewsMakeNoInstances) {
    auto writer = std::make_shared<tindral::mbs::writer::MbsWriter>(Typedefs::get());
    EXPECT_EQ(textErrorOf([&] { MbsTypes::INTEGER->createInstance(writer); }),
              "Can't create an instance of type integer");
    auto bare = std::make_shared<ComposedType>("Bare");
    EXPECT_EQ(textErrorOf([&] { bare->createInstance(writer); }), "Can't create an instance of type Bare");
    // Lists fail with the same message as single records, since a list also needs a view object
    // for its elements.
    EXPECT_EQ(textErrorOf([&] { bare->createList(writer); }), "Can't create an instance of type Bare");
    // The counterpart with a view: the list carries an MbsBlank object as obj, and its element
    // size equals the record size of 8 from the schema table.
    auto list = views::MbsBlank::MBS_BLANK->createList(writer);
    EXPECT_TRUE(std::dynamic_pointer_cast<views::MbsBlank>(list->obj));
    EXPECT_EQ(list->elementSize, 8);
}

}  // namespace
