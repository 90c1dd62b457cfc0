/*
 * Actor types are read from kit records and checked for the body definition, behaviours and
 * graphics they end up with. Each test that needs a game fills in a GameKit, hands it to open(),
 * and only then looks the types up by id, so records must be complete before that call. Graphics
 * calls on a type pass through to the sprite its record names. The reflection test needs no game
 * and reads the static class table.
 */
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::test {
namespace {

using models::actor::ActorType;
using models::actor::Sprite;

class ActorTypes : public EngineTest {};

TEST_F(ActorTypes, BodyDefinitionFromTheRecord) {
    kit::GameKit game;
    game.sprite(1, "S");
    struct Case {
        int id, bodyType;
        bool ignoreGravity, continuous;
        b2BodyType type;
        bool typeIgnoresGravity;
    };
    // Gravity is held twice. The definition keeps the record's flag, while the type's own flag is
    // also true for static and kinematic bodies, as in cases 10 and 11 where the record says
    // false. Body type 7 is none of the known ones and becomes dynamic.
    const Case cases[] = {
        {10, 0, false, false, b2_staticBody, true},
        {11, 1, false, false, b2_kinematicBody, true},
        {12, 2, false, true, b2_dynamicBody, false},
        {13, 7, true, false, b2_dynamicBody, true},
    };
    for (const Case& c : cases) {
        auto& r = game.actorType(c.id, "T" + std::to_string(c.id), 1);
        r.bodyType = c.bodyType;
        r.ignoreGravity = c.ignoreGravity;
        r.continuous = c.continuous;
        r.groupID = 6;
        // These fractions are exact in binary, so they come through the float fields without
        // rounding.
        r.linearDamping = 0.5;
        r.angularDamping = 0.25;
        r.friction = 0.75;
        r.restitution = 0.125;
        r.mass = 2;
        r.inertia = 3;
        r.fixedRotation = true;
        r.physicsMode = 1;
        r.pausable = false;
    }
    open(std::move(game));
    for (const Case& c : cases) {
        auto t = resource<ActorType>(c.id);
        ASSERT_TRUE(t) << c.id;
        const auto& def = *t->bodyDef;
        EXPECT_EQ(def.type, c.type) << c.id;
        EXPECT_EQ(t->ignoreGravity, c.typeIgnoresGravity) << c.id;
        EXPECT_EQ(def.ignoreGravity, c.ignoreGravity) << c.id;
        EXPECT_EQ(def.bullet, c.continuous) << c.id;
        EXPECT_FALSE(def.allowSleep);
        EXPECT_TRUE(def.awake);
        EXPECT_TRUE(def.enabled);
        EXPECT_TRUE(def.fixedRotation);
        // The group 6 set in the record must not reach the definition, which stays at 3.
        EXPECT_EQ(def.groupID, 3);  // the record's group is the type's
        EXPECT_EQ(t->groupID, 6);
        EXPECT_FLOAT_EQ(def.linearDamping, 0.5f);
        EXPECT_FLOAT_EQ(def.angularDamping, 0.25f);
        EXPECT_DOUBLE_EQ(def.friction, 0.75);
        EXPECT_DOUBLE_EQ(def.bounciness, 0.125);
        EXPECT_DOUBLE_EQ(def.mass, 2);
        EXPECT_DOUBLE_EQ(def.aMass, 3);
        EXPECT_EQ(t->spriteID, 1);
        EXPECT_EQ(t->physicsMode, 1);
        EXPECT_FALSE(t->pausable);
        EXPECT_TRUE(t->autoScale);
    }
}

// Both types carry behaviours 12 and 13, and the second also names 12 as its event sheet. The
// behaviours are keyed by id, so the sheet takes the place of the existing entry: the count stays
// 2, and the property value 4 is gone.
TEST_F(ActorTypes, EventSheetJoinsTheBehaviours) {
    kit::GameKit game;
    game.sprite(1, "S");
    const std::vector<kit::mbs::Snippet> snippets{{.id = 12, .properties = {{.id = 1, .type = "number", .value = 4}}},
                                                  {.id = 13}};
    game.actorType(2, "Plain", 1).snippets = snippets;
    auto& sheet = game.actorType(3, "Sheet", 1);
    sheet.snippets = snippets;
    sheet.eventSnippetID = 12;
    open(std::move(game));

    auto a = resource<ActorType>(2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->behaviorValues->count(), 2);
    // Ids are numbers in the record but strings as keys here, for behaviours and for their
    // properties alike.
    EXPECT_EQ(a->behaviorValues->get("12")->values->get("1"), rt::Dynamic(4));

    auto b = resource<ActorType>(3);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->behaviorValues->count(), 2);
    auto replaced = b->behaviorValues->get("12");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->behaviorID, 12);
    EXPECT_EQ(replaced->values->count(), 0);
    EXPECT_TRUE(replaced->enabled);
}

TEST_F(ActorTypes, GraphicsGoThroughTheSpriteAndAMissingSpriteIsSkipped) {
    kit::GameKit game = kit::GameKit::sample();
    game.actorType(20, "Orphan", 99);
    game.actorType(21, "Misnamed", 5);  // resource 5 is a font
    // Listing both types in an atlas of their own lets loadAtlas and unloadAtlas call their
    // graphics methods without touching the ship.
    game.atlas(2, "Orphans", {20, 21});
    open(std::move(game));

    auto ship = resource<ActorType>(2);
    auto sprite = resource<Sprite>(1);
    ASSERT_TRUE(ship && sprite);
    // The call is made on the type, but the change shows on the sprite's animation, which is where
    // the images are held.
    ship->unloadGraphics();
    EXPECT_FALSE(sprite->animations->get(0)->graphicsLoaded);
    ship->loadGraphics();
    EXPECT_TRUE(sprite->animations->get(0)->graphicsLoaded);

    rt::TraceCapture trace;
    data->loadAtlas(2);
    data->unloadAtlas(2);
    // A sprite id with no resource and one that belongs to a font are treated alike: each is
    // traced with the type's id and name, and loading goes on to the next type.
    EXPECT_NE(trace.text().find("Actor type 20,Orphan has no sprite 99"), std::string::npos) << trace.text();
    EXPECT_NE(trace.text().find("Actor type 21,Misnamed has no sprite 5"), std::string::npos) << trace.text();
}

TEST_F(ActorTypes, ReflectionNamesTheFieldsInOrder) {
    const auto& cls = ActorType::staticClass();
    auto fields = cls.listFields();
    const std::vector<std::string> own{"groupID",     "spriteID",  "behaviorValues", "bodyDef",
                                       "physicsMode", "autoScale", "pausable",       "ignoreGravity"};
    // Besides its own eight fields the type must list at least four inherited ones, which also
    // keeps the index 8 below within range.
    ASSERT_GE(fields.size(), own.size() + 4);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 8), own);
    EXPECT_EQ(fields[8], "ID");
}

}  // namespace
}  // namespace tindral::test
