// The game schema's record views and the schema itself by name: where each view is found, what a view made by
// name reads from a file, and each one's members in declaration order.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Reflect.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/RegisterAll.h"
#include "tindral/io/mbs/MbsFont.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using tindral::test::mbs::textErrorOf;
namespace fx = tindral::test::mbs;
using GvNames = std::vector<std::string>;

// Finds a class by its registered name and throws when there is none, so a wrong name fails the
// test with a message. Registration runs on every call, which lets each test run alone and in any
// order. The reference is to the registry's own object, so the tests can compare classes by
// address.
const rt::Class& gvClass(const std::string& name) {
    tindral::registerAll();
    const rt::Class* cls = rt::ClassRegistry::find(name);
    if (!cls) throw std::runtime_error(name + " is not registered");
    return *cls;
}

// Calls a method purely by name, so a test touches a view as a script would, without its C++ type.
// A call without arguments passes an empty vector.
rt::Dynamic gvCall(const rt::Dynamic& target, const char* name, std::initializer_list<rt::Dynamic> args = {}) {
    return rt::reflect::callMethod(target, name, std::vector<rt::Dynamic>(args));
}

// Opens a file's bytes with the game schema. The reader is returned as a shared pointer because
// the tests pass it on as the data source of the views they create.
std::shared_ptr<tindral::mbs::io::MbsReader> gvOpen(std::vector<std::uint8_t> bytes) {
    auto reader = std::make_shared<tindral::mbs::io::MbsReader>(tindral::io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(bytes));
    return reader;
}

// In typecode order from 9: every view under its package, its class the one its parent's class extends, and a
// view made from its record type (as a dynamic value or a list makes one) reporting that class.
TEST(GameViewTables, EveryViewIsFoundUnderItsPackage) {
    // The position in this list is significant: entry i must have typecode 9 + i, so MbsFont at
    // index 4 is type 13 and the last of the 46 names is type 54. A new record type has to be
    // inserted where the schema declares it, or every later name fails.
    const GvNames names = {
        "com.tindral.io.mbs.MbsResource",
        "com.tindral.io.mbs.MbsBackground",
        "com.tindral.io.mbs.MbsCustomBlock",
        "com.tindral.io.mbs.MbsBlank",
        "com.tindral.io.mbs.MbsFont",
        "com.tindral.io.mbs.MbsMusic",
        "com.tindral.io.mbs.actortype.MbsActorType",
        "com.tindral.io.mbs.actortype.MbsSprite",
        "com.tindral.io.mbs.actortype.MbsAnimation",
        "com.tindral.io.mbs.actortype.MbsAnimShape",
        "com.tindral.io.mbs.game.MbsGame",
        "com.tindral.io.mbs.game.MbsAtlas",
        "com.tindral.io.mbs.game.MbsCollisionShape",
        "com.tindral.io.mbs.game.MbsCollisionGroup",
        "com.tindral.io.mbs.game.MbsCollisionPair",
        "com.tindral.io.mbs.scene.MbsSceneHeader",
        "com.tindral.io.mbs.scene.MbsTileset",
        "com.tindral.io.mbs.scene.MbsTile",
        "com.tindral.io.mbs.scene.MbsScene",
        "com.tindral.io.mbs.scene.MbsActorInstance",
        "com.tindral.io.mbs.scene.layers.MbsColorBackground",
        "com.tindral.io.mbs.scene.layers.MbsGradientBackground",
        "com.tindral.io.mbs.scene.layers.MbsLayer",
        "com.tindral.io.mbs.scene.layers.MbsInteractiveLayer",
        "com.tindral.io.mbs.scene.layers.MbsImageBackground",
        "com.tindral.io.mbs.scene.physics.MbsJoint",
        "com.tindral.io.mbs.scene.physics.MbsStickJoint",
        "com.tindral.io.mbs.scene.physics.MbsHingeJoint",
        "com.tindral.io.mbs.scene.physics.MbsSlidingJoint",
        "com.tindral.io.mbs.scene.physics.MbsRegion",
        "com.tindral.io.mbs.scene.physics.MbsTerrainRegion",
        "com.tindral.io.mbs.shape.MbsPoint",
        "com.tindral.io.mbs.shape.MbsShape",
        "com.tindral.io.mbs.shape.MbsCircle",
        "com.tindral.io.mbs.shape.MbsPolygon",
        "com.tindral.io.mbs.shape.MbsPolyRegion",
        "com.tindral.io.mbs.shape.MbsWireframe",
        "com.tindral.io.mbs.snippet.MbsSnippetDef",
        "com.tindral.io.mbs.snippet.MbsAttributeDef",
        "com.tindral.io.mbs.snippet.MbsBlock",
        "com.tindral.io.mbs.snippet.MbsEvent",
        "com.tindral.io.mbs.snippet.MbsSnippet",
        "com.tindral.io.mbs.snippet.MbsAttribute",
        "com.tindral.io.mbs.snippet.MbsMapElement",
        "com.tindral.io.mbs.game.autotile.MbsAutotileFormat",
        "com.tindral.io.mbs.game.autotile.MbsCorners",
    };
    const auto& schema = tindral::io::mbs::Typedefs::get();
    // A view needs a data source to be created. An empty writer serves, because only the classes
    // are examined and no record is read.
    auto writer = fx::newWriter();
    // The expected parent for record types that extend no other record type.
    const rt::Class& object = gvClass("mbs.io.MbsObject");
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const rt::Class& cls = gvClass(names[i]);
        // The cast gives null when the typecode belongs to something other than a record type, and
        // the assertion below then stops the test before the pointer is used.
        auto type = std::dynamic_pointer_cast<tindral::mbs::core::ComposedType>(
            schema->getType(static_cast<std::int32_t>(9 + i)));
        ASSERT_TRUE(type);
        // The part after the last dot must be the schema's own name for the type, so
        // com.tindral.io.mbs.MbsFont has to meet MbsFont.
        EXPECT_EQ(names[i].substr(names[i].rfind('.') + 1), type->getName());
        auto view = type->createInstance(writer);
        EXPECT_EQ(view->getClass(), &cls);
        const rt::Class* parent = &object;
        // The parent's class is taken from a view of the parent type, not from a name. This ties
        // the two hierarchies together: a view whose class extends the wrong base fails even if
        // both names are registered.
        if (auto parentType = type->getParent()) parent = parentType->createInstance(writer)->getClass();
        EXPECT_EQ(cls.parent(), parent);
    }
    EXPECT_EQ(&gvClass("com.tindral.io.mbs.Typedefs"), schema->getClass());
    // The static field and the static method must both lead to the one shared schema object, not
    // to a copy.
    EXPECT_EQ(gvClass("com.tindral.io.mbs.Typedefs").getStatic("instance").as<tindral::io::mbs::Typedefs>(), schema);
    EXPECT_EQ(gvClass("com.tindral.io.mbs.Typedefs").callStatic("get", {}).as<tindral::io::mbs::Typedefs>(), schema);
}

// Views made by name stand on records of written files: a font through its inherited and own getters, a custom
// block's list of blanks, a scene's terrain outline with its embedded position, and a region's dynamic shape.
// What a view reaches comes back as views of their own classes, read by name too.
TEST(GameViewTables, AViewMadeByNameReadsItsRecord) {
    fx::Font font{.head = {.id = 7, .name = "Glyphs", .atlasID = 2}, .alphabet = "AB", .height = 9, .rowHeight = 11};
    fx::CustomBlock block;
    block.head = {.id = 8, .name = "Block"};
    block.blanks = {{"count", "int"}, {"label", "text"}};
    // The order of the records matters, since they are read back one after another below.
    auto resources = gvOpen(fx::resourcesFile({font, block}));
    const rt::Dynamic root = tindral::mbs::io::toDynamic(resources->getRoot());
    // Each readObject call returns the next record of the root list, so the first call gives the
    // font and the second the custom block.
    const rt::Dynamic fontRecord = gvCall(root, "readObject");
    const rt::Dynamic blockRecord = gvCall(root, "readObject");
    // The static type of both values is only a dynamic, so the class reported here comes from the
    // type stored with the record.
    EXPECT_EQ(rt::reflect::className(fontRecord), "com.tindral.io.mbs.MbsFont");
    EXPECT_EQ(rt::reflect::className(blockRecord), "com.tindral.io.mbs.MbsCustomBlock");

    const rt::Class& fonts = gvClass("com.tindral.io.mbs.MbsFont");
    const rt::Dynamic fontView(fonts.create(std::vector<rt::Dynamic>{rt::Dynamic(resources)}));
    // A view made by name has a data source but no record yet. Giving it the address of a record
    // found through the list points it there, and the getters below depend on this step.
    gvCall(fontView, "setAddress", {gvCall(fontRecord, "getAddress")});
    // The id, name and atlas come through getters inherited from the resource view, the alphabet
    // and heights through the font's own.
    EXPECT_EQ(gvCall(fontView, "getId"), rt::Dynamic(7));
    EXPECT_EQ(gvCall(fontView, "getName"), rt::Dynamic("Glyphs"));
    EXPECT_EQ(gvCall(fontView, "getAtlasID"), rt::Dynamic(2));
    EXPECT_EQ(gvCall(fontView, "getAlphabet"), rt::Dynamic("AB"));
    EXPECT_EQ(gvCall(fontView, "getHeight"), rt::Dynamic(9));
    EXPECT_EQ(gvCall(fontView, "getRowHeight"), rt::Dynamic(11));
    // Setters can be found and called by name on any view, but on one that stands on a reader they
    // fail with this text.
    EXPECT_EQ(textErrorOf([&] { gvCall(fontView, "setName", {"Other"}); }), "Can't write on an MBS reader");

    const rt::Dynamic blockView(
        gvClass("com.tindral.io.mbs.MbsCustomBlock").create(std::vector<rt::Dynamic>{rt::Dynamic(resources)}));
    gvCall(blockView, "setAddress", {gvCall(blockRecord, "getAddress")});
    const rt::Dynamic blanks = gvCall(blockView, "getBlanks");
    EXPECT_EQ(rt::reflect::field(blockView, "_blanks"), blanks);  // the cached cursor, re-pointed
    ASSERT_EQ(gvCall(blanks, "length"), rt::Dynamic(2));
    const rt::Dynamic first = gvCall(blanks, "getNextObject");
    EXPECT_EQ(rt::reflect::className(first), "com.tindral.io.mbs.MbsBlank");
    EXPECT_EQ(gvCall(first, "getName"), rt::Dynamic("count"));
    // The list cursor has moved on by one, so this call gives the second blank, label, whose type
    // is text.
    EXPECT_EQ(gvCall(gvCall(blanks, "getNextObject"), "getType"), rt::Dynamic("text"));

    // The region is given only an id, so its shape comes from the fixture's defaults. The
    // outline's position is apart from its points, which lets the embedded record be checked by
    // itself.
    fx::Scene scene{.regions = {{.id = 4}}, .terrain = {{.position = {3, 5}, .points = {{0, 0}, {6, 0}, {6, 6}}}}};
    auto sceneData = gvOpen(fx::sceneFile(scene));
    const rt::Dynamic sceneView(
        gvClass("com.tindral.io.mbs.scene.MbsScene").create(std::vector<rt::Dynamic>{rt::Dynamic(sceneData)}));
    // The root of a scene file is the scene record itself, while the root of a resources file is a
    // list. Its address can therefore be used directly, without readObject.
    gvCall(sceneView, "setAddress", {gvCall(tindral::mbs::io::toDynamic(sceneData->getRoot()), "getAddress")});
    const rt::Dynamic terrain = gvCall(sceneView, "getTerrain");
    // As with the blanks, the getter returns the cursor the view already holds, so a caller that
    // keeps the result shares it with the view.
    EXPECT_EQ(rt::reflect::field(sceneView, "_terrain"), terrain);
    ASSERT_EQ(gvCall(terrain, "length"), rt::Dynamic(1));
    const rt::Dynamic outline = gvCall(terrain, "getNextObject");
    EXPECT_EQ(rt::reflect::className(outline), "com.tindral.io.mbs.shape.MbsWireframe");
    EXPECT_EQ(gvCall(gvCall(outline, "getPoints"), "length"), rt::Dynamic(3));
    const rt::Dynamic position = gvCall(outline, "getPosition");
    EXPECT_EQ(rt::reflect::field(outline, "_position"), position);
    EXPECT_EQ(rt::reflect::className(position), "com.tindral.io.mbs.shape.MbsPoint");
    // The point is stored inside the outline's record, 4 bytes from its start, and not behind a
    // pointer. Its view therefore stands at the outline's address plus 4.
    EXPECT_EQ(gvCall(position, "getAddress").toInt(), gvCall(outline, "getAddress").toInt() + 4);
    EXPECT_EQ(gvCall(position, "getX"), rt::Dynamic(3));
    EXPECT_EQ(gvCall(position, "getY"), rt::Dynamic(5));
    // The two chained calls step to the first and only region of the scene.
    const rt::Dynamic region = gvCall(gvCall(sceneView, "getRegions"), "getNextObject");
    EXPECT_EQ(gvCall(region, "getId"), rt::Dynamic(4));
    const rt::Dynamic shape = gvCall(region, "getShape");
    // The shape is a dynamic value: the file names its type, and the getter returns a view of that
    // class. A width getter can then be called on it by name.
    EXPECT_EQ(rt::reflect::className(shape), "com.tindral.io.mbs.shape.MbsPolyRegion");
    EXPECT_EQ(gvCall(shape, "getWidth"), rt::Dynamic(10));
}

// The schema is fixed once built and a view's getters rely on their cursors: by name those are read, never
// replaced, and nothing is made without data to read.
TEST(GameViewTables, TheSchemaAndTheCursorsAreReadOnlyByName) {
    const rt::Class& fonts = gvClass("com.tindral.io.mbs.MbsFont");
    // Called for its effect: the schema must be built before the type and field below are copied,
    // or the later comparisons could pass by matching null with null.
    tindral::io::mbs::Typedefs::get();
    const auto type = tindral::io::mbs::MbsFont::MBS_FONT;
    const auto height = tindral::io::mbs::MbsFont::height;
    // Refusal is reported by a false result, not by an exception. The comparisons that follow show
    // that the old values are still in place.
    EXPECT_FALSE(fonts.setStatic("MBS_FONT", rt::Dynamic()));
    EXPECT_FALSE(fonts.setStatic("height", rt::Dynamic()));
    EXPECT_EQ(fonts.getStatic("MBS_FONT").as<tindral::mbs::core::ComposedType>(), type);
    EXPECT_EQ(fonts.getStatic("height").as<tindral::mbs::core::MbsField>(), height);
    EXPECT_FALSE(gvClass("com.tindral.io.mbs.Typedefs").setStatic("instance", rt::Dynamic()));

    const rt::Class& blocks = gvClass("com.tindral.io.mbs.MbsCustomBlock");
    // No address is set, because the test looks only at the cursor field and reads no record.
    auto block = blocks.create(std::vector<rt::Dynamic>{rt::Dynamic(fx::newWriter())});
    ASSERT_TRUE(block);
    const rt::Dynamic blanks = blocks.getField(*block, "_blanks");
    // The cursor exists as soon as the view is created, before the first getBlanks call, and the
    // getter relies on finding it.
    EXPECT_TRUE(blanks.as<rt::Object>());
    EXPECT_FALSE(blocks.setField(*block, "_blanks", rt::Dynamic()));
    EXPECT_EQ(blocks.getField(*block, "_blanks"), blanks);

    // Leaving out the data source counts as passing null. Creation fails at once with this text,
    // so no view without data comes into being.
    EXPECT_EQ(textErrorOf([&] { fonts.create({}); }), "Null Object Reference");
    // The static list maker keeps the same rule for an explicit null.
    EXPECT_EQ(textErrorOf([&] { fonts.callStatic("new_MbsFont_list", std::vector<rt::Dynamic>{rt::Dynamic()}); }),
              "Null Object Reference");
    auto list = fonts.callStatic("new_MbsFont_list", std::vector<rt::Dynamic>{rt::Dynamic(fx::newWriter())});
    // The list made for fonts need only be an MbsList or a class derived from it, so the test asks
    // for an instance and does not compare class names.
    EXPECT_TRUE(gvClass("mbs.io.MbsList").isInstance(*list.as<rt::Object>()));
}

// Each kind's members by name, its own first and then what it inherits: a parent kind, a child kind, a child
// with a list of records, a kind with an embedded record, and the schema.
TEST(GameViewTables, EachKindListsItsMembersInDeclarationOrder) {
    // The three expected lists for one class. Each is compared as a whole vector, so a missing,
    // extra or misplaced member fails the test.
    struct Case {
        const char* name;
        GvNames fields, methods, statics;
    };
    // Joins two lists with the first in front. The head is taken by value, so the shared lists
    // below stay unchanged and can be used for several cases.
    auto with = [](GvNames head, const GvNames& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // What each view inherits from the base object, placed after everything of its own.
    const GvNames object{"data", "address"};
    const GvNames objectOps{"getMbs", "getAddress", "setAddress"};
    // Shared by the resource view itself and by the font and custom block views that extend it.
    const GvNames resourceOps{"getAtlasID", "setAtlasID", "getDescription", "setDescription",
                              "getId",      "setId",      "getName",        "setName"};
    // Nested calls mirror the inheritance: own methods, then the resource's, then the object's.
    // Statics are not inherited, so atlasID is listed for the resource but not for the font. A
    // list of records has a getter and a create method in place of a setter, and an embedded
    // record such as the circle's position has a getter alone; both add an underscored cursor
    // field.
    const Case cases[] = {
        {"com.tindral.io.mbs.MbsResource",
         object,
         with(with({"getMbsType", "allocateNew"}, resourceOps), objectOps),
         {"atlasID", "description", "id", "name", "MBS_RESOURCE", "initializeType", "new_MbsResource_list"}},
        {"com.tindral.io.mbs.MbsFont",
         object,
         with(with({"getMbsType", "allocateNew", "getAlphabet", "setAlphabet", "getReadableImages", "setReadableImages",
                    "getHeight", "setHeight", "getOffsets", "setOffsets", "getPrerendered", "setPrerendered",
                    "getRowHeight", "setRowHeight"},
                   resourceOps),
              objectOps),
         {"alphabet", "readableImages", "height", "offsets", "prerendered", "rowHeight", "MBS_FONT", "initializeType",
          "new_MbsFont_list"}},
        {"com.tindral.io.mbs.MbsCustomBlock",
         with({"_blanks"}, object),
         with(with({"getMbsType",    "allocateNew",  "getBlocktag",  "setBlocktag", "getBlocktype",
                    "setBlocktype",  "getCode",      "setCode",      "getGlobal",   "setGlobal",
                    "getGui",        "setGui",       "getMessage",   "setMessage",  "getReturnType",
                    "setReturnType", "getSnippetID", "setSnippetID", "getBlanks",   "createBlanks"},
                   resourceOps),
              objectOps),
         {"blocktag", "blocktype", "code", "global", "gui", "message", "returnType", "snippetID", "blanks",
          "MBS_CUSTOM_BLOCK", "initializeType", "new_MbsCustomBlock_list"}},
        {"com.tindral.io.mbs.shape.MbsCircle",
         with({"_position"}, object),
         with({"getMbsType", "allocateNew", "getPosition", "getRadius", "setRadius"}, objectOps),
         {"position", "radius", "MBS_CIRCLE", "initializeType", "new_MbsCircle_list"}},
        {"com.tindral.io.mbs.Typedefs",
         {"types"},
         {"addTypes", "getHash", "getTypes", "getTypecode", "getType"},
         {"instance", "get"}},
    };
    for (const Case& c : cases) {
        // Adds the class name to failures, since the comparisons below are the same for every
        // case.
        SCOPED_TRACE(c.name);
        const rt::Class& cls = gvClass(c.name);
        EXPECT_EQ(cls.listFields(), c.fields);
        EXPECT_EQ(cls.listMethods(), c.methods);
        EXPECT_EQ(cls.listStatics(), c.statics);
    }
}

}  // namespace
