/*
 * Checks how groups print and keep their actors, how physics modes convert to and from text, and
 * how group definitions are created from a class name and a list of values. The tests share no
 * fixture. The last one first touches each class directly, because the lookup by name depends on
 * their tables being linked into the program.
 */
#include <gtest/gtest.h>

#include "runtime/ClassRegistry.h"
#include "runtime/Reflect.h"
#include "tindral/models/CollisionGroupDef.h"
#include "tindral/models/GroupDef.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Group.h"

namespace {

using tindral::models::ActorBase;
using tindral::models::PhysicsMode;
using tindral::models::actor::Group;

TEST(Group, PrintsItsIdAndName) {
    EXPECT_EQ(Group(5, "Enemies").toString(), "[Group 5,Enemies]");
    // The field holds the same text form as toString gives, and a negative ID keeps its sign.
    EXPECT_EQ(Group(-2, "Regions").sID, "[Group -2,Regions]");
}

TEST(Group, ListsActorsInJoiningOrderAndRemovesThem) {
    Group g(3, "Actors");
    auto a = std::make_shared<ActorBase>();
    auto b = std::make_shared<ActorBase>();
    g.addChild(a);
    g.addChild(b);
    // An actor may be listed more than once, as adding does not look for duplicates.
    g.addChild(a);
    EXPECT_EQ(g.list, (std::vector<std::shared_ptr<ActorBase>>{a, b, a}));
    // Removal drops every listing of the actor, not just the first: {a, b, a} becomes {b}.
    g.removeChild(a);
    EXPECT_EQ(g.list, (std::vector<std::shared_ptr<ActorBase>>{b}));
    g.removeChild(a);  // not listed: nothing happens
    EXPECT_EQ(g.list.size(), 1u);
}

TEST(PhysicsMode, NamesAndValues) {
    struct Case {
        const char* text;
        rt::Int mode;
    };
    // Matching is case-sensitive, and text that matches no name, the empty string included, falls
    // back to 0.
    const Case cases[] = {
        {"MINIMAL_PHYSICS", 2}, {"NORMAL_PHYSICS", 0}, {"SIMPLE_PHYSICS", 1}, {"simple_physics", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(PhysicsMode::fromString(c.text), c.mode) << c.text;
    EXPECT_EQ(PhysicsMode::toString(1), "SIMPLE_PHYSICS");
    EXPECT_EQ(PhysicsMode::toString(2), "MINIMAL_PHYSICS");
    EXPECT_EQ(PhysicsMode::toString(0), "NORMAL_PHYSICS");
    // Values outside 0 to 2 print as the normal mode, so 7 turned into text and back gives 0.
    EXPECT_EQ(PhysicsMode::toString(7), "NORMAL_PHYSICS");
    EXPECT_EQ(PhysicsMode::toString(-1), "NORMAL_PHYSICS");
    // Unlike the text conversions, this one passes an unknown number through unchanged.
    EXPECT_EQ(PhysicsMode::fromInt(9), 9);
}

TEST(GroupDefs, AreMadeByClassName) {
    // Naming the classes links their tables in.
    (void)tindral::models::GroupDef::staticClass();
    (void)tindral::models::CollisionGroupDef::staticClass();
    (void)PhysicsMode::staticClass();
    rt::Dynamic args[] = {rt::Dynamic(4), rt::Dynamic("Shots")};
    auto def = std::dynamic_pointer_cast<tindral::models::GroupDef>(
        rt::ClassRegistry::createInstance("com.tindral.models.GroupDef", args));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->ID, 4);
    EXPECT_EQ(def->name, "Shots");

    rt::Dynamic pair[] = {rt::Dynamic(0), rt::Dynamic(3)};
    auto cg = std::dynamic_pointer_cast<tindral::models::CollisionGroupDef>(
        rt::ClassRegistry::createInstance("com.tindral.models.CollisionGroupDef", pair));
    ASSERT_TRUE(cg);
    EXPECT_EQ(cg->group1, 0);
    EXPECT_EQ(cg->group2, 3);
    const rt::Class* mode = rt::ClassRegistry::find("com.tindral.models.PhysicsMode");
    ASSERT_TRUE(mode);
}

}  // namespace
