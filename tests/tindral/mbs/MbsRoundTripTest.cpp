// Every record kind written by the fixture builders and read back through the views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using namespace tindral::io::mbs;
namespace fx = tindral::test::mbs;

// The reader is a local, but the views handed out through the root share ownership of it, so the
// result may outlive this call. With eager false, a string is decoded only when a getter asks for
// it.
MbsDynamic rootOf(std::vector<std::uint8_t> bytes, bool eager = true) {
    auto reader = std::make_shared<MbsReader>(Typedefs::get(), false, eager);
    reader->readData(std::move(bytes));
    return reader->getRoot();
}

// readInt moves the list on, so the list stands at its end afterwards and the same list object
// cannot be gone over a second time. An empty list gives an empty vector.
std::vector<int> ints(const std::shared_ptr<MbsIntList>& list) {
    std::vector<int> out;
    for (int i = 0; i < list->length(); ++i) out.push_back(list->readInt());
    return out;
}

// Works for any list whose elements have getX and getY. getNextObject moves one view from record
// to record, so p is good only until the next step. The coordinates are copied out at once for
// that reason; keeping the views instead would leave several handles on the last point.
template <class List>
std::vector<std::pair<double, double>> points(const std::shared_ptr<List>& list) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < list->length(); ++i) {
        const auto& p = list->getNextObject();
        out.emplace_back(p->getX(), p->getY());
    }
    return out;
}

using Points = std::vector<std::pair<double, double>>;

// A whole game goes through the fixture builder, the bytes and the view. List lengths are checked
// with ASSERT_EQ before stepping, because a step past the last element throws and would hide the
// real difference.
TEST(MbsRoundTrip, GameFile) {
    fx::Game game;
    // The second shape has no points and the second atlas no members, so empty lists nested in a
    // record are written and read as well.
    game.shapes = {{7, {{0, 0}, {32, 0}, {32, 32}}}, {8, {}}};
    game.atlases = {{1, "Always", {3, 4}, true}, {2, "Menu", {}, false}};
    // The fields are positional: id 5, the name, 2 across, 3 down, two sets of corners and the
    // flags. Each set holds four points in the order top left, top right, bottom left, bottom
    // right. The 3.5 in the last point shows that coordinates are not cut down to whole numbers.
    game.autotileFormats = {
        {5, "Quarters", 2, 3, {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {{{2, 0}, {3, 0}, {2, 1}, {3.5, 1}}}}, {1, 0, -1}}};
    game.groups = {{4, "Ships"}, {5, "Rocks"}};
    game.collisionPairs = {{4, 5}, {4, 4}};
    // The six values differ in kind: int, double, string, bool, list and map. Their order matters,
    // since the checks step through the list by position and do not look keys up.
    game.gameAttributes = {{"lives", 3},
                           {"speed", 1.5},
                           {"name", "Vigil"},
                           {"on", true},
                           {"scores", fx::ValueList{10, 20}},
                           {"options", fx::ValueMap{{"sound", false}}}};
    auto v = mbsAs<game::MbsGame>(rootOf(fx::gameFile(game)));
    ASSERT_TRUE(v);

    auto shapes = v->getShapes();
    ASSERT_EQ(shapes->length(), 2);
    const auto& shape = shapes->getNextObject();
    // The points have a list of their own, so going through them does not move the shape view, and
    // the id read next still belongs to shape 7.
    EXPECT_EQ(points(shape->getPoints()), (Points{{0, 0}, {32, 0}, {32, 32}}));
    EXPECT_EQ(shape->getId(), 7);
    EXPECT_EQ(shapes->getNextObject()->getPoints()->length(), 0);

    auto atlases = v->getAtlases();
    ASSERT_EQ(atlases->length(), 2);
    // atlas refers to the list's view and not to one fixed record. The bare getNextObject further
    // down moves that view, after which the same name reads atlas 2.
    const auto& atlas = atlases->getNextObject();
    EXPECT_EQ(atlas->getId(), 1);
    EXPECT_EQ(atlas->getName(), "Always");
    EXPECT_EQ(ints(atlas->getMembers()), (std::vector<int>{3, 4}));
    EXPECT_TRUE(atlas->getAllScenes());
    atlases->getNextObject();
    EXPECT_FALSE(atlas->getAllScenes());
    EXPECT_EQ(atlas->getMembers()->length(), 0);

    auto formats = v->getAutotileFormats();
    ASSERT_EQ(formats->length(), 1);
    const auto& format = formats->getNextObject();
    EXPECT_EQ(format->getId(), 5);
    EXPECT_EQ(format->getName(), "Quarters");
    EXPECT_EQ(format->getAcross(), 2);
    EXPECT_EQ(format->getDown(), 3);
    // The -1 shows that elements of an int list keep their sign.
    EXPECT_EQ(ints(format->getFlags()), (std::vector<int>{1, 0, -1}));
    auto corners = format->getCorners();
    ASSERT_EQ(corners->length(), 2);
    corners->getNextObject();
    // The first set is stepped over unread. The second is {2, 0}, {3, 0}, {2, 1}, {3.5, 1}, so x
    // is 2 at the top left and 3 at the top right, y is 1 at the bottom left, and x is 3.5 at the
    // bottom right.
    const auto& second = corners->getNextObject();
    EXPECT_EQ(second->getTopLeft()->getX(), 2);
    EXPECT_EQ(second->getTopRight()->getX(), 3);
    EXPECT_EQ(second->getBottomLeft()->getY(), 1);
    EXPECT_EQ(second->getBottomRight()->getX(), 3.5);

    auto groups = v->getGroups();
    ASSERT_EQ(groups->length(), 2);
    // The two calls read different records: the name comes from the first group and the id from
    // the second.
    EXPECT_EQ(groups->getNextObject()->getName(), "Ships");
    EXPECT_EQ(groups->getNextObject()->getId(), 5);

    auto pairs = v->getCgroups();
    ASSERT_EQ(pairs->length(), 2);
    const auto& pair = pairs->getNextObject();
    // Only the first pair's numbers are compared. The second, a group paired with itself, counts
    // through the length alone.
    EXPECT_EQ(std::make_pair(pair->getGroup1(), pair->getGroup2()), std::make_pair(4, 5));

    auto attributes = v->getGameAttributes();
    ASSERT_EQ(attributes->length(), 6);
    const auto& a = attributes->getNextObject();
    EXPECT_EQ(a->getKey(), "lives");
    // std::get throws when the value holds another type, so these lines check the stored type
    // together with the value: 3 has to come back as an int and 1.5 as a double. a is the list's
    // view and follows every getNextObject.
    EXPECT_EQ(std::get<std::int32_t>(a->getValue()), 3);
    attributes->getNextObject();
    EXPECT_EQ(std::get<double>(a->getValue()), 1.5);
    attributes->getNextObject();
    EXPECT_EQ(std::get<std::string>(a->getValue()), "Vigil");
    attributes->getNextObject();
    EXPECT_TRUE(std::get<bool>(a->getValue()));
    attributes->getNextObject();
    auto scores = mbsAs<MbsDynamicList>(a->getValue());
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->length(), 2);
    // Elements of a dynamic list are dynamic values again, so each needs its own std::get; the 10
    // went in as an int and has to come out as one.
    EXPECT_EQ(std::get<std::int32_t>(scores->readObject()), 10);
    attributes->getNextObject();
    auto options = mbsAs<MbsList>(a->getValue());
    ASSERT_TRUE(options);
    // A map comes back as a list of key and value records, so the way to recognise one is to
    // compare the list's element type with that of the map element.
    EXPECT_EQ(options->type, snippet::MbsMapElement::MBS_MAP_ELEMENT);
    // MbsList hands out its elements under a common base type, so the caller has to cast to the
    // record type before the getters can be used.
    auto entry = std::dynamic_pointer_cast<snippet::MbsMapElement>(options->getNextObject());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getKey(), "sound");
    EXPECT_FALSE(std::get<bool>(entry->getValue()));
}

// The root of this file is a bare list with no record around it. The second scene has an empty
// description and format, which places empty strings beside filled ones.
TEST(MbsRoundTrip, SceneList) {
    auto list = mbsAs<MbsList>(rootOf(fx::scenesFile({{0, "Title", "first", "v1"}, {3, "Waves", "", ""}})));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 2);
    EXPECT_EQ(list->type, scene::MbsSceneHeader::MBS_SCENE_HEADER);
    auto header = std::dynamic_pointer_cast<scene::MbsSceneHeader>(list->getNextObject());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->getId(), 0);
    EXPECT_EQ(header->getName(), "Title");
    EXPECT_EQ(header->getDescription(), "first");
    EXPECT_EQ(header->getFormat(), "v1");
    // header still points to the list's one view, so this step turns it into the second scene's
    // header with no new cast.
    list->getNextObject();
    EXPECT_EQ(header->getId(), 3);
    EXPECT_EQ(header->getName(), "Waves");
}

// Seven resources of different kinds share one list, so the type has to be stored for each
// element. Reading goes by position, and the mbsAs lines below must keep the order in which
// resourcesFile is given the resources. This is also the one test here that opens its file with
// lazy strings.
TEST(MbsRoundTrip, ResourcesFile) {
    // The fractions here and below are sums of powers of two and so exact in binary, which is what
    // allows plain equality. A value such as 0.1 would come back slightly changed from a four-byte
    // float.
    fx::ActorType ship{.head = {1, "Ship", 2, "the player"},
                       .sprite = 10,
                       .groupID = 0,
                       .bodyType = 1,
                       .physicsMode = 2,
                       .eventSnippetID = 4,
                       .angularDamping = 0.5,
                       .friction = 0.25,
                       .inertia = 3,
                       .linearDamping = 0.125,
                       .mass = 2,
                       .restitution = 0.75,
                       .autoScale = false,
                       .continuous = true,
                       .fixedRotation = true,
                       .ignoreGravity = true,
                       .pausable = false,
                       .isStatic = true,
                       .snippets = {{6, false, {{1, "text", "hello"}}}}};
    fx::Sprite sprite{
        .head = {10, "ShipSprite"}, .defaultAnimation = 3, .width = 20, .height = 30, .readableImages = true};
    // The nesting goes from the sprite to its animation, to the animation's shape records, and to
    // the circle or box inside each. The second shape record gives only its geometry and id, and
    // the checks leave its other fields alone.
    sprite.animations = {
        {.id = 3,
         .name = "Idle",
         .across = 2,
         .down = 1,
         .numFrames = 2,
         .width = 64,
         .height = 32,
         .originX = -4,
         .originY = 5,
         .version = 9,
         .durations = {15, 25},
         .loop = false,
         .sync = true,
         .shapes = {{fx::Shape::circle(6, {1, 2}), 1, 4, "hull", 0.5, 0.25, 0.125, true}, {fx::Shape::box(8, 4), 2}}}};
    fx::Font font{.head = {11, "Pixel"},
                  .alphabet = "ABC",
                  .offsets = "0,1",
                  .readableImages = true,
                  .prerendered = true,
                  .height = 9,
                  .rowHeight = 12};
    fx::Music music{.head = {12, "Theme"}, .loop = true, .stream = true, .pan = -3, .volume = 80, .type = "mp3"};
    // The tile has two int lists in one record, durations and autotileMerge. Their contents
    // differ, so a getter that followed the wrong one would be noticed.
    fx::Tileset tiles{.head = {13, "Ground"},
                      .across = 4,
                      .down = 2,
                      .tileWidth = 16,
                      .tileHeight = 8,
                      .readableImages = true,
                      .tiles = {{.id = 5,
                                 .collision = 2,
                                 .frames = 3,
                                 .order = 1,
                                 .autotile = 7,
                                 .metadata = "m",
                                 .durations = {100, 9},
                                 .autotileMerge = {1, 2}}}};
    fx::Background back{.head = {14, "Sky"},
                        .readableImages = true,
                        .repeats = true,
                        .resized = true,
                        .durations = {50},
                        .width = 100,
                        .height = 50,
                        .numFrames = 1,
                        .xParallaxFactor = 0.5,
                        .xVelocity = 0,
                        .yParallaxFactor = 0.25,
                        .yVelocity = -2.5};
    fx::CustomBlock block{.head = {15, "Block"},
                          .blocktag = "tag",
                          .blocktype = "action",
                          .code = "x()",
                          .gui = "gui",
                          .message = "msg",
                          .returnType = "void",
                          .global = true,
                          .snippetID = 6,
                          .blanks = {{"a", "number"}}};
    auto list =
        mbsAs<MbsDynamicList>(rootOf(fx::resourcesFile({ship, sprite, font, music, tiles, back, block}), false));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 7);
    // One pool is passed to all seven reads. Each record is of a different type and is checked
    // before the next one is read, so the test does not depend on an earlier view keeping its
    // contents.
    auto pool = MbsDynamicHelper::createObjectPool();

    auto a = mbsAs<actortype::MbsActorType>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getId(), 1);
    EXPECT_EQ(a->getName(), "Ship");
    EXPECT_EQ(a->getAtlasID(), 2);
    EXPECT_EQ(a->getDescription(), "the player");
    EXPECT_EQ(a->getSprite(), 10);
    EXPECT_EQ(a->getGroupID(), 0);
    EXPECT_EQ(a->getBodyType(), 1);
    EXPECT_EQ(a->getPhysicsMode(), 2);
    EXPECT_EQ(a->getEventSnippetID(), 4);
    EXPECT_EQ(a->getAngularDamping(), 0.5);
    EXPECT_EQ(a->getFriction(), 0.25);
    EXPECT_EQ(a->getInertia(), 3);
    EXPECT_EQ(a->getLinearDamping(), 0.125);
    EXPECT_EQ(a->getMass(), 2);
    EXPECT_EQ(a->getRestitution(), 0.75);
    // True and false are mixed so that a flag read from a neighbour's place can show up: autoScale
    // and pausable are false, the other four true.
    EXPECT_FALSE(a->getAutoScale());
    EXPECT_TRUE(a->getContinuous());
    EXPECT_TRUE(a->getFixedRotation());
    EXPECT_TRUE(a->getIgnoreGravity());
    EXPECT_FALSE(a->getPausable());
    EXPECT_TRUE(a->getIsStatic());
    auto snippets = a->getSnippets();
    ASSERT_EQ(snippets->length(), 1);
    const auto& snippet = snippets->getNextObject();
    EXPECT_FALSE(snippet->getEnabled());
    EXPECT_EQ(snippet->getId(), 6);
    auto properties = snippet->getProperties();
    ASSERT_EQ(properties->length(), 1);
    const auto& property = properties->getNextObject();
    EXPECT_EQ(property->getId(), 1);
    EXPECT_EQ(property->getType(), "text");
    // The property's type is just a stored string. Whether the value is text is decided by the
    // value itself, which must hold a std::string for this line to pass.
    EXPECT_EQ(std::get<std::string>(property->getValue()), "hello");

    auto s = mbsAs<actortype::MbsSprite>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getName(), "ShipSprite");
    EXPECT_EQ(s->getDefaultAnimation(), 3);
    EXPECT_TRUE(s->getReadableImages());
    EXPECT_EQ(s->getWidth(), 20);
    EXPECT_EQ(s->getHeight(), 30);
    auto animations = s->getAnimations();
    ASSERT_EQ(animations->length(), 1);
    const auto& anim = animations->getNextObject();
    EXPECT_EQ(anim->getId(), 3);
    EXPECT_EQ(anim->getName(), "Idle");
    EXPECT_EQ(anim->getAcross(), 2);
    EXPECT_EQ(anim->getDown(), 1);
    EXPECT_EQ(anim->getNumFrames(), 2);
    EXPECT_EQ(anim->getWidth(), 64);
    EXPECT_EQ(anim->getHeight(), 32);
    EXPECT_EQ(anim->getOriginX(), -4);
    EXPECT_EQ(anim->getOriginY(), 5);
    EXPECT_EQ(anim->getVersion(), 9);
    EXPECT_EQ(ints(anim->getDurations()), (std::vector<int>{15, 25}));  // stored as given; readers round
    EXPECT_FALSE(anim->getLoop());
    EXPECT_TRUE(anim->getSync());
    auto shapes = anim->getShapes();
    ASSERT_EQ(shapes->length(), 2);
    const auto& shape = shapes->getNextObject();
    EXPECT_EQ(shape->getId(), 1);
    EXPECT_EQ(shape->getGroupID(), 4);
    EXPECT_EQ(shape->getName(), "hull");
    EXPECT_EQ(shape->getDensity(), 0.5);
    EXPECT_EQ(shape->getFriction(), 0.25);
    EXPECT_EQ(shape->getRestitution(), 0.125);
    EXPECT_TRUE(shape->getSensor());
    // getShape returns a value whose kind depends on the record, so the caller has to ask for the
    // right one: a circle in the first shape and a polygon in the second.
    auto circle = mbsAs<shape::MbsCircle>(shape->getShape());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->getRadius(), 6);
    EXPECT_EQ(circle->getPosition()->getX(), 1);
    EXPECT_EQ(circle->getPosition()->getY(), 2);
    // shape is the list's view, so from here on getShape belongs to the box.
    shapes->getNextObject();
    auto polygon = mbsAs<shape::MbsPolygon>(shape->getShape());
    ASSERT_TRUE(polygon);
    // The type name pins the kind the box was stored as, in addition to the cast. box(8, 4)
    // becomes four points that start at the origin and go round to {0, 4}; the first point is not
    // repeated to close the outline.
    EXPECT_EQ(polygon->getMbsType()->getName(), "MbsPolygon");
    EXPECT_EQ(points(polygon->getPoints()), (Points{{0, 0}, {8, 0}, {8, 4}, {0, 4}}));

    auto f = mbsAs<MbsFont>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getName(), "Pixel");
    EXPECT_EQ(f->getAlphabet(), "ABC");
    EXPECT_EQ(f->getOffsets(), "0,1");
    EXPECT_TRUE(f->getReadableImages());
    EXPECT_TRUE(f->getPrerendered());
    EXPECT_EQ(f->getHeight(), 9);
    EXPECT_EQ(f->getRowHeight(), 12);

    auto m = mbsAs<MbsMusic>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getId(), 12);
    EXPECT_TRUE(m->getLoop());
    EXPECT_TRUE(m->getStream());
    // A negative pan checks that the field is read as a signed number.
    EXPECT_EQ(m->getPan(), -3);
    EXPECT_EQ(m->getVolume(), 80);
    EXPECT_EQ(m->getType(), "mp3");

    auto t = mbsAs<scene::MbsTileset>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getName(), "Ground");
    EXPECT_EQ(t->getAcross(), 4);
    EXPECT_EQ(t->getDown(), 2);
    EXPECT_EQ(t->getTileWidth(), 16);
    EXPECT_EQ(t->getTileHeight(), 8);
    EXPECT_TRUE(t->getReadableImages());
    auto tileList = t->getTiles();
    ASSERT_EQ(tileList->length(), 1);
    const auto& tile = tileList->getNextObject();
    EXPECT_EQ(tile->getId(), 5);
    EXPECT_EQ(tile->getCollision(), 2);
    EXPECT_EQ(tile->getFrames(), 3);
    EXPECT_EQ(tile->getOrder(), 1);
    EXPECT_EQ(tile->getAutotile(), 7);
    EXPECT_EQ(tile->getMetadata(), "m");
    EXPECT_EQ(ints(tile->getDurations()), (std::vector<int>{100, 9}));
    EXPECT_EQ(ints(tile->getAutotileMerge()), (std::vector<int>{1, 2}));

    auto b = mbsAs<MbsBackground>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getName(), "Sky");
    EXPECT_TRUE(b->getReadableImages());
    EXPECT_TRUE(b->getRepeats());
    EXPECT_TRUE(b->getResized());
    EXPECT_EQ(ints(b->getDurations()), (std::vector<int>{50}));
    EXPECT_EQ(b->getWidth(), 100);
    EXPECT_EQ(b->getHeight(), 50);
    EXPECT_EQ(b->getNumFrames(), 1);
    // The two parallax factors differ, and so do the two velocities, so swapped axes would fail.
    // The -2.5 also checks the sign of a float.
    EXPECT_EQ(b->getXParallaxFactor(), 0.5);
    EXPECT_EQ(b->getXVelocity(), 0);
    EXPECT_EQ(b->getYParallaxFactor(), 0.25);
    EXPECT_EQ(b->getYVelocity(), -2.5);

    auto c = mbsAs<MbsCustomBlock>(list->readObjectUsingPool(pool));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getName(), "Block");
    // The block's strings all differ from one another, so two getters that read each other's field
    // could not both pass.
    EXPECT_EQ(c->getBlocktag(), "tag");
    EXPECT_EQ(c->getBlocktype(), "action");
    EXPECT_EQ(c->getCode(), "x()");
    EXPECT_TRUE(c->getGlobal());
    EXPECT_EQ(c->getGui(), "gui");
    EXPECT_EQ(c->getMessage(), "msg");
    EXPECT_EQ(c->getReturnType(), "void");
    EXPECT_EQ(c->getSnippetID(), 6);
    auto blanks = c->getBlanks();
    ASSERT_EQ(blanks->length(), 1);
    const auto& blank = blanks->getNextObject();
    EXPECT_EQ(blank->getName(), "a");
    EXPECT_EQ(blank->getType(), "number");
}

// The root is a list of a single record kind, snippet definitions, read through MbsList and a
// cast; the one definition then leads to its attributes, blocks and events. Unlike the resources,
// its elements need no type of their own.
TEST(MbsRoundTrip, BehaviorsFile) {
    fx::SnippetDef def{.id = 9,
                       .name = "Mover",
                       .classname = "scripts.Design_9_9_Mover",
                       .type = "scene",
                       .attachedEvent = true,
                       .actorID = 3,
                       .sceneID = 4,
                       .drawOrder = 5,
                       .design = true,
                       .description = "moves",
                       .packageName = "pkg"};
    // The two default values show that the field is dynamic: the first attribute has a number and
    // the second a list that mixes an int with a string. The second attribute leaves several
    // fields unset, and only its default value is checked.
    def.attributes = {{.id = 0,
                       .name = "_Speed",
                       .fullname = "Speed",
                       .type = "number",
                       .defaultValue = 2.5,
                       .hidden = true,
                       .description = "how fast",
                       .dropdown = "d",
                       .order = 1},
                      {.id = 1, .name = "_Path", .type = "list", .defaultValue = fx::ValueList{1, "a"}}};
    // These are positional too. The block is its type, id 1 and blockID 2; the event is its
    // display name, name, enabled, repeats, id 3 and order 4. The numbers differ within each
    // record, so exchanged fields would fail.
    def.blocks = {{"code", 1, 2}};
    def.events = {{"Created", "created", true, true, 3, 4}};
    auto list = mbsAs<MbsList>(rootOf(fx::behaviorsFile({def})));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 1);
    auto v = std::dynamic_pointer_cast<snippet::MbsSnippetDef>(list->getNextObject());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getId(), 9);
    EXPECT_EQ(v->getName(), "Mover");
    EXPECT_EQ(v->getClassname(), "scripts.Design_9_9_Mover");
    EXPECT_EQ(v->getType(), "scene");
    EXPECT_TRUE(v->getAttachedEvent());
    EXPECT_EQ(v->getActorID(), 3);
    EXPECT_EQ(v->getSceneID(), 4);
    EXPECT_EQ(v->getDrawOrder(), 5);
    EXPECT_TRUE(v->getDesign());
    EXPECT_EQ(v->getDescription(), "moves");
    EXPECT_EQ(v->getPackageName(), "pkg");
    auto attributes = v->getAttributes();
    ASSERT_EQ(attributes->length(), 2);
    const auto& a = attributes->getNextObject();
    EXPECT_EQ(a->getId(), 0);
    // name and fullname differ only by the leading underscore, enough to tell the two fields
    // apart.
    EXPECT_EQ(a->getName(), "_Speed");
    EXPECT_EQ(a->getFullname(), "Speed");
    EXPECT_EQ(a->getType(), "number");
    EXPECT_EQ(std::get<double>(a->getDefaultValue()), 2.5);
    EXPECT_TRUE(a->getHidden());
    EXPECT_EQ(a->getDescription(), "how fast");
    EXPECT_EQ(a->getDropdown(), "d");
    EXPECT_EQ(a->getOrder(), 1);
    attributes->getNextObject();
    // a has moved on to the second attribute, whose default is a list. Its elements keep the types
    // they went in with, so the int and the string are each taken out with the matching std::get.
    auto path = mbsAs<MbsDynamicList>(a->getDefaultValue());
    ASSERT_TRUE(path);
    ASSERT_EQ(path->length(), 2);
    EXPECT_EQ(std::get<std::int32_t>(path->readObject()), 1);
    EXPECT_EQ(std::get<std::string>(path->readObject()), "a");
    const auto& block = v->getBlocks()->getNextObject();
    EXPECT_EQ(block->getType(), "code");
    EXPECT_EQ(block->getId(), 1);
    EXPECT_EQ(block->getBlockID(), 2);
    const auto& event = v->getEvents()->getNextObject();
    EXPECT_EQ(event->getDisplayName(), "Created");
    EXPECT_EQ(event->getName(), "created");
    EXPECT_TRUE(event->getEnabled());
    EXPECT_TRUE(event->getRepeats());
    EXPECT_EQ(event->getId(), 3);
    EXPECT_EQ(event->getOrder(), 4);
}

// Follows one scene through all its lists. Layers and joints mix several record kinds in one list
// and are read with readObject and mbsAs; actors, regions, terrain and snippets hold one kind each
// and are stepped through with getNextObject.
TEST(MbsRoundTrip, SceneFile) {
    fx::Scene s{.id = 2,
                .name = "Waves",
                .width = 640,
                .height = 960,
                .tileWidth = 16,
                .tileHeight = 24,
                .depth = 1,
                .gravityX = 0.5,
                .gravityY = 9.5,
                .eventSnippetID = 0,
                .retainAtlases = true,
                .atlasMembers = {1, 2}};
    // Five layers of five different kinds. The checks call readObject once for each in this same
    // order, so a layer added or moved here needs the same change below.
    s.layers = {
        fx::ColorBackground{-1}, fx::GradientBackground{0x102030, 0x405060},
        fx::Layer{.kind = fx::Layer::Interactive,
                  .id = 3,
                  .name = "Front",
                  .order = 0,
                  .opacity = 50,
                  .blendmode = "add",
                  .scrollFactorX = 0.5,
                  .scrollFactorY = 2,
                  .visible = false,
                  .locked = true,
                  .color = 0xABCDEF},
        fx::Layer{.kind = fx::Layer::ImageBackground, .id = 4, .name = "Sky", .resourceID = 14, .customScroll = true},
        fx::Layer{.kind = fx::Layer::Plain, .id = 5}};
    // aid and typeID have different numbers because the view names them differently: aid is read
    // through getAid, but typeID comes back through getId.
    s.actors = {{.aid = 7,
                 .typeID = 1,
                 .x = 10,
                 .y = -20,
                 .z = 3,
                 .orderInLayer = 2,
                 .groupID = 4,
                 .angle = -45.5,
                 .scaleX = 2,
                 .scaleY = 0.5,
                 .name = "ship",
                 .customized = true,
                 .snippets = {{6, true, {{0, "map", fx::ValueMap{{"k", fx::ValueMap{{"deep", 1}}}}}}}}}};
    // Unset fields count as well: the plain joint names no actors, and its second one reads back
    // as -1. In the hinge both limit and motor are true, so the sliding joint sets only limit to
    // tell the two flags apart.
    s.joints = {{.kind = fx::Joint::Stick,
                 .id = 1,
                 .actor1 = 7,
                 .actor2 = 8,
                 .name = "stick",
                 .collide = true,
                 .damping = 0.5,
                 .frequency = 4},
                {.kind = fx::Joint::Hinge,
                 .id = 2,
                 .limit = true,
                 .motor = true,
                 .lower = -1,
                 .upper = 1,
                 .torque = 10,
                 .speed = 2},
                {.kind = fx::Joint::Sliding,
                 .id = 3,
                 .limit = true,
                 .motor = false,
                 .lower = -5,
                 .upper = 5,
                 .force = 7,
                 .speed = 3,
                 .axisX = 0,
                 .axisY = 1},
                {.kind = fx::Joint::Plain, .id = 4}};
    // The first region carries a circle and the second a polygon region, whose width and height of
    // 30 and 20 are given next to its points. Both kinds go through the same shape field.
    s.regions = {{.id = 1, .name = "Zone", .x = 5, .y = 6, .color = 0xFF, .shape = fx::Shape::circle(12, {3, 4})},
                 {.id = 2, .shape = fx::Shape::polyRegion({{0, 0}, {30, 0}, {30, 20}}, 30, 20)}};
    // No shape is set here, yet the check below expects a polygon region, so that is what the
    // fixture supplies by default.
    s.terrainRegions = {{.id = 3, .name = "Rock", .x = 100, .color = 0x808080, .groupID = 6}};
    s.terrain = {{{1.5, 2.5}, {{0, 0}, {4, 0}}}};
    s.snippets = {{11, true, {}}};
    auto v = mbsAs<scene::MbsScene>(rootOf(fx::sceneFile(s)));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getRetainAtlases());
    EXPECT_EQ(v->getDepth(), 1);
    EXPECT_EQ(v->getEventSnippetID(), 0);
    EXPECT_EQ(v->getGravityX(), 0.5);
    EXPECT_EQ(v->getGravityY(), 9.5);
    // Width and height differ, as do the two tile sizes and the two gravities, so that a getter
    // reading the other axis would fail.
    EXPECT_EQ(v->getWidth(), 640);
    EXPECT_EQ(v->getHeight(), 960);
    EXPECT_EQ(v->getTileWidth(), 16);
    EXPECT_EQ(v->getTileHeight(), 24);
    EXPECT_EQ(v->getId(), 2);
    EXPECT_EQ(v->getName(), "Waves");
    EXPECT_EQ(ints(v->getAtlasMembers()), (std::vector<int>{1, 2}));

    auto layers = v->getLayers();
    ASSERT_EQ(layers->length(), 5);
    // readObject hands out the next layer and moves on, so it is called exactly once for each
    // layer, and mbsAs has to name the kind stored at that position.
    auto color = mbsAs<scene::layers::MbsColorBackground>(layers->readObject());
    ASSERT_TRUE(color);
    // -1 has all 32 bits set and must come back as a signed int, not as 4294967295.
    EXPECT_EQ(color->getColor(), -1);
    auto gradient = mbsAs<scene::layers::MbsGradientBackground>(layers->readObject());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->getColor1(), 0x102030);
    EXPECT_EQ(gradient->getColor2(), 0x405060);
    auto front = mbsAs<scene::layers::MbsInteractiveLayer>(layers->readObject());
    ASSERT_TRUE(front);
    EXPECT_EQ(front->getId(), 3);
    EXPECT_EQ(front->getName(), "Front");
    EXPECT_EQ(front->getOrder(), 0);
    EXPECT_EQ(front->getOpacity(), 50);
    EXPECT_EQ(front->getBlendmode(), "add");
    EXPECT_EQ(front->getScrollFactorX(), 0.5);
    EXPECT_EQ(front->getScrollFactorY(), 2);
    // visible is false and locked is true, so exchanging the two flags would fail both lines.
    EXPECT_FALSE(front->getVisible());
    EXPECT_TRUE(front->getLocked());
    EXPECT_EQ(front->getColor(), 0xABCDEF);
    auto sky = mbsAs<scene::layers::MbsImageBackground>(layers->readObject());
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->getName(), "Sky");
    EXPECT_EQ(sky->getResourceID(), 14);
    EXPECT_TRUE(sky->getCustomScroll());
    auto plain = mbsAs<scene::layers::MbsLayer>(layers->readObject());
    ASSERT_TRUE(plain);
    // Comparing the type pins the plain layer kind itself, whatever else mbsAs may accept as a
    // layer.
    EXPECT_EQ(plain->getMbsType(), scene::layers::MbsLayer::MBS_LAYER);
    EXPECT_EQ(plain->getId(), 5);

    auto actors = v->getActorInstances();
    ASSERT_EQ(actors->length(), 1);
    const auto& actor = actors->getNextObject();
    EXPECT_EQ(actor->getAid(), 7);
    EXPECT_EQ(actor->getId(), 1);
    EXPECT_EQ(actor->getX(), 10);
    EXPECT_EQ(actor->getY(), -20);
    EXPECT_EQ(actor->getZ(), 3);
    EXPECT_EQ(actor->getOrderInLayer(), 2);
    EXPECT_EQ(actor->getGroupID(), 4);
    EXPECT_EQ(actor->getAngle(), -45.5);
    EXPECT_EQ(actor->getScaleX(), 2);
    EXPECT_EQ(actor->getScaleY(), 0.5);
    EXPECT_EQ(actor->getName(), "ship");
    EXPECT_TRUE(actor->getCustomized());
    // Steps two lists in one go, each to its first and only element: the actor's snippet 6, and in
    // it the property with id 0.
    const auto& property = actor->getSnippets()->getNextObject()->getProperties()->getNextObject();
    EXPECT_EQ(property->getType(), "map");
    // The value is a map inside a map. The outer list's entry has the key k and a value that is
    // again a list of entries, and in that one the key deep leads to the int 1.
    auto outer = mbsAs<MbsList>(property->getValue());
    ASSERT_TRUE(outer);
    auto k = std::dynamic_pointer_cast<snippet::MbsMapElement>(outer->getNextObject());
    EXPECT_EQ(k->getKey(), "k");
    auto inner = mbsAs<MbsList>(k->getValue());
    ASSERT_TRUE(inner);
    auto deep = std::dynamic_pointer_cast<snippet::MbsMapElement>(inner->getNextObject());
    EXPECT_EQ(deep->getKey(), "deep");
    EXPECT_EQ(std::get<std::int32_t>(deep->getValue()), 1);

    auto joints = v->getJoints();
    ASSERT_EQ(joints->length(), 4);
    // As with the layers, each readObject moves to the next joint, so the four casts follow the
    // order in which the joints were given.
    auto stick = mbsAs<scene::physics::MbsStickJoint>(joints->readObject());
    ASSERT_TRUE(stick);
    EXPECT_EQ(stick->getId(), 1);
    EXPECT_EQ(stick->getName(), "stick");
    EXPECT_EQ(stick->getActor1(), 7);
    EXPECT_EQ(stick->getActor2(), 8);
    EXPECT_TRUE(stick->getCollide());
    EXPECT_EQ(stick->getDamping(), 0.5);
    EXPECT_EQ(stick->getFrequency(), 4);
    auto hinge = mbsAs<scene::physics::MbsHingeJoint>(joints->readObject());
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->getId(), 2);
    EXPECT_TRUE(hinge->getLimit());
    EXPECT_TRUE(hinge->getMotor());
    EXPECT_EQ(hinge->getLower(), -1);
    EXPECT_EQ(hinge->getUpper(), 1);
    EXPECT_EQ(hinge->getTorque(), 10);
    EXPECT_EQ(hinge->getSpeed(), 2);
    auto sliding = mbsAs<scene::physics::MbsSlidingJoint>(joints->readObject());
    ASSERT_TRUE(sliding);
    EXPECT_EQ(sliding->getId(), 3);
    EXPECT_TRUE(sliding->getLimit());
    EXPECT_FALSE(sliding->getMotor());
    EXPECT_EQ(sliding->getLower(), -5);
    EXPECT_EQ(sliding->getUpper(), 5);
    EXPECT_EQ(sliding->getForce(), 7);
    EXPECT_EQ(sliding->getSpeed(), 3);
    // The fixture's axisX and axisY come back through getX and getY. For a joint these give the
    // axis, here 0 and 1, and not a position.
    EXPECT_EQ(sliding->getX(), 0);
    EXPECT_EQ(sliding->getY(), 1);
    auto plainJoint = mbsAs<scene::physics::MbsJoint>(joints->readObject());
    ASSERT_TRUE(plainJoint);
    // The name shows that this joint was stored as the base kind and not as one of the three
    // before it.
    EXPECT_EQ(plainJoint->getMbsType()->getName(), "MbsJoint");
    EXPECT_EQ(plainJoint->getActor2(), -1);

    auto regions = v->getRegions();
    ASSERT_EQ(regions->length(), 2);
    const auto& region = regions->getNextObject();
    EXPECT_EQ(region->getId(), 1);
    EXPECT_EQ(region->getName(), "Zone");
    EXPECT_EQ(region->getX(), 5);
    EXPECT_EQ(region->getY(), 6);
    EXPECT_EQ(region->getColor(), 0xFF);
    auto zone = mbsAs<shape::MbsCircle>(region->getShape());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->getRadius(), 12);
    // region is the list's view, so after this step it reads the second region, and the shape
    // taken from it is the polygon region.
    regions->getNextObject();
    auto poly = mbsAs<shape::MbsPolyRegion>(region->getShape());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->getWidth(), 30);
    EXPECT_EQ(poly->getHeight(), 20);
    EXPECT_EQ(points(poly->getPoints()), (Points{{0, 0}, {30, 0}, {30, 20}}));

    const auto& rock = v->getTerrainRegions()->getNextObject();
    EXPECT_EQ(rock->getId(), 3);
    EXPECT_EQ(rock->getName(), "Rock");
    EXPECT_EQ(rock->getX(), 100);
    EXPECT_EQ(rock->getColor(), 0x808080);
    EXPECT_EQ(rock->getGroupID(), 6);
    EXPECT_TRUE(mbsAs<shape::MbsPolyRegion>(rock->getShape()));

    const auto& wire = v->getTerrain()->getNextObject();
    EXPECT_EQ(wire->getPosition()->getX(), 1.5);
    // The position is a point of its own. The wire's points come back as they were given, starting
    // at {0, 0}, and are not shifted by 1.5 and 2.5.
    EXPECT_EQ(wire->getPosition()->getY(), 2.5);
    EXPECT_EQ(points(wire->getPoints()), (Points{{0, 0}, {4, 0}}));

    auto snippets = v->getSnippets();
    ASSERT_EQ(snippets->length(), 1);
    const auto& snippet = snippets->getNextObject();
    EXPECT_EQ(snippet->getId(), 11);
    // A snippet without properties gives a list of length 0 and not a missing one, so callers can
    // ask for the length directly.
    EXPECT_EQ(snippet->getProperties()->length(), 0);
}

}  // namespace
