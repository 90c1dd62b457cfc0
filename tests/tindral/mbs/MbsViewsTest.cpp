// How views, list cursors and dynamic values behave over the bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using namespace tindral::io::mbs;
using tindral::mbs::core::MbsTypes;
using tindral::test::mbs::patchInt;
using tindral::test::mbs::textErrorOf;
namespace fx = tindral::test::mbs;
using Bytes = std::vector<std::uint8_t>;

// Opens bytes the way the tests below need them: one reader for each call, with the full typedef
// set, and readData done before the reader is handed out.
std::shared_ptr<MbsReader> openBytes(Bytes bytes) {
    auto reader = std::make_shared<MbsReader>(Typedefs::get(), false, true);
    reader->readData(std::move(bytes));
    return reader;
}

// Reads the root and casts it to the view type the test expects. The local pointer to the reader
// ends with the statement, so the returned view has to hold on to whatever it needs of it. The
// check is an EXPECT because an ASSERT can't be used in a function that returns a value; a wrong
// root type is reported here and gives a null view.
template <class V>
std::shared_ptr<V> root(Bytes bytes) {
    auto view = mbsAs<V>(openBytes(std::move(bytes))->getRoot());
    EXPECT_TRUE(view);
    return view;
}

TEST(MbsViews, ListGetterRepointsOneCursorAndStartsOver) {
    // Three actors with two, one and no snippets, so the length tells which actor's list the
    // shared cursor is on.
    auto scene = root<scene::MbsScene>(
        fx::sceneFile({.actors = {{.aid = 1, .snippets = {{10}, {11}}}, {.aid = 2, .snippets = {{20}}}, {.aid = 3}}}));
    auto actors = scene->getActorInstances();
    // The getter makes its cursor once and returns it again. Anyone holding the pointer sees it
    // move back to the first element on the next call.
    EXPECT_EQ(scene->getActorInstances(), actors);
    const auto& first = actors->getNextObject();
    auto snippets = first->getSnippets();
    ASSERT_EQ(snippets->length(), 2);
    EXPECT_EQ(snippets->getNextObject()->getId(), 10);
    // Moving to the second actor changes what first reads as well, because both references name
    // one view. Values needed from an earlier element have to be copied out before the next
    // getNextObject.
    const auto& second = actors->getNextObject();
    EXPECT_EQ(&first, &second);  // one element view
    EXPECT_EQ(second->getAid(), 2);
    EXPECT_EQ(second->getSnippets(), snippets);  // the same cursor, now on the second actor's list
    // snippets was not reassigned: the getter call above moved it, and its length went from 2 to
    // 1.
    EXPECT_EQ(snippets->length(), 1);
    EXPECT_EQ(snippets->getNextObject()->getId(), 20);
    actors->getNextObject();
    EXPECT_EQ(snippets->length(), 1);               // moving the element view does not move its cursors
    EXPECT_EQ(second->getSnippets()->length(), 0);  // a list at 0 is empty, not null
    // An empty list has no block to take an element type from, so the type left from the previous
    // actor has to be cleared.
    EXPECT_EQ(snippets->type, nullptr);
    EXPECT_EQ(scene->getActorInstances()->getNextObject()->getAid(), 1);  // the getter starts over
    // The cursor is shared per field, not per view: layers and joints can be walked side by side.
    // The casts give the two pointers a common type to compare.
    EXPECT_NE(static_cast<MbsListBase*>(scene->getLayers().get()), static_cast<MbsListBase*>(scene->getJoints().get()));
}

// Checks the stride of record lists. Elements start after the eight-byte block header and follow
// without padding: a snippet takes 9 bytes, giving 8, 17 and 26, and an attribute takes 16, giving
// 8, 24 and 40. Records can therefore stand at addresses that are not multiples of four.
TEST(MbsViews, RecordListElementsFollowEachOtherByTheStoredSize) {
    auto writer = fx::newWriter();
    auto list = snippet::MbsSnippet::new_MbsSnippet_list(writer);
    const std::int32_t block = list->allocateNew(3);
    EXPECT_EQ(list->getNextObject()->getAddress(), block + 8);
    EXPECT_EQ(list->getNextObject()->getAddress(), block + 17);
    const auto& third = list->getNextObject();
    EXPECT_EQ(third->getAddress(), block + 26);
    // Allocated while the outer list is still in use; the new block has its own address, so the
    // offsets below are counted from b.
    auto properties = third->createProperties(3);
    const std::int32_t b = properties->getAddress();
    EXPECT_EQ(properties->getNextObject()->getAddress(), b + 8);
    EXPECT_EQ(properties->getNextObject()->getAddress(), b + 24);
    EXPECT_EQ(properties->getNextObject()->getAddress(), b + 40);
    // The cursor checks its own length. A fourth step would otherwise land on whatever follows the
    // block.
    EXPECT_EQ(textErrorOf([&] { properties->getNextObject(); }).substr(0, 40),
              "Can't read mbs. Read past the end of the");
}

// A record held by value has no address stored in its owner; its view is placed at the owner's
// address plus the field's offset. The circle's position comes first, at 0, while the wireframe's
// follows a four-byte list address.
TEST(MbsViews, EmbeddedRecordsStandInsideTheirOwner) {
    auto writer = fx::newWriter();
    auto circle = writer->newRecord<shape::MbsCircle>();
    auto wire = writer->newRecord<shape::MbsWireframe>();
    auto corners = writer->newRecord<game::autotile::MbsCorners>();
    EXPECT_EQ(circle->getPosition()->getAddress(), circle->getAddress());
    EXPECT_EQ(wire->getPosition()->getAddress(), wire->getAddress() + 4);
    // A point is two four-byte floats, so two corners of 8 bytes each come before this one.
    EXPECT_EQ(corners->getBottomLeft()->getAddress(), corners->getAddress() + 16);
    EXPECT_EQ(corners->getTopLeft(), corners->getTopLeft());
    corners->getBottomLeft()->setY(7.25);
    // y is four bytes into the corner, so 16 + 4 gives 20. Reading it straight from the writer
    // proves that the embedded view writes into the owner's bytes and not into a copy.
    EXPECT_EQ(writer->readFloat(corners->getAddress() + 20), 7.25);
}

TEST(MbsViews, ChildViewsReadTheParentsFieldsAtTheParentsOffsets) {
    auto list = root<MbsDynamicList>(fx::resourcesFile({fx::Font{.head = {5, "Pixel", 2}, .height = 9}}));
    auto font = mbsAs<MbsFont>(list->readObject());
    ASSERT_TRUE(font);
    // Places a view of the parent type on the font's address. This works only while a child's
    // layout begins with the parent's fields at unchanged offsets.
    MbsResource head(font->getMbs());
    head.setAddress(font->getAddress());
    EXPECT_EQ(head.getName(), "Pixel");
    EXPECT_EQ(font->getName(), "Pixel");
    EXPECT_EQ(head.getId(), 5);
    EXPECT_EQ(head.getAtlasID(), 2);
    // Four parent fields of four bytes make 16, alphabet adds 4 and the boolean readableImages
    // adds 1, so height starts at 21.
    EXPECT_EQ(font->getMbs()->readInt(font->getAddress() + 21), 9);
}

// Shows the cost of each way of reading. A pool keeps one view to reuse for a type, which saves
// objects but changes earlier results; a plain read gives a view that stays where it is.
TEST(MbsViews, ReadDynamicMakesNewObjectsAndPoolsShareThem) {
    auto sprite = fx::Sprite{.animations = {{.shapes = {{fx::Shape::circle(3)}}}}};
    auto list =
        root<MbsDynamicList>(fx::resourcesFile({fx::ActorType{.head = {1}}, fx::ActorType{.head = {2}}, sprite}));
    auto pool = MbsDynamicHelper::createObjectPool();
    auto a = mbsAs<actortype::MbsActorType>(list->readObjectUsingPool(pool));
    EXPECT_EQ(a->getId(), 1);
    auto b = mbsAs<actortype::MbsActorType>(list->readObjectUsingPool(pool));
    EXPECT_EQ(a, b);
    // a was read as the first actor type, yet now reports the second, because the pool moved the
    // shared view. Without a pool a would still say 1.
    EXPECT_EQ(a->getId(), 2);
    auto s = mbsAs<actortype::MbsSprite>(list->readObject());
    const auto& shape = s->getAnimations()->getNextObject()->getShapes()->getNextObject();
    auto one = mbsAs<shape::MbsCircle>(shape->getShape());
    auto two = mbsAs<shape::MbsCircle>(shape->getShape());
    // Two reads of the same field give separate views over the same bytes: the pointers differ and
    // the addresses agree.
    EXPECT_NE(one, two);
    EXPECT_EQ(one->getAddress(), two->getAddress());
}

TEST(MbsViews, DynamicListsGetTheCursorOfTheirStoredElementType) {
    auto writer = fx::newWriter();
    // Writes a list of one element by hand: the length, the element's typecode four bytes on, then
    // room for the element. The element's value is left unset, since only the cursor type chosen
    // from the typecode is under test.
    const auto block = [&](const std::shared_ptr<tindral::mbs::core::MbsType>& type) {
        const std::int32_t at = writer->allocate(8 + type->getSize());
        writer->writeInt(at, 1);
        writer->writeTypecode(at + 4, type);
        return at;
    };
    const std::vector<std::shared_ptr<tindral::mbs::core::MbsType>> types = {
        MbsTypes::BOOLEAN, MbsTypes::FLOAT,   MbsTypes::INTEGER,
        MbsTypes::STRING,  MbsTypes::DYNAMIC, snippet::MbsAttribute::MBS_ATTRIBUTE};
    auto values = std::make_shared<MbsDynamicList>(writer);
    // One slot more than there are types, for the null list that comes first.
    const std::int32_t at = values->allocateNew(static_cast<std::int32_t>(types.size()) + 1);
    writer->setRoot(std::shared_ptr<MbsObject>(values));
    writer->writeTypecode(at + 8, MbsTypes::LIST);  // a list at 0: null
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Slot 0 at at + 8 belongs to the null list, so the lists begin at at + 16 and go up by 8:
        // the last, with i = 5, is at at + 56. The typecode fills the first four bytes and the
        // block's address the next four.
        const std::int32_t element = at + 16 + 8 * static_cast<std::int32_t>(i);
        writer->writeTypecode(element, MbsTypes::LIST);
        writer->writeInt(element + 4, block(types[i]));
    }
    auto list = root<MbsDynamicList>(writer->finish());
    ASSERT_EQ(list->length(), 7);
    // Reading the null still moves the cursor on, so the next read is the boolean list.
    EXPECT_TRUE(mbsIsNull(list->readObject()));
    // std::get throws when the value is not an object, so a null in the wrong place stops the
    // test. The calls below must keep the order of types.
    const auto next = [&] { return std::get<std::shared_ptr<MbsObject>>(list->readObject()); };
    EXPECT_TRUE(std::dynamic_pointer_cast<MbsBoolList>(next()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MbsFloatList>(next()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MbsIntList>(next()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MbsStringList>(next()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MbsDynamicList>(next()));
    auto records = std::dynamic_pointer_cast<MbsList>(next());
    ASSERT_TRUE(records);
    // Record types have no list class of their own here: they share MbsList, and its obj is the
    // view that tells which record it steps over.
    EXPECT_TRUE(std::dynamic_pointer_cast<snippet::MbsAttribute>(records->obj));
    EXPECT_EQ(records->elementSize, 16);
}

// Fixes how much of a boolean's four-byte payload counts. The values are written normally first
// and then patched in the finished bytes, because writeObject gives no way to set the other three
// bytes.
TEST(MbsViews, DynamicBooleansReadOnlyTheFirstPayloadByte) {
    auto writer = fx::newWriter();
    auto values = std::make_shared<MbsDynamicList>(writer);
    const std::int32_t block = values->allocateNew(2);
    values->writeObject(true);
    values->writeObject(false);
    writer->setRoot(std::shared_ptr<MbsObject>(values));
    Bytes bytes = writer->finish();
    // The element starts 8 bytes into the block and its payload 4 bytes later. The word is stored
    // with its high byte first, so the bytes are 01 00 00 00 and the value is true.
    patchInt(bytes, static_cast<std::size_t>(block) + 8 + 4, 0x01000000);
    // Here the bytes are 00 00 00 01. Reading the whole word would make this true; reading one
    // byte makes it false.
    patchInt(bytes, static_cast<std::size_t>(block) + 16 + 4, 0x00000001);
    auto list = root<MbsDynamicList>(bytes);
    EXPECT_TRUE(std::get<bool>(list->readObject()));
    EXPECT_FALSE(std::get<bool>(list->readObject()));
}

TEST(MbsViews, CursorsStepByTheStoredElementSize) {
    // An integer cursor over a block of 8-byte dynamic values reads every other word.
    auto writer = fx::newWriter();
    auto values = std::make_shared<MbsDynamicList>(writer);
    values->allocateNew(2);
    values->writeObject(5);
    values->writeObject(6);
    auto tile = writer->newRecord<scene::MbsTile>();
    // The static field descriptor gives the offset inside the record. Writing the address directly
    // puts a list of another element type into the field, which the typed interface would not do.
    writer->writeInt(tile->getAddress() + scene::MbsTile::durations->getAddress(), values->getAddress());
    writer->setRoot(std::shared_ptr<MbsObject>(tile));
    auto durations = root<scene::MbsTile>(writer->finish())->getDurations();
    // The type and stride come from the block and not from the field's declared type.
    EXPECT_EQ(durations->type, MbsTypes::DYNAMIC);
    EXPECT_EQ(durations->elementSize, 8);
    ASSERT_EQ(durations->length(), 2);
    EXPECT_EQ(durations->readInt(), 1);  // the typecode of the first value
    // Steps of 8 bring the second read to the typecode of the next value, again 1. Steps of 4
    // would have given the stored 5.
    EXPECT_EQ(durations->readInt(), 1);
}

// Goes through the writing side of views, embedded elements, lists and the reader itself, all
// reached from one opened scene, so that a new path around the check would show up.
TEST(MbsViews, TheReaderRefusesEveryWritingMember) {
    auto scene = root<scene::MbsScene>(fx::sceneFile({.actors = {{}}, .regions = {{}}}));
    const auto& actor = scene->getActorInstances()->getNextObject();
    const auto& region = scene->getRegions()->getNextObject();
    const std::function<void()> writes[] = {
        [&] { scene->setWidth(3); },
        [&] { scene->setRetainAtlases(true); },
        [&] { scene->setGravityX(1); },
        [&] { scene->setName("x"); },
        [&] { region->setShape(MbsDynamic{}); },
        [&] { mbsAs<shape::MbsPolyRegion>(region->getShape())->getPoints()->getNextObject()->setX(1); },
        [&] { scene->getLayers()->writeObject(1); },
        [&] { std::make_shared<MbsBoolList>(scene->getMbs())->writeBool(true); },
        [&] { actor->getSnippets()->getMbs()->writeTypecode(0, MbsTypes::INTEGER); },
    };
    // The whole text is compared, so failing for another reason does not count as a refusal.
    for (const auto& w : writes) EXPECT_EQ(textErrorOf(w), "Can't write on an MBS reader");
    const std::function<void()> creators[] = {
        [&] { scene->createActorInstances(1); },
        [&] { scene->createAtlasMembers(0); },
        [&] { actor->createSnippets(2); },
    };
    for (const auto& c : creators) EXPECT_EQ(textErrorOf(c), "Can't allocate new objects when reading");
    EXPECT_EQ(textErrorOf([&] { actor->allocateNew(); }), "Can't allocate on an MBS reader");
    // The first entry tried to set the width to 3; the fixture's 320 shows that the bytes stayed
    // as they were.
    EXPECT_EQ(scene->getWidth(), 320);
}

TEST(MbsViews, OnlyRecordViewsHaveARecordType) {
    auto writer = fx::newWriter();
    MbsObject base(writer);
    MbsIntList list(writer);
    // The base method exists but throws, so a plain view or a list cursor asked for its record
    // type reports a missing override instead of returning null. Record views such as the hinge
    // joint override it.
    EXPECT_EQ(textErrorOf([&] { base.getMbsType(); }), "Must override getMbsType in MbsObject subclasses");
    EXPECT_EQ(textErrorOf([&] { list.getMbsType(); }), "Must override getMbsType in MbsObject subclasses");
    EXPECT_EQ(scene::physics::MbsHingeJoint(writer).getMbsType()->getName(), "MbsHingeJoint");
}

// The generated field walk visits the parent's fields first, in layout order, through the getters.
TEST(MbsViews, VisitFieldsWalksTheLayoutInOrder) {
    // Collects names from whichever method is called, so the order is recorded across kinds and
    // not for each kind apart.
    struct Names : MbsFieldVisitor {
        std::vector<std::string> names;
        void visitBool(MbsObject&, const tindral::mbs::core::MbsField& f, bool) override {
            names.push_back(f.getName());
        }
        void visitInt(MbsObject&, const tindral::mbs::core::MbsField& f, std::int32_t) override {
            names.push_back(f.getName());
        }
        void visitFloat(MbsObject&, const tindral::mbs::core::MbsField& f, double) override {
            names.push_back(f.getName());
        }
        void visitString(MbsObject&, const tindral::mbs::core::MbsField& f, const std::string&) override {
            names.push_back(f.getName());
        }
        void visitDynamic(MbsObject&, const tindral::mbs::core::MbsField& f, const MbsDynamic&) override {
            names.push_back(f.getName());
        }
        void visitList(MbsObject&, const tindral::mbs::core::MbsField& f, MbsListBase&) override {
            names.push_back(f.getName());
        }
        void visitRecord(MbsObject&, const tindral::mbs::core::MbsField& f, MbsObject&) override {
            names.push_back(f.getName());
        }
    } visitor;
    auto writer = fx::newWriter();
    writer->intern("");
    writer->newRecord<MbsFont>()->visitFields(visitor);
    // The first four names belong to the resource part, the other six to the font itself.
    EXPECT_EQ(visitor.names,
              (std::vector<std::string>{"atlasID", "description", "id", "name", "alphabet", "readableImages", "height",
                                        "offsets", "prerendered", "rowHeight"}));
    // The visitor keeps adding to its list, so it has to be emptied before the second walk.
    visitor.names.clear();
    writer->newRecord<shape::MbsWireframe>()->visitFields(visitor);
    // The embedded position is handed over as one record. The walk does not go into it, so its x
    // and y are not listed; a visitor that wants them has to visit the record itself.
    EXPECT_EQ(visitor.names, (std::vector<std::string>{"points", "position"}));
}

}  // namespace

namespace {

// Goes through the alternatives of MbsDynamic one by one, checking that each keeps its kind in the
// runtime's value: an integer stays an integer and does not turn into a float.
TEST(MbsViews, DynamicValuesConvertToTheRuntimesDynamic) {
    using tindral::mbs::io::MbsDynamic;
    using tindral::mbs::io::MbsObject;
    // Qualified: rt::toDynamic, found through MbsObject's base, would take the variant as it is.
    namespace io = tindral::mbs::io;
    EXPECT_TRUE(io::toDynamic(MbsDynamic{}).isNull());
    EXPECT_TRUE(io::toDynamic(MbsDynamic{true}).isBool());
    // The literal is given the exact type of the alternative it should fill, so the choice does
    // not depend on conversion rules.
    EXPECT_EQ(io::toDynamic(MbsDynamic{std::int32_t{-4}}).toInt(), -4);
    EXPECT_TRUE(io::toDynamic(MbsDynamic{2.5}).isFloat());
    EXPECT_TRUE(io::toDynamic(MbsDynamic{std::string("x")}).isString());
    auto writer = tindral::test::mbs::newWriter();
    std::shared_ptr<MbsObject> point = writer->newRecord<tindral::io::mbs::shape::MbsPoint>();
    // The same pointer comes back, so the runtime value shares the view and doesn't copy it.
    EXPECT_EQ(io::toDynamic(point).object(), point);
}

}  // namespace
