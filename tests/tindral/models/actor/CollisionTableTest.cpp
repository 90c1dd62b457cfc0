/*
 * Checks that the collision record and contact point classes can be listed, read, written, called
 * and created by name, and that this works on the same state as direct C++ access. The pools and
 * the response table are static and so shared by the tests, which is why the fixture resets them
 * around each one. Two tests pin the exact member lists. The others change something through one
 * route, by name or directly, and look at the result through the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/actor/Group.h"

namespace tindral::models::actor {
namespace {

// Each test starts and ends with empty pools and no responses.
class CollisionTables : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Static state outlives a test. Resetting it beforehand as well keeps records left by another
    // suite in the same program from shifting the pool contents compared below.
    static void reset() {
        Collision::resetStatics();
        CollisionPoint::resetStatics();
    }
};

// The vectors are compared whole, so adding, dropping, renaming or reordering an entry in the
// class table fails this test even when the class itself still works.
TEST_F(CollisionTables, CollisionMembersInDeclarationOrder) {
    const rt::Class& cls = Collision::staticClass();
    EXPECT_EQ(cls.listFields(), (std::vector<std::string>{"thisFromTop",
                                                          "thisFromLeft",
                                                          "thisFromBottom",
                                                          "thisFromRight",
                                                          "thisCollidedWithActor",
                                                          "thisCollidedWithTile",
                                                          "thisCollidedWithSensor",
                                                          "thisCollidedWithTerrain",
                                                          "otherFromTop",
                                                          "otherFromLeft",
                                                          "otherFromBottom",
                                                          "otherFromRight",
                                                          "otherCollidedWithActor",
                                                          "otherCollidedWithTile",
                                                          "otherCollidedWithSensor",
                                                          "otherCollidedWithTerrain",
                                                          "points",
                                                          "thisActor",
                                                          "otherActor",
                                                          "thisShape",
                                                          "otherShape",
                                                          "actorA",
                                                          "actorB",
                                                          "maskA",
                                                          "maskB",
                                                          "groupA",
                                                          "groupB",
                                                          "bounds",
                                                          "useBounds",
                                                          "remove",
                                                          "solidCollision",
                                                          "linkedCollision"}));
    EXPECT_EQ(cls.listMethods(), (std::vector<std::string>{"clear", "switchData"}));
    // Static variables and static functions share one list, while instance fields and instance
    // methods are listed apart.
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"recycledCollisions", "collisionResponses", "get", "recycle",
                                                           "preSolve", "addResponse", "resetStatics"}));
}

TEST_F(CollisionTables, CollisionPointMembersInDeclarationOrder) {
    const rt::Class& cls = CollisionPoint::staticClass();
    EXPECT_EQ(cls.listFields(), (std::vector<std::string>{"x", "y", "normalX", "normalY"}));
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"freedCollisionPoints", "get", "free", "resetStatics"}));
}

TEST_F(CollisionTables, BoundsAreAFieldByName) {
    auto c = std::make_shared<Collision>();
    // The bounds are a plain value inside the record, yet by name they read as an object with
    // fields of its own.
    c->bounds = {1, 2, 30, 40};
    const rt::Dynamic self(c);
    const rt::Dynamic bounds = rt::reflect::field(self, "bounds");
    EXPECT_EQ(rt::reflect::field(bounds, "x"), rt::Dynamic(1));
    EXPECT_EQ(rt::reflect::field(bounds, "height"), rt::Dynamic(40));
    // Writing by name replaces the bounds as a whole and does not merge. The record gives x and
    // width only, so y goes from 2 to 0 instead of keeping its old value.
    EXPECT_TRUE(rt::reflect::setField(
        self, "bounds", rt::Dynamic(rt::Record::make({{"x", rt::Dynamic(5)}, {"width", rt::Dynamic(2.5)}}))));
    EXPECT_EQ(c->bounds.x, 5);
    EXPECT_EQ(c->bounds.y, 0) << "a field the value lacks reads as 0";
    EXPECT_EQ(c->bounds.width, 2.5);
}

// The pools read by name as their records in pool order; writing them by name is refused.
TEST_F(CollisionTables, PoolsReadByName) {
    const rt::Class& records = Collision::staticClass();
    auto first = std::make_shared<Collision>(), second = std::make_shared<Collision>();
    // One record goes in directly and the other by name. Finding both in one pool shows that the
    // two routes share it.
    Collision::recycle(first);
    records.callStatic("recycle", std::vector<rt::Dynamic>{rt::Dynamic(second)});
    auto pool = records.getStatic("recycledCollisions").as<rt::Array<std::shared_ptr<Collision>>>();
    ASSERT_TRUE(pool);
    // Shared pointers compare by address, so the array must hold the very records that were
    // recycled, not copies of them.
    EXPECT_EQ(pool->items(), (std::vector<std::shared_ptr<Collision>>{first, second}));
    EXPECT_FALSE(records.setStatic("recycledCollisions", rt::Dynamic()));
    // The pool gives back its newest record first: from {first, second} it hands out second and
    // keeps first. This also shows that the refused write above left the pool as it was.
    EXPECT_EQ(Collision::get(), second);
    // The pool is read by name afresh, so the length of 1 does not depend on whether the array
    // fetched earlier follows later changes.
    EXPECT_EQ(records.getStatic("recycledCollisions").as<rt::Array<std::shared_ptr<Collision>>>()->length(), 1);

    const rt::Class& points = CollisionPoint::staticClass();
    auto p = CollisionPoint::get(1, 2, 0, 1);
    points.callStatic("free", std::vector<rt::Dynamic>{rt::Dynamic(p)});
    auto freed = points.getStatic("freedCollisionPoints").as<rt::Array<std::shared_ptr<CollisionPoint>>>();
    ASSERT_TRUE(freed);
    // The point is compared by address with p, which still holds it, so freeing stores the object
    // itself.
    EXPECT_EQ(freed->items(), (std::vector<std::shared_ptr<CollisionPoint>>{p}));
    EXPECT_FALSE(points.setStatic("freedCollisionPoints", rt::Dynamic()));
    // The refused write must leave the one freed point in place.
    EXPECT_EQ(CollisionPoint::freedCollisionPoints.size(), 1u);
}

// By name the response table is the engine's own: what addResponse stores shows in it, and resetStatics renews it.
TEST_F(CollisionTables, ResponsesReadByName) {
    const rt::Class& cls = Collision::staticClass();
    auto a = std::make_shared<Group>(4, "Ships"), b = std::make_shared<Group>(7, "Clouds");
    // The arguments are the two groups, then the response. The entry is found under the second
    // group's ID and then the first's, here 7 and then 4.
    cls.callStatic("addResponse", std::vector<rt::Dynamic>{rt::Dynamic(a), rt::Dynamic(b), rt::Dynamic("sensor")});
    auto table = cls.getStatic("collisionResponses").as<Collision::Responses>();
    ASSERT_TRUE(table);
    // Pointer equality is what matters here: a copy with equal contents would not show later
    // changes made by the engine.
    EXPECT_EQ(table, Collision::collisionResponses);
    ASSERT_TRUE(table->get(7));
    EXPECT_EQ(table->get(7)->get(4), "sensor");
    EXPECT_FALSE(cls.setStatic("collisionResponses", rt::Dynamic())) << "the table never becomes null";
    // Two null actors are accepted by name, and the call yields null.
    EXPECT_TRUE(cls.callStatic("preSolve", std::vector<rt::Dynamic>{rt::Dynamic(), rt::Dynamic()}).isNull());
    cls.callStatic("resetStatics", {});
    // The local pointer keeps the old table alive, so a new table cannot be given its address and
    // pass for the old one.
    EXPECT_NE(cls.getStatic("collisionResponses").as<Collision::Responses>(), table);
    EXPECT_EQ(Collision::collisionResponses->count(), 0);
}

TEST_F(CollisionTables, PointsAreCreatedByNameWithTheirValues) {
    // Values are taken in the order x, y, normalX, normalY, and whole numbers are accepted where
    // the fields hold fractions.
    auto p = CollisionPoint::staticClass().create(
        std::vector<rt::Dynamic>{rt::Dynamic(1.5), rt::Dynamic(-2), rt::Dynamic(0), rt::Dynamic(1)});
    // The created object comes back as a base pointer. The cast gives null for an object of
    // another class, which the assertion catches before any field is read.
    auto point = std::dynamic_pointer_cast<CollisionPoint>(p);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 1.5);
    EXPECT_EQ(point->y, -2);
    EXPECT_EQ(point->normalX, 0);
    EXPECT_EQ(point->normalY, 1);
}

}  // namespace
}  // namespace tindral::models::actor
