// The script operations on actors, groups and regions, and on the scene's behaviours, in the running sample game.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/RegularLayer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2World.h"

namespace scripts {

// The scene script of these tests: an attribute, a message that answers with it and one that fails, and the
// messages it was forwarded.
class WorldSceneProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(WorldSceneProbe)

    rt::Float _Kills = 0;

    // Adds to the current attribute, so the answer also shows which value the script holds: with
    // _Kills at 6, score(3) is 9.
    rt::Dynamic score(rt::Int points) { return _Kills + points; }
    // A text error raised by a method makes the message count as unanswered: its name goes to
    // forwardMessage and the sender gets null.
    rt::Dynamic fail() { throw rt::TextError("no score"); }
    // Records the message names this script could not answer, in order, so that the tests can tell
    // a forwarded message from one that was lost.
    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
    std::vector<std::string> forwarded;
};

// A second scene script, answering only "ping".
class WorldSceneEcho : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(WorldSceneEcho)

    rt::Dynamic ping() { return "pong"; }
    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
    std::vector<std::string> forwarded;
};

}  // namespace scripts

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::WorldSceneProbe)
    SCRIPT_ATTRIBUTE("Kills", _Kills, 0);
    // Messages find a method by the name given in this table. WorldSceneEcho registers only
    // "ping", so a "score" sent to it ends in its forwardMessage.
    table.method("score", &Self::score);
    table.method("fail", &Self::fail);
TINDRAL_SCRIPT_END()

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::WorldSceneEcho)
    table.method("ping", &Self::ping);
TINDRAL_SCRIPT_END()

namespace tindral::test {
namespace {

using behavior::Script;
using models::Actor;
using rt::Dynamic;

// Looks for the same object, not an equal one. The group's list is not made of Actor pointers, so
// the actor is cast to the base type before the addresses are compared.
bool groupHolds(const models::actor::Group& group, const std::shared_ptr<Actor>& actor) {
    for (const auto& a : group.list) {
        if (a.get() == static_cast<models::ActorBase*>(actor.get())) return true;
    }
    return false;
}

// The message operations take their arguments as one shared array; an empty list here means a call
// without arguments.
std::shared_ptr<rt::DynamicArray> argList(std::initializer_list<Dynamic> values) {
    auto list = std::make_shared<rt::DynamicArray>();
    for (const Dynamic& v : values) list->push(v);
    return list;
}

// Sets NO_PHYSICS for one test.
struct SimplePhysics {
    // Tied to a scope so that the static flag is reset even when a failed ASSERT leaves the test
    // early.
    SimplePhysics() { Engine::NO_PHYSICS = true; }
    ~SimplePhysics() { Engine::NO_PHYSICS = false; }
};

class ScriptWorldGame : public ScriptApiGame {
protected:
    void prepare(kit::GameKit& k) override {
        // Turns the sample game's first behaviour into the probe. The tests find it by its
        // behaviour name, "SceneEvents_0", and not by this class name.
        k.behaviors[0].classname = "scripts.WorldSceneProbe";
        k.behaviors[0].attachedEvent = false;
        // The attribute's ID 1 is what the scene's snippet below refers to when it sets the value.
        // Default and scene value are both 4, so the tests start with _Kills at 4.
        k.behaviors[0].attributes = {
            {.id = 1, .name = "_Kills", .fullname = "Kills", .type = "number", .defaultValue = 4}};
        auto& echo = k.behavior(3, "Echo", "scripts.WorldSceneEcho");
        echo.type = "scene";
        // Replaces the scene's whole list of behaviours. Its order is the order in which they are
        // attached, and the shout test relies on the probe coming before the echo.
        k.scenes[0].snippets = {{.id = 0, .properties = {{.id = 1, .type = "number", .value = 4}}}, {.id = 3}};
    }
    void TearDown() override {
        // One test leaves the game paused, so the pause is lifted before the shared teardown runs.
        if (engine().isPaused()) engine().unpause();
        ScriptApiGame::TearDown();
    }

    std::shared_ptr<models::actor::ActorType> enemyType() { return Script::getActorType(4); }
    std::shared_ptr<models::scene::RegularLayer> actorsLayer() { return engine().getLayerByName("Actors"); }
    template <class S>
    S& scriptOf(const std::string& behaviorName) {
        // Finds the running script by its behaviour's name. When there is none, the traces so far
        // go to stderr, since they may say why it was not made. A script of another class fails in
        // the cast below, which throws on a reference.
        auto behavior = engine().behaviors->cache->get(behaviorName);
        if (!behavior || !behavior->script) {
            for (const auto& line : game->tracesSince(0)) std::cerr << line << "\n";
            throw std::runtime_error("no script for " + behaviorName);
        }
        return dynamic_cast<S&>(*behavior->script);
    }
    std::vector<std::string> tracesOf(const std::function<void()>& f) {
        // The mark is taken just before the call, so earlier lines of the game are not counted.
        auto mark = game->mark();
        f();
        return game->tracesSince(mark);
    }
    // Looks for part of a line, because a trace begins with the class and line it came from.
    static bool traced(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// ---- actors

TEST_F(ScriptWorldGame, RecycledActorsComeBackFromTheirPoolOnTheLayerGiven) {
    auto layer = actorsLayer();
    ASSERT_TRUE(layer);
    auto a = Script::createRecycledActorOnLayer(enemyType(), 10.7, 20.2, layer);
    ASSERT_TRUE(a);
    EXPECT_EQ(Script::getLastCreatedActor(), a);
    EXPECT_EQ(a->layer->ID, layer->ID);
    EXPECT_EQ(a->getX(false), 10);  // a new actor stands on whole pixels
    EXPECT_EQ(a->getY(false), 20);
    EXPECT_TRUE(Script::getActorsOfType(enemyType())->contains(a));
    EXPECT_TRUE(groupHolds(*Script::getActorGroup(4), a));

    Script::recycleActor(a);
    // The engine no longer knows the recycled actor by its ID, although the object lives on in the
    // pool and a still points to it.
    EXPECT_EQ(Script::getActor(a->ID), nullptr);
    EXPECT_EQ(a->layer, nullptr);
    EXPECT_FALSE(groupHolds(*Script::getActorGroup(4), a));
    EXPECT_EQ(Script::getLastCreatedActor(), a);  // kept until the next creation

    // Revived where asked, fractions kept; a second call in the same step finds no free actor.
    auto first = Script::createRecycledActor(enemyType(), 10.7, 20.2, Script::MIDDLE);
    auto second = Script::createRecycledActor(enemyType(), 10.7, 20.2, Script::MIDDLE);
    // The pool holds exactly one free actor. The first call takes it, so the second has to make a
    // new one.
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_EQ(Script::getLastCreatedActor(), second);
    EXPECT_NEAR(a->realX, 10.7 + a->cacheWidth / 2, 1e-9);  // its pivot, placed before its body follows
    EXPECT_NEAR(a->realY, 20.2 + a->cacheHeight / 2, 1e-9);
    EXPECT_EQ(a->layer, engine().middleLayer);
    EXPECT_EQ(Script::getActor(a->ID), a);
    EXPECT_TRUE(groupHolds(*Script::getActorGroup(4), a));

    // By name, with the layer object.
    Dynamic byName = callByName("createRecycledActorOnLayer", {Dynamic(enemyType()), 1.0, 2.0, Dynamic(layer)});
    // The call by name has to return the very object that was recorded as the last one created.
    EXPECT_EQ(byName.as<Actor>(), Script::getLastCreatedActor());
    EXPECT_EQ(byName.as<Actor>()->layer->ID, layer->ID);
    EXPECT_TRUE(callByName("getActorsOfType", {Dynamic(enemyType())}).as<Engine::ActorArray>()->contains(a));
}

TEST_F(ScriptWorldGame, OnlyTheOrderedFormPausesARecycledActorInAPausedGame) {
    engine().pause();
    ASSERT_TRUE(engine().isPaused());
    auto ordered = Script::createRecycledActor(enemyType(), 0, 0, Script::FRONT);
    auto onLayer = Script::createRecycledActorOnLayer(enemyType(), 0, 0, actorsLayer());
    EXPECT_TRUE(ordered->isPaused());
    EXPECT_FALSE(onLayer->isPaused());
    // FRONT means the scene's top layer; the other form uses the layer it was handed.
    EXPECT_EQ(ordered->layer, engine().topLayer);
}

TEST_F(ScriptWorldGame, NullTypesAndTheNextScene) {
    auto before = Script::createActor(enemyType(), 10.7, 20.2, 1);
    EXPECT_EQ(before->getX(false), 10);
    EXPECT_EQ(before->getY(false), 20);

    auto lines = tracesOf([] {
        EXPECT_EQ(Script::createActor(nullptr, 0, 0, 1), nullptr);
        // The failed call also clears the last created actor, so a script cannot take an older
        // actor for the one it just asked for.
        EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
        EXPECT_EQ(Script::createRecycledActor(nullptr, 0, 0, Script::FRONT), nullptr);
        // A null type gives an empty array and not null, so a script can loop over the result
        // without a check.
        EXPECT_TRUE(Script::getActorsOfType(nullptr)->empty());
    });
    // Three calls trace and getLastCreatedActor does not. The lines are then checked one by one,
    // which ties each message to its call in order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(traced({lines[0]}, "Tried to create actor with null or invalid type."));
    EXPECT_TRUE(traced({lines[1]}, "Tried to create actor with null or invalid type."));
    EXPECT_TRUE(traced({lines[2]}, "Error: getActorsOfType was passed a null type"));
    EXPECT_THROW(Script::createRecycledActorOnLayer(enemyType(), 0, 0, nullptr), rt::TextError);

    // Queued for the next scene: nothing is made now and the last created actor stays.
    Script::createActor(enemyType(), 0, 0, 1);
    // An actor is created just before this because the null call above cleared the record. With
    // null here, "unchanged" would prove little.
    auto last = Script::getLastCreatedActor();
    const auto count = engine().allActors->count();
    Script::createActorInNextScene(enemyType(), 40, 50, 1);
    EXPECT_EQ(Script::getLastCreatedActor(), last);
    EXPECT_EQ(engine().allActors->count(), count);
    // Made only so that the scene change has a region to forget.
    Script::createBoxRegion(0, 0, 10, 10);
    engine().switchScene(0);
    // The steps give the scene change time to happen, and the queued actor is made along with the
    // new scene. Checked right after switchScene, the old scene could still be in place.
    steps(3);
    auto made = Script::getLastCreatedActor();
    ASSERT_TRUE(made);
    EXPECT_NE(made, last);
    EXPECT_EQ(made->typeID, 4);
    // The position given before the change is used, not the 0, 0 of the actor created just ahead
    // of it.
    EXPECT_EQ(made->getX(false), 40);
    EXPECT_EQ(made->getY(false), 50);
    EXPECT_EQ(Script::getLastCreatedRegion(), nullptr);  // the scene change forgot it
}

TEST_F(ScriptWorldGame, ActorTypesByIdAndNameAreActorTypesOnly) {
    struct Case {
        Dynamic result;
        rt::Int expectedID;  // -1: null
    };
    // A whole Float such as 4.0 finds the same type as the Int 4. Resource 6 exists but is of
    // another kind, so finding something under the ID is not enough.
    const Case cases[] = {
        {callByName("getActorType", {2}), 2},
        {callByName("getActorType", {4.0}), 4},
        {callByName("getActorType", {6}), -1},  // a sound
        {callByName("getActorType", {999}), -1},
        {callByName("getActorTypeByName", {"Enemy"}), 4},
        {callByName("getActorTypeByName", {"Shot"}), -1},
        {callByName("getActorTypeByName", {"Nobody"}), -1},
        {callByName("getActorTypeByName", {}), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto type = cases[i].result.as<models::actor::ActorType>();
        if (cases[i].expectedID < 0) {
            EXPECT_EQ(type, nullptr) << i;
        } else {
            ASSERT_TRUE(type) << i;
            EXPECT_EQ(type->ID, cases[i].expectedID) << i;
        }
    }
    auto all = Script::getAllActorTypes();
    ASSERT_TRUE(all);
    // The sample game has two actor types, 2 and 4; the other kinds of resource must not be in the
    // list.
    EXPECT_EQ(all->length(), 2);
    EXPECT_EQ(Script::getActorType(4), enemyType());  // one object per resource
}

TEST_F(ScriptWorldGame, ContinuousCollisionStaysOnWhileAnyBodyIsABullet) {
    auto one = Script::createActor(enemyType(), 0, 0, 1);
    auto two = Script::createActor(enemyType(), 20, 0, 1);
    ASSERT_TRUE(one->body && two->body);
    b2World& world = engine().world->get();
    // Switched off by hand first, so that the next check can only pass if the call switched it on.
    world.SetContinuousPhysics(false);
    Script::makeActorNotPassThroughTerrain(nullptr);  // switches it on whatever the actor
    EXPECT_TRUE(world.GetContinuousPhysics());
    Script::makeActorNotPassThroughTerrain(one);
    Script::makeActorNotPassThroughTerrain(two);
    EXPECT_TRUE(one->body->get()->IsBullet());
    EXPECT_TRUE(two->body->get()->IsBullet());

    // A null actor clears no bullet. Both bodies are still bullets at this point, so the world's
    // setting has to stay on.
    Script::makeActorPassThroughTerrain(nullptr);
    Script::makeActorPassThroughTerrain(one);
    EXPECT_FALSE(one->body->get()->IsBullet());
    // The body of two is still a bullet. Switching the world's setting off now would let that
    // actor pass through terrain as well.
    EXPECT_TRUE(world.GetContinuousPhysics());
    Script::makeActorPassThroughTerrain(two);
    EXPECT_FALSE(world.GetContinuousPhysics());

    // Simple physics: the actor's own sweep, for simple actors only.
    SimplePhysics simple;
    // These actors are never added to the engine. Only their flag is looked at, so they need no
    // body, type or layer.
    auto mover = std::make_shared<Actor>();
    mover->physicsMode = 1;
    auto minimal = std::make_shared<Actor>();
    minimal->physicsMode = 2;
    Script::makeActorNotPassThroughTerrain(mover);
    Script::makeActorNotPassThroughTerrain(minimal);
    EXPECT_TRUE(mover->continuousCollision);
    EXPECT_FALSE(minimal->continuousCollision);
    // In this mode the operation sets only the actor's own flag and leaves the world, switched off
    // above, as it was.
    EXPECT_FALSE(world.GetContinuousPhysics());
    Script::makeActorPassThroughTerrain(mover);
    EXPECT_FALSE(mover->continuousCollision);
}

// ---- groups

TEST_F(ScriptWorldGame, GroupsByIdNameAndCollisionSide) {
    EXPECT_EQ(Script::getActorGroup(4)->name, "Enemies");
    EXPECT_EQ(callByName("getGroupByName", {"Shots"}).as<models::actor::Group>()->ID, 5);
    // An unknown name does not give null but falls back to group 3, so the result can be used
    // without a check.
    EXPECT_EQ(Script::getGroupByName("Nobody")->ID, 3);

    auto enemy = engine().getActor(1);
    auto ship = engine().getActor(0);
    ASSERT_TRUE(enemy && enemy->body && ship);
    ASSERT_EQ(enemy->groupID, 4);
    auto event = std::make_shared<models::actor::Collision>();
    event->actorA = ship;
    event->actorB = enemy;
    // The collision record carries its own group for each side. These are read only under simple
    // physics, where the answer comes from the record and not from a shape.
    event->groupA = 0;
    event->groupB = 4;
    // Three shapes for three ways to a group: own names group 5 itself, inherits takes it from the
    // actor of the body it hangs on, and loose should inherit but has no body to ask.
    physics::B2Fixture own(nullptr, nullptr, 5, nullptr);
    physics::B2Fixture inherits(nullptr, enemy->body, physics::B2Fixture::INHERIT_GROUP, nullptr);
    physics::B2Fixture loose(nullptr, nullptr, physics::B2Fixture::INHERIT_GROUP, nullptr);
    const auto nullShape = "internalGetGroup - Warning - null shape passed in";
    const auto noBody = "internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body";
    struct Case {
        bool simple;
        std::shared_ptr<Actor> actor;
        physics::B2Fixture* shape;
        rt::Int expectedID;  // -1: null
        const char* trace;
    };
    // With physics on, a null shape falls back to the actor asked about, with a warning, so the
    // enemy gives 4. A shape that should inherit but has no body gives no group at all. Under
    // simple physics the shape is ignored: the ship is side A of the record and gives 0 although
    // own says 5.
    const Case cases[] = {
        {false, enemy, &own, 5, nullptr},
        {false, ship, &inherits, 4, nullptr},  // the body's actor decides, not the side asked about
        {false, enemy, &loose, -1, noBody},
        {false, enemy, nullptr, 4, nullShape},
        {true, ship, &own, 0, nullptr},  // simple physics reads the record's groups
        {true, enemy, nullptr, 4, nullptr},
    };
    auto& script = scriptOf<scripts::WorldSceneProbe>("SceneEvents_0");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::shared_ptr<models::actor::Group> group;
        auto lines = tracesOf([&] {
            // The flag is set only around the call and cleared inside the lambda, so the next case
            // and the trace check run with physics on again.
            if (c.simple) Engine::NO_PHYSICS = true;
            group = script.internalGetGroup(c.actor, c.shape, event);
            Engine::NO_PHYSICS = false;
        });
        EXPECT_EQ(group ? group->ID : -1, c.expectedID) << i;
        EXPECT_EQ(lines.size(), c.trace ? 1u : 0u) << i;
        if (c.trace) {
            EXPECT_TRUE(traced(lines, c.trace)) << i;
        }
    }
    // By name a null shape is the null-shape case, and a record's shape read by name is handed on.
    auto byName = [&](const Dynamic& shape) {
        std::shared_ptr<models::actor::Group> group;
        auto lines = tracesOf([&] {
            // Goes through the script's field table, as a caller that knows only the name would.
            // Argument conversion and the handling of a null shape are tested along with the
            // lookup.
            group = script.getFieldByName("internalGetGroup")
                        .function()
                        .call(std::vector<Dynamic>{Dynamic(ship), shape, Dynamic(event)})
                        .as<models::actor::Group>();
        });
        return std::make_pair(group ? group->ID : -1, lines.size());
    };
    // The ship's own group 0 and one warning, the same as for a null shape passed directly.
    EXPECT_EQ(byName(Dynamic()), std::make_pair(0, std::size_t(1)));
    physics::B2FixtureDef def;
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = 0.5f;
    def.setShape(circle);
    // Group 5 differs from the ship's group 0, so the result shows whether the shape really
    // arrived.
    def.groupID = 5;
    physics::B2Fixture* fixture = ship->body->createFixture(def);
    ASSERT_TRUE(fixture);
    event->thisActor = ship;
    event->thisShape = fixture;
    const Dynamic shape = rt::reflect::field(Dynamic(event), "thisShape");
    ASSERT_FALSE(shape.isNull());
    EXPECT_EQ(byName(shape), std::make_pair(5, std::size_t(0)));
    EXPECT_TRUE(rt::reflect::field(Dynamic(event), "otherShape").isNull());
    // A value kept after its fixture is gone names nothing.
    ship->body->destroyFixture(fixture);
    // Reading the field again gives null once the fixture is destroyed, although the record still
    // holds the old pointer.
    EXPECT_TRUE(rt::reflect::field(Dynamic(event), "thisShape").isNull());
    // The value taken earlier now counts as a null shape. The answer falls from the fixture's
    // group 5 back to the ship's 0, with one warning.
    EXPECT_EQ(byName(shape), std::make_pair(0, std::size_t(1)));
    // The record would otherwise keep a raw pointer to a fixture that no longer exists.
    event->thisShape = nullptr;
}

// ---- regions

TEST_F(ScriptWorldGame, RegionsKnowTheActorsInside) {
    auto ship = engine().getActor(0);
    // The box reaches from x 0 to 80 and from y 80 to 128, so the actor created below at 48, 96
    // starts inside it.
    auto region = Script::createBoxRegion(0, 80, 80, 48);
    ASSERT_TRUE(region);
    EXPECT_EQ(Script::getLastCreatedRegion(), region);
    EXPECT_EQ(Script::getRegion(region->ID), region);
    EXPECT_TRUE(Script::getAllRegions()->contains(region));
    auto enemy = Script::createActor(Script::getActorType(2), 48, 96, 1);  // a ship: its body has a shape
    // Overlaps are found while the physics world steps. Asked straight after creation, the region
    // would not know its actors yet.
    steps(2);
    EXPECT_TRUE(Script::isInRegion(ship, region));
    EXPECT_TRUE(Script::isInRegion(enemy, region));
    EXPECT_EQ(Script::getActorsInRegion(region)->length(), 2);

    Script::recycleActor(enemy);
    steps(2);
    // Recycling takes the actor, body and all, far off the stage: it has left the region.
    auto inside = Script::getActorsInRegion(region);
    ASSERT_EQ(inside->length(), 1);
    EXPECT_TRUE(inside->contains(ship));
    EXPECT_FALSE(Script::isInRegion(enemy, region));
    // Dying is the second way out. Like recycling it must take the actor from the region, but here
    // the actor is also gone from the engine and from its group.
    ship->die();
    steps(2);
    EXPECT_FALSE(Script::isInRegion(ship, region));
    EXPECT_FALSE(Script::getActorsInRegion(region)->contains(ship));
    EXPECT_EQ(Script::getActor(0), nullptr);
    EXPECT_FALSE(groupHolds(*Script::getActorGroup(0), ship));

    auto circle = Script::createCircularRegion(40, 40, 8);
    EXPECT_EQ(Script::getLastCreatedRegion(), circle);
    EXPECT_NE(circle->ID, region->ID);
    EXPECT_EQ(Script::getAllRegions()->length(), 2);

    Script::removeRegion(region->ID);
    EXPECT_EQ(Script::getRegion(region->ID), nullptr);
    EXPECT_EQ(Script::getAllRegions()->length(), 1);
    // A script may still hold a region that was removed. The question is then answered with false
    // and a trace, not with an error.
    auto lines = tracesOf([&] { EXPECT_FALSE(Script::isInRegion(ship, region)); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(traced(lines, "Region does not exist."));
    // Removing another region leaves the record of the last created one alone.
    EXPECT_EQ(Script::getLastCreatedRegion(), circle);
}

// ---- the scene's behaviours

TEST_F(ScriptWorldGame, SceneValuesAndMessagesReachTheSceneBehavioursByName) {
    auto& probe = scriptOf<scripts::WorldSceneProbe>("SceneEvents_0");
    auto& echo = scriptOf<scripts::WorldSceneEcho>("Echo");
    EXPECT_EQ(Script::getValueForScene("SceneEvents_0", "_Kills"), Dynamic(4));
    EXPECT_EQ(Script::getValueForScene("SceneEvents_0", "Kills"), Dynamic(4));  // the attribute's own name
    Script::setValueForScene("SceneEvents_0", "_Kills", 6);
    EXPECT_EQ(probe._Kills, 6);
    EXPECT_EQ(callByName("getValueForScene", {"SceneEvents_0", "_Kills"}), Dynamic(6));

    // The value set above is used: 6 + 3 = 9, and 6 + 1 = 7 in the call by name.
    EXPECT_EQ(Script::sayToScene("SceneEvents_0", "score", argList({3})), Dynamic(9));
    EXPECT_EQ(callByName("sayToScene", {"SceneEvents_0", "score", Dynamic(argList({1}))}), Dynamic(7));
    EXPECT_TRUE(Script::sayToScene("SceneEvents_0", "ping", argList({})).isNull());
    // The probe has no "ping", so the name went to forwardMessage and the caller got null.
    // Messages that were answered are not forwarded.
    EXPECT_EQ(probe.forwarded, std::vector<std::string>{"ping"});
    EXPECT_TRUE(Script::sayToScene("SceneEvents_0", "fail", argList({})).isNull());  // a text error is forwarded
    EXPECT_EQ(probe.forwarded, (std::vector<std::string>{"ping", "fail"}));
    EXPECT_TRUE(Script::sayToScene("Nobody", "score", argList({1})).isNull());

    // Shout: every enabled behaviour in attach order; the result of the last one whose method ran.
    probe.forwarded.clear();
    // The probe comes first and cannot answer, so "pong" is the echo's result.
    EXPECT_EQ(Script::shoutToScene("ping", argList({})), Dynamic("pong"));
    // The probe answers 6 + 4 = 10 and the echo, asked after it, has no such method. A behaviour
    // that only forwards must not replace the earlier result with null.
    EXPECT_EQ(Script::shoutToScene("score", argList({4})), Dynamic(10));
    EXPECT_EQ(probe.forwarded, std::vector<std::string>{"ping"});
    EXPECT_EQ(echo.forwarded, std::vector<std::string>{"score"});

    EXPECT_TRUE(Script::sceneHasBehavior("Echo"));
    EXPECT_TRUE(Script::isBehaviorEnabledForScene("Echo"));
    Script::disableBehaviorForScene("Echo");
    EXPECT_FALSE(callByName("isBehaviorEnabledForScene", {"Echo"}).toBool());
    // A disabled behaviour is passed over, and the probe, still enabled, has no answer to give.
    EXPECT_TRUE(Script::shoutToScene("ping", argList({})).isNull());
    EXPECT_TRUE(Script::sayToScene("Echo", "ping", argList({})).isNull());
    Script::enableBehaviorForScene("Echo");
    // A null argument array counts as an empty one.
    EXPECT_EQ(Script::sayToScene("Echo", "ping", nullptr), Dynamic("pong"));

    auto lines = tracesOf([] {
        EXPECT_TRUE(Script::getValueForScene("Nobody", "_Kills").isNull());
        Script::setValueForScene("Nobody", "_Kills", 1);
        EXPECT_FALSE(Script::sceneHasBehavior("Nobody"));
        EXPECT_FALSE(Script::isBehaviorEnabledForScene("Nobody"));
        Script::enableBehaviorForScene("Nobody");
        Script::disableBehaviorForScene("Nobody");
    });
    // Six calls with an unknown name give two lines in all, so most of these operations must pass
    // over a missing behaviour in silence.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(traced(lines, "Warning: Behavior does not exist - Nobody"));
    EXPECT_EQ(probe._Kills, 6);
}

// ---- timed calls

TEST_F(ScriptWorldGame, TimedCallsCountLogicStepsAndEndWithTheirActor) {
    struct Case {
        Dynamic delay;
        bool repeats;
        std::vector<int> pausedSteps;
        std::vector<int> expected;
    };
    // A step is 10 ms, and a task runs in the first step that reaches its delay: 25 ms are reached
    // at step 3, after 30 ms. Even a delay of 0 waits for the next step, and a null delay counts
    // as 0. With step 2 paused, a 30 ms task moves from steps 3 and 6 to 4 and 7; its next run, at
    // step 10, lies outside the loop.
    const Case cases[] = {
        {25, false, {}, {3}},        {0, false, {}, {1}},     {9.9, false, {}, {1}},  // truncated to 9 ms
        {30, true, {}, {3, 6, 9}},   {30, true, {2}, {4, 7}},                         // a paused step does not count
        {Dynamic(), false, {}, {1}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<int> ran;
        // The task's function refers to this variable, and the loop below reuses it instead of
        // declaring its own, so each run records the step it happened in.
        int step = 0;
        auto record =
            rt::Function::fromLambda([&](const std::shared_ptr<behavior::TimedTask>&) { ran.push_back(step); });
        Dynamic task = callByName(c.repeats ? "runPeriodically" : "runLater", {c.delay, Dynamic(record)});
        ASSERT_TRUE(task.as<behavior::TimedTask>()) << i;
        for (step = 1; step <= 9; ++step) {
            const bool pausedNow = std::find(c.pausedSteps.begin(), c.pausedSteps.end(), step) != c.pausedSteps.end();
            if (pausedNow) engine().pause();
            steps(1);
            if (pausedNow) engine().unpause();
        }
        EXPECT_EQ(ran, c.expected) << i;
        // A repeating task would go on into the next case. Its function refers to ran and step,
        // which end with this pass of the loop, so it is marked done and given one step to be
        // dropped.
        task.as<behavior::TimedTask>()->done = true;
        steps(1);
    }

    // Bound to an actor that is recycled before it is due: never run, even once the actor is taken again.
    auto enemy = Script::createActor(enemyType(), 0, 0, 1);
    int runs = 0;
    Script::runLater(50, rt::Function::fromLambda([&](const std::shared_ptr<behavior::TimedTask>&) { ++runs; }), enemy);
    // The task is due after 5 steps. The actor is recycled after 2 and taken again after 3, and
    // the last 6 steps go well past the due time.
    steps(2);
    Script::recycleActor(enemy);
    steps(1);
    // It has to be the same object, or the test would not show that a reused actor stays free of
    // its former tasks.
    EXPECT_EQ(Script::createRecycledActorOnLayer(enemyType(), 0, 0, actorsLayer()), enemy);
    steps(6);
    EXPECT_EQ(runs, 0);
}

// ---- dynamic values

TEST(ScriptValues, HelpersOnDynamicValues) {
    // Both arrays are empty, so only identity tells them apart: sameAs must not compare their
    // contents.
    auto object = std::make_shared<rt::DynamicArray>();
    auto other = std::make_shared<rt::DynamicArray>();
    const std::string word = "word";
    struct Case {
        const char* name;
        std::vector<Dynamic> args;
        Dynamic expected;
    };
    // Numbers are read from the start of a text: "12abc" stops at the "a" and gives 12, and "
    // -2.5e1x" skips the space, reads the exponent and gives -25. Only true and the exact text
    // "true" count as true, so the number 1 does not. For hasValue, 0 and false are values, while
    // null and the empty string are not.
    const Case cases[] = {
        {"sameAs", {1000, 1000.0}, true},  // an Int and a Float
        {"sameAs", {Dynamic(word), Dynamic(std::string("wo") + "rd")}, true},
        {"sameAs", {Dynamic(object), Dynamic(object)}, true},
        {"sameAs", {Dynamic(object), Dynamic(other)}, false},
        {"sameAs", {Dynamic(), 0}, false},
        {"sameAs", {Dynamic(), Dynamic()}, true},
        {"sameAsAny", {Dynamic(), Dynamic(), 5}, true},
        {"sameAsAny", {5, Dynamic(), 5.0}, true},
        {"sameAsAny", {"a", "b", "c"}, false},
        {"asBoolean", {"true"}, true},
        {"asBoolean", {"TRUE"}, false},
        {"asBoolean", {true}, true},
        {"asBoolean", {1}, false},
        {"asBoolean", {Dynamic()}, false},
        {"asNumber", {"12abc"}, 12},
        {"asNumber", {" -2.5e1x"}, -25},
        {"asNumber", {true}, 1},
        {"asNumber", {false}, 0},
        {"asNumber", {Dynamic()}, 0},
        {"asNumber", {7.25}, 7.25},
        {"hasValue", {0}, true},
        {"hasValue", {false}, true},
        {"hasValue", {""}, false},
        {"hasValue", {"x"}, true},
        {"hasValue", {Dynamic()}, false},
        {"hasValue", {Dynamic(object)}, true},
        {"isPrimitive", {2.5}, true},
        {"isPrimitive", {false}, true},
        {"isPrimitive", {"1"}, false},
        {"isPrimitive", {Dynamic()}, false},
        {"getDefaultValue", {true}, false},
        {"getDefaultValue", {1000.5}, 0},
        {"getDefaultValue", {7}, 0},
        {"getDefaultValue", {"text"}, ""},
        {"getDefaultValue", {Dynamic(object)}, Dynamic()},
    };
    for (const Case& c : cases) {
        const Dynamic result = scriptStatics().callStatic(c.name, std::span<const Dynamic>(c.args));
        EXPECT_EQ(result, c.expected) << c.name << " " << c.args[0].toString();
    }
    // A text that does not begin with a number gives NaN. NaN is not equal to itself, so these
    // cases cannot go into the table above and need their own check.
    for (const char* text : {"abc", "", "-"}) EXPECT_TRUE(std::isnan(Script::asNumber(text))) << text;
    EXPECT_EQ(Script::getDefaultValue(1000.5).kind(), Dynamic::Kind::Int);  // a whole Float 0 is held as an Int
}

// ---- every operation by name, with nothing given

TEST_F(ScriptWorldGame, EveryOperationTakesNullArgumentsByName) {
    const char* names[] = {"sayToScene",
                           "shoutToScene",
                           "getValueForScene",
                           "setValueForScene",
                           "sceneHasBehavior",
                           "enableBehaviorForScene",
                           "disableBehaviorForScene",
                           "isBehaviorEnabledForScene",
                           "sameAs",
                           "sameAsAny",
                           "asBoolean",
                           "asNumber",
                           "hasValue",
                           "isPrimitive",
                           "getDefaultValue",
                           "createActor",
                           "createRecycledActor",
                           "createRecycledActorOnLayer",
                           "createActorInNextScene",
                           "recycleActor",
                           "getActor",
                           "getLastCreatedActor",
                           "getActorType",
                           "getActorTypeByName",
                           "getAllActorTypes",
                           "getActorsOfType",
                           "makeActorNotPassThroughTerrain",
                           "makeActorPassThroughTerrain",
                           "getActorGroup",
                           "getGroupByName",
                           "createBoxRegion",
                           "createCircularRegion",
                           "getLastCreatedRegion",
                           "getRegion",
                           "removeRegion",
                           "getAllRegions",
                           "getActorsInRegion",
                           "isInRegion"};
    // Each operation is called with no arguments at all. It may return normally or raise this one
    // text error; an error of any other type would escape the catch and end the test.
    for (const char* name : names) {
        try {
            callByName(name);
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "Null Object Reference") << name;
        }
    }
    // A null layer or region is the script's fault, and says so.
    EXPECT_THROW(callByName("createRecycledActorOnLayer", {Dynamic(enemyType()), 0, 0}), rt::TextError);
    EXPECT_THROW(callByName("getActorsInRegion"), rt::TextError);
    // One more step shows that the game still runs after all those empty calls.
    steps(1);

    // resetStatics forgets what was made, the engine among it.
    auto saved = Script::engine;
    Script::createActor(enemyType(), 0, 0, 1);
    Script::createBoxRegion(0, 0, 10, 10);
    // This and the autoscale flag are set to something other than their reset values, 0 and true,
    // so that the checks can tell a reset from values that were never changed.
    Script::mpx = 5;
    Script::imageApiAutoscale = false;
    callByName("resetStatics");
    EXPECT_EQ(Script::engine, nullptr);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_EQ(Script::getLastCreatedRegion(), nullptr);
    EXPECT_EQ(Script::mpx, 0);
    EXPECT_TRUE(Script::imageApiAutoscale);
    // Without an engine the operations raise a text error, which a caller can catch, instead of
    // following a null pointer.
    EXPECT_THROW(Script::getActor(0), rt::TextError);
    // Put back before the teardown runs. Only EXPECT checks stand between the reset and this line,
    // because a failed ASSERT would return early and leave the engine null.
    Script::engine = saved;
}

}  // namespace
}  // namespace tindral::test
