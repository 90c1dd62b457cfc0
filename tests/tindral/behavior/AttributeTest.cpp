/*
 * Tests how a behaviour turns the raw attribute values of the game data into the fields of its
 * script, and what it traces when that fails. Each check builds a behaviour with sceneBehavior,
 * runs initScript and then reads the probe's field or the captured trace. The sample game booted
 * by the fixture supplies the resources, scene and actors that ID values resolve to, so the
 * numbers used here depend on that sample.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/RegisterAll.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Group.h"

namespace tindral::test {
namespace {

using scripts::AttributeProbe;

class Attributes : public KitGame {
protected:
    void SetUp() override {
        boot(kit::GameKit::sample());
        // Calling staticClass makes sure that the probe's table exists, since the behaviours below
        // name their script class only by a string.
        AttributeProbe::staticClass();
        scripts::MessageProbe::staticClass();
    }

    Engine& eng() { return engine(); }
    // The cast is needed because shared_from_this is typed for a base class. The result shares
    // ownership with the running engine instead of starting a second owner.
    std::shared_ptr<Engine> engPtr() { return std::static_pointer_cast<Engine>(eng().shared_from_this()); }

    // The value an attribute of that type and raw value writes into a fresh probe on owner.
    rt::Dynamic written(const std::string& type, const rt::Dynamic& value) {
        auto b = sceneBehavior(engPtr(), "Probe", "scripts.AttributeProbe", {{"Value", type, value}},
                               rt::Dynamic(owner), "actor");
        b->initScript();
        auto probe = std::dynamic_pointer_cast<AttributeProbe>(b->script);
        // The fallback text matches none of the expected values. Returning null instead would let
        // the cases that expect null pass even though no probe was made.
        return probe ? probe->_Value : rt::Dynamic("no probe");
    }

    std::shared_ptr<models::Actor> owner = std::make_shared<models::Actor>();
};

TEST_F(Attributes, EveryTypeStringWritesItsValue) {
    auto data = Data::get();
    auto resource = [&](int id) { return data->resources->get(id); };
    auto list = rt::DynamicArray::of({rt::Dynamic(1), rt::Dynamic("two")});
    struct Case {
        std::string type;
        rt::Dynamic raw;
        rt::Dynamic expected;
    };
    // An ID that leads to a resource of another kind gives null: "sound" with 2 finds an actor
    // type and writes null. A scene is different, as a null ID falls back to scene 0. For "joint"
    // the field keeps its default "unset", which tells an untouched field from the null that the
    // unknown type "mystery" writes.
    const std::vector<Case> cases = {
        {"int", rt::Dynamic(3), rt::Dynamic(3)},
        {"float", rt::Dynamic(2.5), rt::Dynamic(2.5)},
        {"number", rt::Dynamic(7), rt::Dynamic(7)},
        {"bool", rt::Dynamic(true), rt::Dynamic(true)},
        {"boolean", rt::Dynamic(false), rt::Dynamic(false)},
        {"color", rt::Dynamic(0xFF00FF), rt::Dynamic(0xFF00FF)},
        {"control", rt::Dynamic("left"), rt::Dynamic("left")},
        {"effect", rt::Dynamic("Shake"), rt::Dynamic("Shake")},
        {"animation", rt::Dynamic("Fly"), rt::Dynamic("Fly")},
        {"game-attribute", rt::Dynamic("Score"), rt::Dynamic("Score")},
        {"text", rt::Dynamic("hello"), rt::Dynamic("hello")},
        {"sound", rt::Dynamic(6), resource(6)},
        {"sound", rt::Dynamic(2), rt::Dynamic()},  // an actor type, not a sound
        {"sound", rt::Dynamic(-1), rt::Dynamic()},
        {"sound", rt::Dynamic(), rt::Dynamic()},
        {"actortype", rt::Dynamic(2), resource(2)},
        {"actortype", rt::Dynamic(6), rt::Dynamic()},
        {"font", rt::Dynamic(5), resource(5)},
        {"scene", rt::Dynamic(0), rt::Dynamic(models::GameModel::get()->scenes->get(0))},
        {"scene", rt::Dynamic(), rt::Dynamic(models::GameModel::get()->scenes->get(0))},
        {"actorgroup", rt::Dynamic(4), eng().groups ? rt::Dynamic(eng().groups->get(4)) : rt::Dynamic()},
        {"region", rt::Dynamic(3), rt::Dynamic()},
        {"actor", rt::Dynamic("thisactor"), rt::Dynamic(owner)},
        {"actor", rt::Dynamic(99), rt::Dynamic()},
        {"actor", rt::Dynamic("not a number"), rt::Dynamic(eng().getActor(0))},  // read as 0: the scene's ship
        {"joint", rt::Dynamic(5), rt::Dynamic("unset")},  // nothing is written
        {"mystery", rt::Dynamic(1), rt::Dynamic()},
    };
    // These three checks guard the table above. If the sample lacked a resource, both the expected
    // and the written value would be null and the case would prove nothing.
    ASSERT_TRUE(resource(6).as<models::Sound>());
    ASSERT_TRUE(resource(2).as<models::actor::ActorType>());
    ASSERT_TRUE(resource(5).as<models::Font>());
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.type, c.raw), c.expected) << c.type << " " << c.raw.toString();
    }

    // Lists and maps: a copy per script, an empty one for null or "".
    for (const rt::Dynamic& raw : {rt::Dynamic(), rt::Dynamic("")}) {
        EXPECT_EQ(written("list", raw).as<rt::DynamicArray>()->length(), 0);
        EXPECT_EQ(written("map", raw).as<rt::MapBase>()->count(), 0);
    }
    auto copy = written("list", rt::Dynamic(list)).as<rt::DynamicArray>();
    ASSERT_TRUE(copy);
    // The copy must be another object with equal items, or two scripts given the same list would
    // change each other's data.
    EXPECT_NE(copy, list);
    EXPECT_EQ(copy->items(), list->items());
    auto map = rt::StringMap<rt::Dynamic>::make();
    map->set("a", rt::Dynamic(1));
    auto mapCopy = written("map", rt::Dynamic(map)).as<rt::MapBase>();
    ASSERT_TRUE(mapCopy);
    EXPECT_NE(mapCopy.get(), map.get());
    EXPECT_EQ(mapCopy->getDynamic(rt::Dynamic("a")), rt::Dynamic(1));
}

TEST_F(Attributes, ThisActorIsTheOwnerEvenWhenAnActorHasIDZero) {
    auto zero = std::make_shared<models::Actor>();
    // Text that is not a number reads as 0, so treating "thisactor" as an ID would find whatever
    // actor has ID 0. Placing a separate actor there makes such a mix-up visible.
    eng().allActors->set(0, zero);
    EXPECT_EQ(written("actor", rt::Dynamic("thisactor")), rt::Dynamic(owner));
    EXPECT_EQ(written("actor", rt::Dynamic(0)), rt::Dynamic(zero));
}

TEST_F(Attributes, FailuresAreTracedWithTheirTexts) {
    auto traced = [&](const std::shared_ptr<behavior::Behavior>& b) {
        // The capture has to exist before initScript runs, because the traces are written during
        // that call.
        rt::TraceCapture capture;
        b->initScript();
        std::vector<std::string> texts;
        // Cuts at the first ": " only, so later colons, as in "Could not init Behavior: Gone",
        // stay in the text.
        for (const std::string& line : capture.lines()) texts.push_back(line.substr(line.find(": ") + 2));
        return texts;
    };
    auto e = engPtr();
    EXPECT_EQ(traced(sceneBehavior(e, "Gone", "scripts.Nope")),
              std::vector<std::string>{"Could not init Behavior: Gone with scripts.Nope"});
    // A registered class that is not a script counts as missing.
    auto notScript = sceneBehavior(e, "Odd", "com.tindral.models.Actor");
    EXPECT_EQ(notScript->cls, nullptr);
    EXPECT_EQ(traced(notScript), std::vector<std::string>{"Could not init Behavior: Odd with com.tindral.models.Actor"});
    // A plain SceneScript takes the place of the missing class, so the behaviour still has a
    // script object after the failure.
    EXPECT_TRUE(std::dynamic_pointer_cast<behavior::SceneScript>(notScript->script));

    EXPECT_EQ(traced(sceneBehavior(e, "A", "scripts.AttributeProbe", {}, rt::Dynamic(e), "actor")),
              std::vector<std::string>{"Actor behavior A failed to init because parent is scene.  Open and save the "
                                       "scene to resolve this error."});
    EXPECT_EQ(traced(sceneBehavior(e, "S", "scripts.MessageProbe", {}, rt::Dynamic(owner), "scene")),
              std::vector<std::string>{"Scene behavior S failed to init because parent is actor.  Open and save the "
                                       "actor to resolve this error."});
    // The probe's table knows just "Value", so the name "Missing" is tried as a field name and
    // rejected.
    EXPECT_EQ(traced(sceneBehavior(e, "P", "scripts.AttributeProbe", {{"Missing", "text", rt::Dynamic("x")}},
                                   rt::Dynamic(owner), "actor")),
              std::vector<std::string>{"Could not init attribute: Missing - Invalid field:Missing"});
    EXPECT_EQ(traced(sceneBehavior(e, "F", "scripts.MessageProbe", {{"Fail", "bool", rt::Dynamic(true)}})),
              std::vector<std::string>{"Error in when created for behavior: F\ninit failed"});
}

TEST_F(Attributes, AttributesAreWrittenInTheGameDataOrder) {
    // Keys that an unordered map would shuffle; the last write wins, so the order shows in the value.
    std::vector<AttributeSpec> specs;
    // All forty entries aim at the same field with the values 0 to 39, so writing them in order
    // must leave 39.
    for (int i = 0; i < 40; ++i) specs.push_back({"Value", "number", rt::Dynamic(i)});
    auto b = sceneBehavior(engPtr(), "Order", "scripts.AttributeProbe", specs, rt::Dynamic(owner), "actor");
    b->initScript();
    EXPECT_EQ(std::dynamic_pointer_cast<AttributeProbe>(b->script)->_Value, rt::Dynamic(39));
    EXPECT_EQ(b->attributes->keys().front(), "1");
    // Keys sorted as text would end with "9", so "40" at the back shows that insertion order is
    // kept.
    EXPECT_EQ(b->attributes->keys().back(), "40");
}

}  // namespace
}  // namespace tindral::test
