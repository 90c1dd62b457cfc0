/*
 * Checks how a script is made by class name and how its fields and events are reached by name,
 * using a packaged example script. The first two tests create the script straight from the class
 * registry and look at its defaults, name map and field access. The last goes the longer way: a
 * behaviour with attributes is added to a manager, initScripts brings the script to life, and
 * events and attribute writes then travel through the manager to the script and its property
 * listener.
 */
#include <gtest/gtest.h>

#include "EnemyPackageExample.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/RegisterAll.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/models/Actor.h"

namespace {

using scripts::EnemyPackageExample;
using tindral::behavior::ActorScript;
using tindral::behavior::Script;

// Both registrations come before the lookup, because the registry can create only classes it knows
// by name. The cast gives null if the created object is of another class, so callers assert the
// result first.
std::shared_ptr<EnemyPackageExample> createByName(const std::shared_ptr<tindral::models::Actor>& actor) {
    tindral::registerAll();
    EnemyPackageExample::staticClass();
    // Positional constructor arguments; the second is the actor the script will belong to.
    std::vector<rt::Dynamic> args{rt::Dynamic(0), rt::Dynamic(actor), rt::Dynamic()};
    return std::dynamic_pointer_cast<EnemyPackageExample>(
        rt::ClassRegistry::createInstance("scripts.EnemyPackageExample", args));
}

TEST(ScriptFrame, CreatedByNameFillsNameMapAndDefaultsInOrder) {
    auto actor = std::make_shared<tindral::models::Actor>();
    auto script = createByName(actor);
    ASSERT_TRUE(script);
    EXPECT_TRUE(EnemyPackageExample::staticClass().isSubclassOf(ActorScript::staticClass()));
    EXPECT_EQ(script->actor, actor);
    EXPECT_FALSE(script->scriptInit);
    EXPECT_FALSE(script->checkProperties);
    // A display name in the map gives its field name, as "HP" gives "_HP". A field name or an
    // unmapped name comes back as it was given.
    EXPECT_EQ(script->toInternalName("Actor"), "actor");
    EXPECT_EQ(script->toInternalName("HP"), "_HP");
    EXPECT_EQ(script->toInternalName("_HP"), "_HP");
    EXPECT_EQ(script->toInternalName("Speed"), "Speed");
    EXPECT_EQ(script->nameMap->count(), 5);
    EXPECT_EQ(script->_HP, 2);
    EXPECT_EQ(script->_Score, 0);
    EXPECT_EQ(script->_MaxHP, 1);
    EXPECT_EQ(script->_Random, 0);

    auto fields = script->listFields();
    ASSERT_GE(fields.size(), 5u);
    // Only the first five names are compared, as the list may go on after the class's own fields.
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 5),
              (std::vector<std::string>{"_HP", "_Score", "_MaxHP", "_Random", "actor"}));

    // Made empty: type defaults, no name map.
    auto empty = std::dynamic_pointer_cast<EnemyPackageExample>(
        rt::ClassRegistry::createEmptyInstance("scripts.EnemyPackageExample"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->toInternalName("HP"), "HP");
}

TEST(ScriptFrame, FieldsAndEventsByName) {
    auto actor = std::make_shared<tindral::models::Actor>();
    auto script = createByName(actor);
    EXPECT_EQ(script->getFieldByName("actor").as<tindral::models::Actor>(), actor);
    EXPECT_EQ(script->getFieldByName("_MaxHP"), rt::Dynamic(1));
    // Reading an unknown name gives null, whereas writing one throws, as the loop below shows.
    EXPECT_TRUE(script->getFieldByName("nothing").isNull());

    script->setFieldByName("_HP", rt::Dynamic(7));  // an Int, converted to the Float field
    EXPECT_EQ(script->_HP, 7);
    // An event read by name is a callable already bound to this script: calling it with no
    // arguments takes HP from 7 to 6.
    rt::Dynamic hit = script->getFieldByName("_customEvent_Hit");
    ASSERT_TRUE(hit.isFunction());
    hit.function()();
    EXPECT_EQ(script->_HP, 6);

    // The event can be read by name but not assigned, and it fails with the same message as a name
    // that does not exist.
    for (const char* name : {"init", "nothing", "_customEvent_Hit"}) {
        try {
            script->setFieldByName(name, rt::Dynamic(1));
            // Reached only when the write did not throw.
            ADD_FAILURE() << name;
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, std::string("Invalid field:") + name);
        }
    }
}

TEST(ScriptFrame, BehaviourCreatesTheScriptGivesItsAttributesAndReachesItsEventByName) {
    tindral::registerAll();
    EnemyPackageExample::staticClass();
    auto engine = std::make_shared<tindral::Engine>();
    auto actor = std::make_shared<tindral::models::Actor>();
    auto attributes = std::make_shared<tindral::behavior::Behavior::Attributes>();
    attributes->set("1", std::make_shared<tindral::behavior::Attribute>(1, "HP", "HP", rt::Dynamic(5), "number",
                                                                        rt::Dynamic(), false));
    // The text "thisactor" is not stored as it is: the script's actor field ends up holding the
    // behaviour's own actor.
    attributes->set("2", std::make_shared<tindral::behavior::Attribute>(2, "Actor", "Actor", rt::Dynamic("thisactor"),
                                                                        "actor", rt::Dynamic(), false));
    auto behavior = std::make_shared<tindral::behavior::Behavior>(
        rt::Dynamic(actor), engine, 22, "EnemyPackage", "scripts.EnemyPackageExample", true, false, attributes,
        "actor", false);
    tindral::behavior::BehaviorManager manager;
    manager.add(behavior);
    manager.initScripts();

    auto script = std::dynamic_pointer_cast<EnemyPackageExample>(behavior->script);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->get_wrapper(), behavior);
    EXPECT_TRUE(script->scriptInit);
    EXPECT_EQ(script->_HP, 5);
    EXPECT_EQ(script->actor, actor);

    // One call goes to all the manager's behaviours and the next to a named one. Each hit lowers
    // HP by one, so 5 becomes 4 and then 3.
    manager.call("_customEvent_Hit", nullptr);
    manager.call2("EnemyPackage", "_customEvent_Hit", nullptr);
    EXPECT_EQ(script->_HP, 3);
    EXPECT_EQ(manager.getAttribute("EnemyPackage", "HP"), rt::Dynamic(3));
    // The attribute was read above by its display name and is written here by its field name; both
    // reach the same field.
    manager.setAttribute("EnemyPackage", "_HP", rt::Dynamic(9));
    // The two hits and the write through the manager each notified the listener. The starting
    // value 5 is absent, so giving the script its attributes did not.
    EXPECT_EQ(script->seenHP, (std::vector<rt::Float>{4, 3, 9}));

    // A disabled behaviour's listener stays registered and does nothing.
    manager.disableBehavior("EnemyPackage");
    script->propertyChanged("_HP", rt::Dynamic(1));
    EXPECT_EQ(script->seenHP.size(), 3u);

    // The end of the script's life: its listener holds it, and its actor's record of the registration holds the
    // listener until the actor dies.
    script->clearListeners();
    script->propertyChangeListeners.reset();
    manager.destroy();
    actor->destroy();
}

}  // namespace
