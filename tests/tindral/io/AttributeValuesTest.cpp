/*
 * Decodes snippet properties from binary actor type records into dynamic values. The first test
 * writes a record, reads it back through the fixture and passes its snippets to readBehaviors,
 * which keys behaviors by snippet id and their values by property id, both as text. The second
 * test builds a damaged block by hand and passes it straight to readMap.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/actortype/MbsActorType.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsReader.h"

namespace tindral::test {
namespace {

using io::AttributeValues;
using mbs::Value;
using mbs::ValueList;
using mbs::ValueMap;

// Reads back the snippets of an actor type record written with these snippets.
class AttributeValuesTest : public ::testing::Test {
protected:
    // Runs a full round trip: one actor type is written to a resources file, the file is opened
    // with the game schema, and the first object of its root list is returned as a typed view.
    std::shared_ptr<io::mbs::actortype::MbsActorType> actorTypeWith(std::vector<mbs::Snippet> snippets) {
        mbs::ActorType type;
        type.head = {.id = 1, .name = "Type"};
        type.snippets = std::move(snippets);
        reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
        reader->readData(mbs::resourcesFile({type}));
        auto list = ::tindral::mbs::io::mbsAs<::tindral::mbs::io::MbsDynamicList>(reader->getRoot());
        return ::tindral::mbs::io::mbsAs<io::mbs::actortype::MbsActorType>(list->readObject());
    }

    // Kept in the fixture so that the data behind the returned view stays open after actorTypeWith
    // returns.
    std::shared_ptr<::tindral::mbs::io::MbsReader> reader;
};

TEST_F(AttributeValuesTest, ValuesDecodedByTheirTypeText) {
    auto type = actorTypeWith({
        {.id = 7,
         .properties =
             {{.id = 1, .type = "number", .value = 3},
              {.id = 2, .type = "number", .value = 2.5},
              {.id = 3, .type = "text", .value = "hello"},
              {.id = 4, .type = "list", .value = ValueList{1, "two", ValueList{3}}},
              {.id = 5, .type = "list", .value = Value()},
              {.id = 10, .type = "list", .value = ValueList{}},
              {.id = 6,
               .type = "map",
               .value =
                   ValueMap{{"inner", ValueMap{{"deep", true}}}, {"items", ValueList{"x", "y"}}, {"n", 1}, {"n", 2}}},
              {.id = 7, .type = "map", .value = "not a map"},
              {.id = 8, .type = "bool", .value = true},
              {.id = 9, .type = "actortype", .value = Value()}}},
        {.id = 8, .enabled = false},
        {.id = 9, .properties = {}},
    });
    auto behaviors = AttributeValues::readBehaviors(type->getSnippets());
    ASSERT_TRUE(behaviors);
    EXPECT_EQ(behaviors->count(), 2);  // the disabled one leaves no entry
    EXPECT_FALSE(behaviors->exists("8"));
    auto instance = behaviors->get("7");
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->behaviorID, 7);
    EXPECT_TRUE(instance->enabled);
    const auto& v = *instance->values;
    // One type text, number, covers both kinds: the stored 3 stays an int and 2.5 a float.
    EXPECT_TRUE(v.get("1").isInt());
    EXPECT_EQ(v.get("1"), rt::Dynamic(3));
    EXPECT_TRUE(v.get("2").isFloat());
    EXPECT_EQ(v.get("2"), rt::Dynamic(2.5));
    EXPECT_EQ(v.get("3"), rt::Dynamic("hello"));

    auto list = v.get("4").as<rt::DynamicArray>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 3);
    EXPECT_EQ(list->get(1), rt::Dynamic("two"));
    // Elements of a list are not decoded further.
    EXPECT_TRUE(list->get(2).as<::tindral::mbs::io::MbsDynamicList>());

    EXPECT_TRUE(v.get("5").isNull()) << "a list stored as none decodes to null";
    // A list that was written but has no elements stays a list of length 0, distinct from the null
    // of property 5.
    ASSERT_TRUE(v.get("10").as<rt::DynamicArray>());
    EXPECT_EQ(v.get("10").as<rt::DynamicArray>()->length(), 0);
    auto map = v.get("6").as<rt::StringMap<rt::Dynamic>>();
    ASSERT_TRUE(map);
    // Four elements were written, but n occurs twice. The later one wins, which leaves three keys
    // and n at 2.
    EXPECT_EQ(map->count(), 3);
    EXPECT_EQ(map->get("n"), rt::Dynamic(2));
    // Unlike a list, a map decodes the maps and lists inside it as well, so readMap has to follow
    // nested blocks.
    auto inner = map->get("inner").as<rt::StringMap<rt::Dynamic>>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->get("deep"), rt::Dynamic(true));
    EXPECT_EQ(map->get("items").as<rt::DynamicArray>()->join(","), "x,y");
    // A value that does not fit its declared type decodes to null and does not disturb its
    // neighbours.
    EXPECT_TRUE(v.get("7").isNull());
    EXPECT_EQ(v.get("8"), rt::Dynamic(true));
    // A null value still keeps its key, so exists and isNull are both true for property 9.
    EXPECT_TRUE(v.exists("9"));
    EXPECT_TRUE(v.get("9").isNull());

    auto empty = behaviors->get("9");
    ASSERT_TRUE(empty);
    // A snippet without properties gets an empty map of values, not a null one.
    EXPECT_EQ(empty->values->count(), 0);
}

TEST_F(AttributeValuesTest, AMapThatContainsItselfIsDamage) {
    // A map element whose value is the map's own list block.
    auto writer = mbs::newWriter();
    // The 0 is a placeholder. The element starts 8 bytes into the block, with its typecode 4 bytes
    // in and its value 8 bytes in, and both are overwritten below so that the value points back to
    // the block.
    const std::int32_t block = mbs::writeMap(writer, ValueMap{{"self", 0}});
    writer->writeTypecode(block + 8 + 4, writer->typeNamed("list"));
    writer->writeInt(block + 8 + 8, block);
    auto bytes = writer->finish();
    auto r = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
    r->readData(bytes);
    auto list = std::static_pointer_cast<::tindral::mbs::io::MbsList>(
        ::tindral::mbs::io::MbsDynamicHelper::createListCursor(r, block));
    // Following the block would never end, so readMap has to notice the repetition and throw.
    EXPECT_THROW(AttributeValues::readMap(list), rt::TextError);
}

}  // namespace
}  // namespace tindral::test
