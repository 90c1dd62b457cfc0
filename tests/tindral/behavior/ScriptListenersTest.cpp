/*
 * Checks where each kind of listener registration ends up, and that a registration made from an
 * actor's script ends with that actor. A registration puts the callable into a list owned by the
 * engine, an actor or a region. When the registering script belongs to an actor, the list is also
 * recorded in that actor's allListenerReferences, and removeAllListeners uses the record to take
 * the callables off again. Scene scripts leave no such record, and neither do native listeners.
 * The last tests cover values and messages passed between behaviours, and the release of a script
 * and its actor after destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EnemyPackageExample.h"
#include "Probes.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/Engine.h"
#include "tindral/RegisterAll.h"
#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/SceneScript.h"
#include "tindral/event/EventMaster.h"
#include "tindral/event/NativeListener.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Sound.h"

namespace {

using rt::Dynamic;
using tindral::Engine;
using tindral::behavior::ActorScript;
using tindral::behavior::SceneScript;
using tindral::behavior::Script;
using tindral::models::Actor;
using List = Script::ListenerList;

// The actor script belongs to the fixture's actor and the scene script to none, so running one
// registration through both shows what ownership adds.
class Registration : public tindral::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tindral::registerAll();
        // Scripts find the engine through this static, so it must be set before any registration,
        // and set again whenever a test replaces the engine.
        Script::engine = engine;
    }

    // A registration reached by name, as the game's scripts are called by reflection.
    static void call(Script& script, const std::string& name, std::vector<Dynamic> args) {
        // An unknown name gives a value that is no function. The assertion then leaves this helper
        // but not the calling test, which carries on to its own checks.
        Dynamic op = script.getFieldByName(name);
        ASSERT_TRUE(op.isFunction()) << name;
        op.function().call(std::span<const Dynamic>(args));
    }
    // A null list counts as not holding the callable, so a keyed map with no entry for the key
    // fails the check instead of crashing.
    static bool holds(const std::shared_ptr<List>& list, const rt::Function& f) {
        return list && list->indexOf(f) >= 0;
    }

    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<Actor> actor = std::make_shared<Actor>();
    std::shared_ptr<ActorScript> actorScript = std::make_shared<ActorScript>(actor);
    std::shared_ptr<SceneScript> sceneScript = std::make_shared<SceneScript>();
    // One callable serves all the registrations, so a list can be searched for it by equality.
    rt::Function func = rt::Function::fromLambda([] {});
};

TEST_F(Registration, EngineListsAndKeyedMapsJoinedAndRecordedOnTheActorOnly) {
    // A sound resource needs the game's model.
    open(tindral::test::kit::GameKit::sample());
    auto sound = std::make_shared<tindral::models::Sound>(7, "beep", true, false, 0, 1, "ogg", -1);
    auto typeObject = std::make_shared<Actor>();
    // One registration: the script method's name, the key arguments that come before the callable,
    // and how to find the list it should join.
    struct Case {
        std::string op;
        std::vector<Dynamic> keys;
        std::function<std::shared_ptr<List>(Engine&)> list;
    };
    // Turns a pointer to an engine member into a list getter. The engine is passed in at call time
    // because the loop below makes a new one for each case.
    auto plain = [](std::shared_ptr<List> Engine::*member) { return [member](Engine& e) { return e.*member; }; };
    const std::vector<Case> cases = {
        {"addSwipeListener", {}, plain(&Engine::whenSwipedListeners)},
        {"addMultiTouchStartListener", {}, plain(&Engine::whenMTStartListeners)},
        {"addMultiTouchMoveListener", {}, plain(&Engine::whenMTDragListeners)},
        {"addMultiTouchEndListener", {}, plain(&Engine::whenMTEndListeners)},
        {"addAnyKeyPressedListener", {}, plain(&Engine::whenAnyKeyPressedListeners)},
        {"addAnyKeyReleasedListener", {}, plain(&Engine::whenAnyKeyReleasedListeners)},
        {"addAnyGamepadPressedListener", {}, plain(&Engine::whenAnyGamepadPressedListeners)},
        {"addAnyGamepadReleasedListener", {}, plain(&Engine::whenAnyGamepadReleasedListeners)},
        {"addMousePressedListener", {}, plain(&Engine::whenMousePressedListeners)},
        {"addMouseReleasedListener", {}, plain(&Engine::whenMouseReleasedListeners)},
        {"addMouseMovedListener", {}, plain(&Engine::whenMouseMovedListeners)},
        {"addMouseDraggedListener", {}, plain(&Engine::whenMouseDraggedListeners)},
        {"addFocusChangeListener", {}, plain(&Engine::whenFocusChangedListeners)},
        {"addPauseListener", {}, plain(&Engine::whenPausedListeners)},
        {"addFullscreenListener", {}, plain(&Engine::fullscreenListeners)},
        {"addGameScaleListener", {}, plain(&Engine::gameScaleListeners)},
        {"addScreenSizeListener", {}, plain(&Engine::screenSizeListeners)},
        {"addKeyStateListener",
         {Dynamic("fire")},
         [](Engine& e) { return e.whenKeyPressedListeners->get(std::string("fire")); }},
        // A bare number is a type key; a group key carries the offset.
        {"addActorTypeGroupPositionListener",
         {Dynamic(5)},
         [](Engine& e) { return e.typeGroupPositionListeners->get(5); }},
        {"addActorTypeGroupPositionListener",
         {Dynamic(3 + Actor::GROUP_OFFSET)},
         [](Engine& e) { return e.typeGroupPositionListeners->get(3 + Actor::GROUP_OFFSET); }},
        {"addSoundListener", {Dynamic(3)}, [](Engine& e) { return e.channelListeners->get(3); }},
        {"addSoundListener", {Dynamic(sound)}, [sound](Engine& e) { return e.soundListeners->get(sound); }},
        {"addWhenTypeGroupCreatedListener",
         {Dynamic(typeObject)},
         [typeObject](Engine& e) { return e.whenTypeGroupCreatedListeners->get(typeObject); }},
        {"addWhenTypeGroupKilledListener",
         {Dynamic(typeObject)},
         [typeObject](Engine& e) { return e.whenTypeGroupDiesListeners->get(typeObject); }},
        {"addSceneCollisionListener",
         {Dynamic(1), Dynamic(2)},
         [](Engine& e) { return e.collisionListeners->get(1)->get(2); }},
    };
    // Each case gets a fresh engine and a cleared record, so a list or reference left by an
    // earlier case cannot satisfy a check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        engine = std::make_shared<Engine>();
        Script::engine = engine;
        actor->resetListeners();

        // The callable follows the keys: the collision case calls its method with 1, 2 and the
        // callable.
        auto args = c.keys;
        args.push_back(Dynamic(func));
        call(*sceneScript, c.op, args);
        ASSERT_TRUE(holds(c.list(*engine), func));
        EXPECT_EQ(actor->allListenerReferences->length(), 0);
        // Key listeners also raise a flag on the engine, beside joining the map entry for their
        // control.
        if (c.op == "addKeyStateListener") {
            EXPECT_TRUE(engine->hasKeyPressedListeners);
        }

        // From an actor's script the same registration is recorded, and its actor's end takes both copies off.
        call(*actorScript, c.op, args);
        auto list = c.list(*engine);
        // What the actor records is the very list object that was joined, not a copy, so removal
        // later works on the engine's own list.
        EXPECT_EQ(actor->allListenerReferences->get(0), list);
        actor->removeAllListeners();
        EXPECT_FALSE(holds(list, func));
    }
}

TEST_F(Registration, SceneCollisionKeysMakeBothInnerMapsAndRaiseTheRegistrantsCount) {
    // With equal keys both directions are the same inner map, so there is one outer entry and the
    // callable is in the list once, not twice.
    actorScript->addSceneCollisionListener(Dynamic(4), Dynamic(4), func);
    EXPECT_EQ(engine->collisionListeners->count(), 1);
    EXPECT_EQ(engine->collisionListeners->get(4)->get(4)->length(), 1);
    actorScript->addSceneCollisionListener(Dynamic(1), Dynamic(9), func);
    // For keys 1 and 9 the list sits under 1 and then 9. The outer entry for 9 is made as well but
    // stays empty, so a lookup starting from either key finds an inner map.
    EXPECT_TRUE(engine->collisionListeners->get(9));
    EXPECT_EQ(engine->collisionListeners->get(9)->count(), 0);
    // The two registrations from the actor's script count one each, even though the first used the
    // same key twice.
    EXPECT_EQ(actor->collisionListenerCount, 2);
    // A key that is not a number is 0.
    sceneScript->addSceneCollisionListener(Dynamic("x"), Dynamic(), func);
    EXPECT_EQ(engine->collisionListeners->get(0)->get(0)->length(), 1);
}

TEST_F(Registration, ActorAndRegionListsRaiseTheirCountersAndNullTargetsAreTraced) {
    auto target = std::make_shared<Actor>();
    auto region = std::make_shared<tindral::models::Region>(engine, 0, 0, tindral::models::Region::Shapes{},
                                                            std::make_shared<platform::Rectangle>(0, 0, 10, 10));
    actorScript->addActorPositionListener(target, func);
    actorScript->addCollisionListener(target, func);
    // The same callable again is not merged with the first: the list grows to two entries and the
    // target's counter to 2.
    actorScript->addCollisionListener(target, func);
    actorScript->addMouseOverActorListener(target, func);
    actorScript->addWhenCreatedListener(target, func);
    actorScript->addWhenKilledListener(target, func);
    actorScript->addActorEntersRegionListener(region, func);
    actorScript->addActorExitsRegionListener(region, func);
    EXPECT_EQ(target->positionListenerCount, 1);
    EXPECT_EQ(target->collisionListenerCount, 2);
    EXPECT_EQ(target->collisionListeners->length(), 2);
    for (const auto& list :
         {target->positionListeners, target->mouseOverListeners, target->whenCreatedListeners,
          target->whenKilledListeners, region->whenActorEntersListeners, region->whenActorExitsListeners}) {
        EXPECT_TRUE(holds(list, func));
    }
    // Eight registrations leave seven records, because a list that is already recorded is not
    // added a second time.
    EXPECT_EQ(actor->allListenerReferences->length(), 7);  // the two collision registrations share a list

    // The registrant's end takes them all off; the target lives on with its counters.
    actor->removeAllListeners();
    // One recorded reference is enough to clear both entries of the callable from the shared list.
    EXPECT_EQ(target->collisionListeners->length(), 0);
    EXPECT_FALSE(holds(region->whenActorEntersListeners, func));
    EXPECT_EQ(target->collisionListenerCount, 2);

    auto behavior = tindral::test::sceneBehavior(engine, "Probe", "scripts.MessageProbe");
    // The class name in the traced messages is taken from the wrapper's behaviour, which is why
    // they say scripts.MessageProbe for a plain ActorScript.
    actorScript->set_wrapper(behavior);
    rt::TraceCapture traces;
    actorScript->addCollisionListener(nullptr, func);
    actorScript->addActorPositionListener(nullptr, func);
    actorScript->addActorExitsRegionListener(nullptr, func);
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{
                  "com/tindral/behavior/Script:0: Error in scripts.MessageProbe: Cannot add listener function to "
                  "null actor.",
                  "com/tindral/behavior/Script:0: Error in scripts.MessageProbe: Cannot add listener function to "
                  "null actor.",
                  "com/tindral/behavior/Script:0: Error in scripts.MessageProbe: Cannot add listener function to "
                  "null region."}));
    // A refused registration leaves neither a record nor a count. The registrant's own collision
    // count is still 0 after the earlier calls too, because those raised the target's.
    EXPECT_EQ(actor->allListenerReferences->length(), 0);
    EXPECT_EQ(actor->collisionListenerCount, 0);
}

// A null target is not an error for these two, unlike for the collision and position listeners: an
// actor script falls back to its own actor and a scene script to the engine.
TEST_F(Registration, UpdateAndDrawingWithoutAnActorJoinTheOwnActorsOrTheEnginesList) {
    actorScript->addWhenUpdatedListener(nullptr, func);
    actorScript->addWhenDrawingListener(nullptr, func);
    EXPECT_TRUE(holds(actor->whenUpdatedListeners, func));
    EXPECT_TRUE(holds(actor->whenDrawingListeners, func));
    sceneScript->addWhenUpdatedListener(nullptr, func);
    sceneScript->addWhenDrawingListener(nullptr, func);
    EXPECT_TRUE(holds(engine->whenUpdatedListeners, func));
    EXPECT_TRUE(holds(engine->whenDrawingListeners, func));

    // The engine calls an update listener with the step length and its list.
    std::vector<rt::Float> seen;
    // Emptied so that the listener added next is the only one called.
    engine->whenUpdatedListeners->items().clear();
    // This listener declares one parameter though it is called with two arguments, so it receives
    // the step and the list is dropped. The whole number 10 arrives converted to a Float.
    sceneScript->addWhenUpdatedListener(nullptr, rt::Function::fromLambda([&](rt::Float ms) { seen.push_back(ms); }));
    Engine::invokeListeners2(engine->whenUpdatedListeners, Dynamic(10));
    EXPECT_EQ(seen, std::vector<rt::Float>{10});
}

TEST_F(Registration, TwiceRegisteredRunsTwiceAndGoesWhollyWithItsActor) {
    auto other = std::make_shared<Actor>();
    int calls = 0;
    auto counted = rt::Function::fromLambda([&calls] { ++calls; });
    actorScript->addWhenKilledListener(other, counted);
    actorScript->addWhenKilledListener(other, counted);
    Engine::invokeListeners(other->whenKilledListeners);
    EXPECT_EQ(calls, 2);
    // The end of the registering actor removes both entries from the other actor's list, so the
    // second invocation adds nothing and the count stays at 2.
    actor->removeAllListeners();
    Engine::invokeListeners(other->whenKilledListeners);
    EXPECT_EQ(calls, 2);
}

TEST_F(Registration, NativeListenersAreKeptButNotRecorded) {
    actorScript->addMobileAdListener(1, func);
    actorScript->addGameCenterListener(2, func);
    actorScript->addMobileKeyboardListener(3, func);
    ASSERT_EQ(engine->nativeListeners->length(), 3);
    using tindral::event::EventMaster;
    // The kinds are listed in the order of the registrations above. Each listener keeps its kind
    // as metaType and the number passed by the script as type, here 1, 2 and 3.
    const rt::Int kinds[] = {EventMaster::TYPE_ADS, EventMaster::TYPE_GAMECENTER, EventMaster::TYPE_KEYBOARD};
    for (rt::Int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine->nativeListeners->get(i)->metaType, kinds[i]);
        EXPECT_EQ(engine->nativeListeners->get(i)->type, i + 1);
    }
    EXPECT_EQ(actor->allListenerReferences->length(), 0);
}

TEST_F(Registration, ActorScriptValuesAndMessagesGoToItsActorsBehaviours) {
    // Makes the probe class known by name before the behaviour has to create its script.
    scripts::MessageProbe::staticClass();
    actor->behaviors = std::make_shared<tindral::behavior::BehaviorManager>();
    auto behavior =
        tindral::test::sceneBehavior(engine, "Probe", "scripts.MessageProbe", {{"Reply", "text", Dynamic("hello")}});
    actor->behaviors->add(behavior);
    actor->behaviors->initScripts();
    // The actor script now stands in for the probe's own script: it shares the probe's wrapper,
    // which decides what disableThisBehavior acts on.
    actorScript->set_wrapper(behavior);

    // Read by display name here and written by field name below; both lead to the probe's _reply.
    EXPECT_EQ(actorScript->getValue("Probe", "Reply"), Dynamic("hello"));
    actorScript->setValue("Probe", "_reply", Dynamic("bye"));
    // The message is sent to the actor's behaviours and the probe answers with its _reply, so the
    // value just written comes back.
    EXPECT_EQ(actorScript->shout("reply", nullptr), Dynamic("bye"));
    // By name, as the game's scripts reach them.
    std::vector<Dynamic> args{Dynamic("Probe"), Dynamic("_reply")};
    EXPECT_EQ(actorScript->getFieldByName("getValue").function().call(std::span<const Dynamic>(args)), Dynamic("bye"));
    // The actor's own entries, as one script sends another's actor a custom event.
    std::vector<Dynamic> set{Dynamic("Probe"), Dynamic("_reply"), Dynamic("ouch")};
    // The actor offers the same operations itself, found by reflection, so no script of that actor
    // is needed to reach its behaviours.
    rt::reflect::callMethod(Dynamic(actor), "setValue", set);
    std::vector<Dynamic> shout{Dynamic("reply"), Dynamic()};
    EXPECT_EQ(rt::reflect::callMethod(Dynamic(actor), "shout", shout), Dynamic("ouch"));

    // Switches off the behaviour in the script's wrapper, which the manager knows as "Probe".
    actorScript->disableThisBehavior();
    EXPECT_FALSE(actor->behaviors->isBehaviorEnabled("Probe"));
    actor->behaviors->destroy();

    // Without an actor: null, and nothing written.
    ActorScript alone;
    // A script with no actor has nobody to ask, so reads and messages give null instead of
    // failing.
    EXPECT_TRUE(alone.getValue("Probe", "Reply").isNull());
    alone.setValue("Probe", "_reply", Dynamic(1));
    EXPECT_TRUE(alone.shout("reply", nullptr).isNull());
    // An actor that exists but was given no behaviour manager acts the same way.
    auto bare = std::make_shared<Actor>();
    bare->setValue("Probe", "_reply", Dynamic(1));
    EXPECT_TRUE(bare->shout("reply", nullptr).isNull());
}

TEST_F(Registration, AScriptsListenersDoNotKeepItOrItsActorAliveOnceTheActorIsDestroyed) {
    scripts::EnemyPackageExample::staticClass();
    auto owner = std::make_shared<Actor>();
    owner->behaviors = std::make_shared<tindral::behavior::BehaviorManager>();
    owner->behaviors->add(std::make_shared<tindral::behavior::Behavior>(
        Dynamic(owner), engine, 22, "EnemyPackage", "scripts.EnemyPackageExample", true, false,
        std::make_shared<tindral::behavior::Behavior::Attributes>(), "actor", false));
    owner->behaviors->initScripts();
    auto script = std::dynamic_pointer_cast<ActorScript>(owner->behaviors->behaviors->get(0)->script);
    // The flag shows that init has run, so the listener it registers is in place and the release
    // below is tested against it.
    ASSERT_TRUE(script && script->scriptInit);
    // Its init registered a property-change listener; these join its own actor's, another actor's and the
    // engine's lists.
    auto other = std::make_shared<Actor>();
    script->addWhenUpdatedListener(nullptr, func);
    script->addWhenKilledListener(other, func);
    script->addPauseListener(func);
    // Weak pointers watch both objects without keeping them alive. The test's own strong pointers
    // are dropped as well, so anything still alive at the end is held by a list, a record or a
    // callable.
    std::weak_ptr<Script> scriptGone = script;
    std::weak_ptr<Actor> actorGone = owner;
    script.reset();

    // The actor's end takes its script's registrations off the lists they joined, and the
    // manager's end lets go of the behaviours. Both come before the last pointer to the actor is
    // dropped, since the script and the actor refer to each other.
    owner->destroy();
    owner->behaviors->destroy();
    owner.reset();
    EXPECT_TRUE(scriptGone.expired());
    EXPECT_TRUE(actorGone.expired());
    // These lists belong to objects that outlive the owner. An entry left in them would still be
    // called after the owner's death.
    EXPECT_EQ(other->whenKilledListeners->length(), 0);
    EXPECT_EQ(engine->whenPausedListeners->length(), 0);
}

}  // namespace
