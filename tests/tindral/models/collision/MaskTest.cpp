/*
 * Checks when two masks collide, which side's test runs and what a hit leaves behind, first
 * through C++ calls and then by name through reflection. Boxes are placed by actors, so a mask is
 * given a parent with assignTo before collide or projectMask, and both throw without one. When the
 * asking mask has no test for the other's kind, the other's test can run with the roles exchanged.
 * The mask whose test ran gets lastBounds and lastCheckedMask, so the assertions on these fields
 * tell who did the work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorBox.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "tindral/models/Actor.h"
#include "tindral/models/collision/CollisionInfo.h"
#include "tindral/models/collision/Hitbox.h"

namespace {

using tindral::models::ActorBase;
using tindral::models::collision::Hitbox;
using tindral::models::collision::Mask;
using tindral::test::boxAt;

// Stands in for a list mask: counts updates and answers collide itself.
class FakeList : public Mask {
public:
    // In C++ this is an ordinary Mask subclass, so the class name is what marks it as a list.
    FakeList() { _class = MASKLIST_CLASS_NAME; }
    void update() override { ++updates; }
    bool collide(Mask& other) override {
        // Keeping the argument lets a test prove that a plain mask handed itself over to the list.
        tested = &other;
        return true;
    }
    int updates = 0;
    Mask* tested = nullptr;
};

// A kind that registers no test of its own under a class name nobody knows.
class Stranger : public Mask {
public:
    Stranger() {
        _class = "test.Stranger";
        // A new mask already holds tests for plain masks and for lists. They have to go, or a
        // stranger would still have tests to offer.
        _check.clear();
    }
};

TEST(Hitbox, BoxesCollideOnlyWhenOverlappingMoreThanAnEdge) {
    struct Case {
        double otherX, otherY;
        bool hit;
    };
    // The first box covers 0..10 on both axes. At 9 the overlap is 1 wide and counts, at 10 only
    // an edge is shared; -9.5, 9.5 overlaps by just 0.5 each way and still hits.
    const Case cases[] = {{10, 0, false}, {9, 0, true}, {0, 10, false}, {-9.5, 9.5, true}, {-10, 0, false}};
    for (const Case& c : cases) {
        // The masks are given plain addresses of these actors, so the actors are declared first
        // and outlive them.
        ActorBase a = boxAt(0, 0, 10, 10), b = boxAt(c.otherX, c.otherY, 10, 10);
        Hitbox h1(10, 10), h2(10, 10);
        h1.assignTo(&a);
        h2.assignTo(&b);
        EXPECT_EQ(h1.collide(h2), c.hit) << c.otherX << "," << c.otherY;
    }
}

TEST(Hitbox, HitRecordsItsOwnBoxAtTheOffset) {
    ActorBase a = boxAt(100, 50, 10, 10), b = boxAt(100, 50, 10, 10);
    // The first hitbox covers 102..110 by 53..59 and the other 100..104 by 50..54, an overlap of 2
    // by 1.
    Hitbox h(8, 6, 2, 3), other(4, 4);
    h.assignTo(&a);
    other.assignTo(&b);
    ASSERT_TRUE(h.collide(other));
    // 100 + 2 and 50 + 3, with the hitbox's 8 by 6 and not the actor's 10 by 10.
    EXPECT_EQ(h.lastBounds, platform::Rectangle(102, 53, 8, 6));
    EXPECT_EQ(h.lastCheckedMask, &h);

    // A miss leaves the record of the last hit.
    b.colX = 500;
    // Only the actor moved, so the hitbox must read its parent's position at each test instead of
    // keeping it from assignTo.
    EXPECT_FALSE(h.collide(other));
    EXPECT_EQ(h.lastBounds, platform::Rectangle(102, 53, 8, 6));
}

TEST(Mask, PlainMasksTestTheParentsBoxes) {
    ActorBase a = boxAt(0, 0, 10, 10), b = boxAt(10, 0, 10, 10), c = boxAt(5, 5, 10, 10);
    Mask m1, m2, m3;
    m1.assignTo(&a);
    m2.assignTo(&b);
    m3.assignTo(&c);
    EXPECT_FALSE(m1.collide(m2));  // edges touch only
    EXPECT_EQ(m1.lastCheckedMask, nullptr);
    EXPECT_TRUE(m1.collide(m3));
    EXPECT_EQ(m1.lastBounds, platform::Rectangle(0, 0, 10, 10));
    EXPECT_EQ(m1.lastCheckedMask, &m1);
    // m3 was part of the hit, but as the argument; the record belongs to the mask that asked.
    EXPECT_EQ(m3.lastCheckedMask, nullptr);
}

TEST(Mask, HitboxAgainstPlainMaskRunsTheHitboxTestWhicheverSideAsks) {
    ActorBase a = boxAt(20, 20, 16, 16), b = boxAt(30, 30, 10, 10);
    Hitbox h(4, 4, 12, 12);  // 32..36: inside b's box
    Mask plain;
    h.assignTo(&a);
    plain.assignTo(&b);
    // The plain mask has no test for hitboxes: the hitbox's test for plain masks runs, with the roles exchanged.
    EXPECT_TRUE(plain.collide(h));
    // The plain mask asked, yet the record is on the hitbox because its test did the work.
    EXPECT_EQ(h.lastCheckedMask, &h);
    EXPECT_EQ(plain.lastCheckedMask, nullptr);
    // The parent's own box, not shifted by its size.
    EXPECT_EQ(h.lastBounds, platform::Rectangle(20, 20, 16, 16));

    // The vertical range stays 32..36, inside b's 30..40, so the miss comes from the horizontal
    // axis alone.
    h.set_x(0);  // 20..24: outside
    EXPECT_FALSE(h.collide(plain));
}

TEST(Mask, ListsAndUnknownKinds) {
    ActorBase a = boxAt(0, 0, 10, 10);
    Mask plain;
    plain.assignTo(&a);
    FakeList list;
    list.assignTo(&a);
    // The list answers true by itself, so this passes only if the plain mask forwards the
    // question.
    EXPECT_TRUE(plain.collide(list));
    EXPECT_EQ(list.tested, &plain);

    // Both strangers share one parent and so one box. The false result comes from having no test
    // to run, not from a gap between them.
    Stranger s1, s2;
    s1.assignTo(&a);
    s2.assignTo(&a);
    EXPECT_FALSE(s1.collide(s2));
}

TEST(Mask, TestsNeedParents) {
    ActorBase a = boxAt(0, 0, 10, 10);
    Hitbox h, loose;
    try {
        h.collide(loose);
        // FAIL returns from the test at once, so a call that does not throw is reported here and
        // the handler is skipped.
        FAIL();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Mask must be attached to a parent Entity");
    }
    h.assignTo(&a);
    EXPECT_THROW(h.collide(loose), rt::TextError);  // the other side has no parent either
    h.assignTo(nullptr);
    EXPECT_EQ(h.parent, nullptr);
    // The same mask on both sides gets no shortcut: the parent is required here too.
    EXPECT_THROW(h.collide(h), rt::TextError);
}

TEST(Mask, ProjectsTheParentsBoxWithoutItsOriginOffsetOntoAnAxis) {
    struct Case {
        double offsetX, offsetY, axisX, axisY, min, max;
    };
    // A 10 by 20 box.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 10}, {5, 10, 0, 1, -10, 10}, {0, 0, 1, 1, 0, 30}, {2, 0, -1, 0, -8, 2}, {0, 0, 0, 0, 0, 0},
    };
    // Row two: an origin offset of 10 puts the 20 high box at -10..10 on the y axis. Row three:
    // the corners give 0, 10, 20 and 30 on (1, 1), so the axis is not normalised. Row four: x runs
    // from -2 to 8 and the negative axis turns that into -8..2. The actor's position of 40, 50
    // enters none of them.
    for (const Case& c : cases) {
        ActorBase a = boxAt(40, 50, 10, 20);
        a.currOffset = {c.offsetX, c.offsetY};
        Mask m;
        m.assignTo(&a);
        tindral::models::collision::CollisionInfo info;
        m.projectMask({c.axisX, c.axisY}, info);
        EXPECT_EQ(info.min, c.min) << c.offsetX << "," << c.offsetY << " on " << c.axisX << "," << c.axisY;
        EXPECT_EQ(info.max, c.max) << c.offsetX << "," << c.offsetY << " on " << c.axisX << "," << c.axisY;
    }
    Mask loose;
    tindral::models::collision::CollisionInfo info;
    EXPECT_THROW(loose.projectMask({1, 0}, info), rt::TextError);
}

TEST(MaskTable, MembersInDeclarationOrder) {
    const rt::Class& cls = Mask::staticClass();
    // The whole list is compared, so adding, removing or moving a registered field means changing
    // this expectation as well.
    EXPECT_EQ(cls.listFields(), (std::vector<std::string>{"parent", "groupID", "list", "lastBounds", "lastCheckedMask",
                                                          "lastColID", "solid", "collideTypes", "_class", "_check"}));
    EXPECT_EQ(cls.listMethods(), (std::vector<std::string>{"collide", "collideMask", "collideMasklist", "assignTo",
                                                           "update", "debugDraw", "projectMask"}));
}

rt::Dynamic maskCall(const rt::Dynamic& target, const char* name, std::vector<rt::Dynamic> args) {
    return rt::reflect::callMethod(target, name, args);
}

// A script reaches a mask, its last hit and its tests by name, and projects it into a pooled collision record.
TEST(MaskTable, FieldsAndOperationsByName) {
    namespace r = rt::reflect;
    auto a = std::make_shared<tindral::models::Actor>(), b = std::make_shared<tindral::models::Actor>();
    a->colX = 4;
    a->colY = 6;
    a->cacheWidth = a->cacheHeight = 10;
    b->colX = b->colY = 8;
    b->cacheWidth = b->cacheHeight = 10;
    auto m = std::make_shared<Mask>(), other = std::make_shared<Mask>();
    // These wrap the shared pointers, so what is done by name can be checked directly on m.
    const rt::Dynamic mask(m), otherMask(other);
    maskCall(mask, "assignTo", {rt::Dynamic(a)});
    maskCall(otherMask, "assignTo", {rt::Dynamic(b)});
    EXPECT_EQ(m->parent, a.get());
    EXPECT_EQ(r::field(mask, "parent"), rt::Dynamic(a));
    EXPECT_TRUE(r::field(mask, "list").isNull());
    EXPECT_TRUE(r::field(mask, "lastCheckedMask").isNull());

    EXPECT_EQ(maskCall(mask, "collide", {otherMask}), rt::Dynamic(true));
    EXPECT_EQ(r::field(mask, "lastCheckedMask"), mask);
    const rt::Dynamic bounds = r::field(mask, "lastBounds");
    // The bounds are those of the asking mask's actor, at 4, and not those of the other one at 8.
    EXPECT_EQ(r::field(bounds, "x"), rt::Dynamic(4));
    EXPECT_EQ(r::field(bounds, "height"), rt::Dynamic(10));
    // Members absent from the record become 0; the y, width and height of the last hit do not
    // survive the assignment.
    EXPECT_TRUE(r::setField(mask, "lastBounds", rt::Dynamic(rt::Record::make({{"x", rt::Dynamic(1)}}))));
    EXPECT_EQ(m->lastBounds, platform::Rectangle(1, 0, 0, 0));

    EXPECT_TRUE(r::setField(mask, "collideTypes", rt::Dynamic(rt::Array<rt::Int>::of({3, 5}))));
    EXPECT_EQ(m->collideTypes, (std::vector<rt::Int>{3, 5}));
    EXPECT_EQ(r::field(mask, "collideTypes").as<rt::Array<rt::Int>>()->items(), (std::vector<rt::Int>{3, 5}));

    auto checks = r::field(mask, "_check").as<rt::StringMap<rt::Function>>();
    ASSERT_TRUE(checks);
    // The function is already bound to its mask, so it takes only the other one.
    EXPECT_EQ(checks->get(Mask::CLASS_NAME)(otherMask), rt::Dynamic(true));
    EXPECT_TRUE(checks->get(Mask::MASKLIST_CLASS_NAME));
    EXPECT_THROW(maskCall(mask, "collide", {rt::Dynamic()}), rt::TextError);

    // The record is passed as an argument and then read back, so projectMask must fill this very
    // object.
    const rt::Dynamic info =
        rt::ClassRegistry::find("com.tindral.models.collision.CollisionInfo")->callStatic("getCollisionInfo", {});
    // A record with x and y serves as the axis. The actor is 10 high and has no offset, which
    // gives 0..10 although it stands at 6.
    maskCall(mask, "projectMask",
             {rt::Dynamic(rt::Record::make({{"x", rt::Dynamic(0)}, {"y", rt::Dynamic(1)}})), info});
    EXPECT_EQ(r::field(info, "min"), rt::Dynamic(0));
    EXPECT_EQ(r::field(info, "max"), rt::Dynamic(10));
    EXPECT_TRUE(maskCall(mask, "debugDraw", {rt::Dynamic(), rt::Dynamic(4), rt::Dynamic(4)}).isNull());

    maskCall(mask, "assignTo", {rt::Dynamic(7)});  // not an actor: no parent
    EXPECT_TRUE(r::field(mask, "parent").isNull());
}

TEST(Hitbox, SettersUpdateTheListOnlyOnChange) {
    ActorBase a = boxAt(0, 0, 10, 10);
    FakeList list;
    Hitbox h(5, 5);
    h.list = &list;
    // The hitbox starts at x 0 and width 5, so these two writes change nothing, though they still
    // return the value.
    EXPECT_EQ(h.set_x(0), 0);
    EXPECT_EQ(h.set_width(5), 5);
    EXPECT_EQ(list.updates, 0);
    h.set_x(3);
    h.set_height(7);
    // There is no parent yet, so the setters reach the list without going through the hitbox's own
    // update, which needs one.
    EXPECT_EQ(list.updates, 2);
    EXPECT_EQ(h.get_x(), 3);
    EXPECT_EQ(h.get_height(), 7);

    // update reaches the list only when the hitbox has a parent.
    h.update();
    EXPECT_EQ(list.updates, 2);
    h.assignTo(&a);
    // Attaching a parent runs an update by itself, hence the third count.
    EXPECT_EQ(list.updates, 3);

    // A clone takes over the geometry only. Without the list, later changes to the copy cannot
    // update the original's list.
    auto copy = h.clone();
    EXPECT_EQ(copy->list, nullptr);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->get_x(), 3);
    EXPECT_EQ(copy->get_height(), 7);
}

TEST(Hitbox, DefaultsAndReflection) {
    (void)Hitbox::staticClass();
    Hitbox h;
    EXPECT_EQ(h.get_width(), 1);
    EXPECT_EQ(h.lastColID, -1);
    EXPECT_TRUE(h.solid);
    EXPECT_EQ(h._class, "com.tindral.models.collision.Hitbox");
    EXPECT_EQ(h.lastBounds, platform::Rectangle(0, 0, 1, 1));
    // Only width and height are passed; solid keeps its default of true.
    rt::Dynamic args[] = {rt::Dynamic(8), rt::Dynamic(6)};
    auto made = std::dynamic_pointer_cast<Hitbox>(
        rt::ClassRegistry::createInstance("com.tindral.models.collision.Hitbox", args));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_width(), 8);
    EXPECT_EQ(made->get_height(), 6);
    EXPECT_TRUE(made->solid);
}

}  // namespace
