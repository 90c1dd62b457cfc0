/*
 * Exercises collision between masks attached to actors whose boxes are filled in by hand, with no
 * engine running. A mask picks its test by the other mask's class and, lacking one, lets the other
 * side run its own with the roles exchanged. A hit is recorded on the mask whose test ran. Masks
 * refer to their actors by pointer, so the actors must stay in place while the masks are used.
 */
#include <gtest/gtest.h>

#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "tindral/models/collision/Hitbox.h"

namespace {

using tindral::models::ActorBase;
using tindral::models::collision::Hitbox;
using tindral::models::collision::Mask;

// Fills just the position and cached size, which are the parts of an actor these tests rely on.
ActorBase at(double x, double y, double w = 10, double h = 10) {
    ActorBase a;
    a.colX = x;
    a.colY = y;
    a.cacheWidth = w;
    a.cacheHeight = h;
    return a;
}

// Stands in for a list mask: counts updates and answers collide itself.
class FakeList : public Mask {
public:
    // Carrying the list's class name makes other masks treat this as a list and hand the test over
    // to its collide.
    FakeList() { _class = MASKLIST_CLASS_NAME; }
    void update() override { ++updates; }
    bool collide(Mask& other) override {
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
        // With no tests of its own and an unknown class name, two of these find no test on either
        // side, and collide answers false.
        _check.clear();
    }
};

TEST(Hitbox, BoxesCollideOnlyWhenOverlappingMoreThanAnEdge) {
    struct Case {
        double otherX, otherY;
        bool hit;
    };
    // Both boxes are 10 wide and high. At 10 the edges only touch, which is a miss; at 9 they
    // overlap by 1, and at (-9.5, 9.5) by half a unit each way.
    const Case cases[] = {{10, 0, false}, {9, 0, true}, {0, 10, false}, {-9.5, 9.5, true}, {-10, 0, false}};
    for (const Case& c : cases) {
        ActorBase a = at(0, 0), b = at(c.otherX, c.otherY);
        Hitbox h1(10, 10), h2(10, 10);
        h1.assignTo(&a);
        h2.assignTo(&b);
        EXPECT_EQ(h1.collide(h2), c.hit) << c.otherX << "," << c.otherY;
    }
}

TEST(Hitbox, HitRecordsItsOwnBoxAtTheOffset) {
    ActorBase a = at(100, 50), b = at(100, 50);
    Hitbox h(8, 6, 2, 3), other(4, 4);
    h.assignTo(&a);
    other.assignTo(&b);
    ASSERT_TRUE(h.collide(other));
    // The actor's position plus the hitbox's offset: 100 + 2 and 50 + 3.
    EXPECT_EQ(h.lastBounds, platform::Rectangle(102, 53, 8, 6));
    EXPECT_EQ(h.lastCheckedMask, &h);

    // A miss leaves the record of the last hit.
    b.colX = 500;
    EXPECT_FALSE(h.collide(other));
    EXPECT_EQ(h.lastBounds, platform::Rectangle(102, 53, 8, 6));
}

TEST(Mask, PlainMasksTestTheParentsBoxes) {
    ActorBase a = at(0, 0), b = at(10, 0), c = at(5, 5);
    Mask m1, m2, m3;
    m1.assignTo(&a);
    m2.assignTo(&b);
    m3.assignTo(&c);
    EXPECT_FALSE(m1.collide(m2));  // edges touch only
    EXPECT_EQ(m1.lastCheckedMask, nullptr);
    EXPECT_TRUE(m1.collide(m3));
    EXPECT_EQ(m1.lastBounds, platform::Rectangle(0, 0, 10, 10));
    EXPECT_EQ(m1.lastCheckedMask, &m1);
    // Only the side whose test ran keeps a record; the mask that was hit does not.
    EXPECT_EQ(m3.lastCheckedMask, nullptr);
}

TEST(Mask, HitboxAgainstPlainMaskRunsTheHitboxTestWhicheverSideAsks) {
    // The hitbox is 4 by 4 at an offset of 12, so it spans 20 + 12 = 32 to 36 on both axes, while
    // its actor's box spans 20 to 36.
    ActorBase a = at(20, 20, 16, 16), b = at(30, 30, 10, 10);
    Hitbox h(4, 4, 12, 12);  // 32..36: inside b's box
    Mask plain;
    h.assignTo(&a);
    plain.assignTo(&b);
    // The plain mask has no test for hitboxes: the hitbox's test for plain masks runs, with the roles exchanged.
    EXPECT_TRUE(plain.collide(h));
    EXPECT_EQ(h.lastCheckedMask, &h);
    EXPECT_EQ(plain.lastCheckedMask, nullptr);
    // The parent's own box, not shifted by its size.
    EXPECT_EQ(h.lastBounds, platform::Rectangle(20, 20, 16, 16));

    // The actor's whole box would still overlap b's, which starts at 30, so the miss shows that
    // the hitbox's own box decides.
    h.set_x(0);  // 20..24: outside
    EXPECT_FALSE(h.collide(plain));
}

TEST(Mask, ListsAndUnknownKinds) {
    ActorBase a = at(0, 0);
    Mask plain;
    plain.assignTo(&a);
    FakeList list;
    list.assignTo(&a);
    EXPECT_TRUE(plain.collide(list));
    // The list receives the mask that asked, so it can test its members against it.
    EXPECT_EQ(list.tested, &plain);

    Stranger s1, s2;
    s1.assignTo(&a);
    s2.assignTo(&a);
    EXPECT_FALSE(s1.collide(s2));
}

TEST(Mask, TestsNeedParents) {
    ActorBase a = at(0, 0);
    Hitbox h, loose;
    try {
        h.collide(loose);
        FAIL();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Mask must be attached to a parent Entity");
    }
    h.assignTo(&a);
    EXPECT_THROW(h.collide(loose), rt::TextError);  // the other side has no parent either
    // Assigning null detaches the mask, after which it is refused again, even against itself.
    h.assignTo(nullptr);
    EXPECT_EQ(h.parent, nullptr);
    EXPECT_THROW(h.collide(h), rt::TextError);
}

TEST(Hitbox, SettersUpdateTheListOnlyOnChange) {
    ActorBase a = at(0, 0);
    FakeList list;
    Hitbox h(5, 5);
    h.list = &list;
    // Setters return the value, and one equal to the current value does not disturb the list. The
    // two real changes below reach it even without a parent.
    EXPECT_EQ(h.set_x(0), 0);
    EXPECT_EQ(h.set_width(5), 5);
    EXPECT_EQ(list.updates, 0);
    h.set_x(3);
    h.set_height(7);
    EXPECT_EQ(list.updates, 2);
    EXPECT_EQ(h.get_x(), 3);
    EXPECT_EQ(h.get_height(), 7);

    // update reaches the list only when the hitbox has a parent.
    h.update();
    EXPECT_EQ(list.updates, 2);
    // Attaching runs update itself, which now finds a parent and raises the count to 3.
    h.assignTo(&a);
    EXPECT_EQ(list.updates, 3);

    // A copy takes over offsets and size but neither list nor parent, so it must be assigned to an
    // actor before it can collide.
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
    // Only the size is passed; the remaining constructor arguments take their defaults, which is
    // why the new hitbox is solid.
    rt::Dynamic args[] = {rt::Dynamic(8), rt::Dynamic(6)};
    auto made = std::dynamic_pointer_cast<Hitbox>(
        rt::ClassRegistry::createInstance("com.tindral.models.collision.Hitbox", args));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_width(), 8);
    EXPECT_EQ(made->get_height(), 6);
    EXPECT_TRUE(made->solid);
}

}  // namespace
