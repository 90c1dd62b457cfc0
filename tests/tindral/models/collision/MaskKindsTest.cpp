/*
 * Checks the kinds of collision mask one by one: tile grids, lists of masks and pixel masks,
 * together with the pool of collision info records. Masks take their position from the actor they
 * are assigned to, so the tests build bare actors with boxAt and assign each mask before colliding
 * it. Expected boxes and cells are written out in tables in pixels. The group table and the record
 * pool are static, and the tests that use them set them up and clear them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "ActorBox.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/collision/CollisionInfo.h"
#include "tindral/models/collision/Grid.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/models/collision/Pixelmask.h"

namespace {

using tindral::models::ActorBase;
using tindral::models::GameModel;
using tindral::models::collision::CollisionInfo;
using tindral::models::collision::Grid;
using tindral::models::collision::Hitbox;
using tindral::models::collision::Mask;
using tindral::models::collision::Masklist;
using tindral::models::collision::Pixelmask;
using tindral::test::boxAt;

// A 100 x 50 grid of 16-pixel tiles on the tile actor at the origin, with cells (1, 0), (2, 1) and (5, 2) solid.
class GridMask : public ::testing::Test {
protected:
    void SetUp() override {
        grid.assignTo(&tiles);
        grid.setTile(1, 0);
        grid.setTile(2, 1);
        grid.setTile(5, 2);
    }
    // Declared before the grid and so destroyed after it, as the grid is assigned to this actor by
    // address.
    ActorBase tiles = boxAt(0, 0, 100, 50);
    Grid grid{100, 50, 16, 16};
};

TEST_F(GridMask, CutsPartialCellsAndIgnoresCellsOutside) {
    // Only whole cells count: 100 / 16 is 6.25 and gives 6 columns, 50 / 16 is 3.125 and gives 3
    // rows.
    EXPECT_EQ(grid.columns, 6);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.groupID, 1);
    // Valid columns are 0 to 5, so both writes are dropped silently, and reading outside gives
    // false.
    grid.setTile(6, 0);
    grid.setTile(-1, 0);
    EXPECT_FALSE(grid.getTile(6, 0));
    EXPECT_FALSE(grid.getTile(0, 3));
    // The arguments are column, row, width and height in cells, so this fills columns 3 and 4 in
    // rows 0 and 1.
    grid.setRect(3, 0, 2, 2);
    for (auto [c, r, solid] : std::vector<std::tuple<int, int, bool>>{
             {3, 0, true },
             {4, 0, true },
             {3, 1, true },
             {4, 1, true },
             {5, 0, false},
             {3, 2, false}
    }) {
        EXPECT_EQ(grid.getTile(c, r), solid) << c << "," << r;
    }
    grid.clearRect(3, 0, 2, 2);
    EXPECT_FALSE(grid.getTile(3, 0));
    // A grid without width is refused with an error.
    EXPECT_THROW(Grid(0, 10, 16, 16), rt::TextError);
}

TEST_F(GridMask, HitboxesOverATableOfBoxes) {
    struct Case {
        double x, y;
        int w, h;
        bool hit;
        double cellX, cellY;
    };
    // The expected cell is given by its upper left pixel. A box at (17, 16) spans x 17 to 33 and y
    // 16 to 32, so it reaches cells (1, 1) and (2, 1), and the solid one starts at (32, 16).
    // Touching is not enough: a box from 0 to 16 misses the cell that begins at 16.
    const Case cases[] = {
        {16,  0,   16, 16, true,  16, 0 }, // exactly cell (1, 0)
        {0,   0,   16, 16, false, 0,  0 }, // cell (0, 0) only
        {1,   0,   16, 16, true,  16, 0 }, // reaches into (1, 0)
        {17,  16,  16, 16, true,  32, 16}, // cells (1, 1) and (2, 1): the solid one
        {-20, 0,   10, 10, false, 0,  0 }, // wholly left of the grid
        {0,   -30, 16, 10, false, 0,  0 }, // wholly above the grid
        {-8,  -8,  30, 12, true,  16, 0 }, // reaching in from the upper left
        {84,  34,  40, 40, true,  80, 32}, // reaching out past the lower right
        {96,  0,   16, 16, false, 0,  0 }, // in the cut-off column
    };
    for (const Case& c : cases) {
        ActorBase a = boxAt(c.x, c.y, 16, 16);
        Hitbox box(c.w, c.h);
        box.assignTo(&a);
        EXPECT_EQ(box.collide(grid), c.hit) << c.x << "," << c.y;
        // The grid is shared by all cases, so its last bounds are compared only when this case has
        // hit something.
        if (c.hit) {
            EXPECT_EQ(grid.lastBounds.x, c.cellX) << c.x << "," << c.y;
            EXPECT_EQ(grid.lastBounds.y, c.cellY) << c.x << "," << c.y;
            // The hitbox notes the group of what it met, which is the grid's own 1.
            EXPECT_EQ(box.lastColID, 1);
        }
    }
}

TEST_F(GridMask, PlainMasksAndPixelMasks) {
    // A plain mask stands for its actor's whole box. The first spans x 30 to 34 and y 20 to 24 and
    // so overlaps solid cell (2, 1), which starts at (32, 16); the second stays inside empty cell
    // (0, 0).
    ActorBase a = boxAt(30, 20, 4, 4), b = boxAt(0, 0, 4, 4);
    Mask onCell, offCell;
    onCell.assignTo(&a);
    offCell.assignTo(&b);
    EXPECT_TRUE(onCell.collide(grid));
    EXPECT_FALSE(offCell.collide(grid));

    Pixelmask pixels(std::make_shared<platform::BitmapData>(8, 8));
    pixels.assignTo(&a);
    // Capturing has to start before the collision, which writes the message. Reading it with at
    // throws if nothing was written.
    rt::TraceCapture trace;
    EXPECT_FALSE(grid.collide(pixels));
    EXPECT_EQ(trace.lines().at(0),
              "com/tindral/models/collision/Grid:299: Pixelmasks will not work in targets other than flash due to "
              "hittest not being implemented in openfl.");
}

TEST(Masklist, BoxesItsMembersFromTheirOwnExtent) {
    ActorBase owner = boxAt(0, 0, 16, 16);
    struct Case {
        std::vector<std::array<int, 4>> members;  // x, y, w, h
        std::array<int, 4> box;
    };
    // The box runs from the lowest edge to the highest. In the first case x goes from -4 to 12,
    // giving a width of 16. In the second it goes from -20 to -8, giving 12, and is not stretched
    // to include the origin.
    const Case cases[] = {
        {{{-4, 0, 4, 4}, {10, 2, 2, 2}},       {-4, 0, 16, 4}    },
        {{{-20, -20, 4, 4}, {-10, -12, 2, 2}}, {-20, -20, 12, 10}}, // wholly left of and above the origin
        {{{3, 5, 2, 2}},                       {3, 5, 2, 2}      },
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Mask>> masks;
        // The constructor takes the size before the offset, the reverse of the order in the table.
        for (auto [x, y, w, h] : c.members) masks.push_back(std::make_shared<Hitbox>(w, h, x, y));
        Masklist list(masks, &owner);
        EXPECT_EQ((std::array<int, 4>{list._x, list._y, list._width, list._height}), c.box);
    }
}

TEST(Masklist, MembersFollowTheGroupTableExceptAgainstRegions) {
    GameModel::collisionMap = std::make_shared<GameModel::CollisionMap>();
    auto row = std::make_shared<GameModel::BoolRow>();
    row->set(3, true);
    // Only group 5 against group 3 is allowed. Other pairs have no entry, which counts as no
    // collision.
    GameModel::collisionMap->set(5, row);
    ActorBase owner = boxAt(0, 0, 16, 16), other = boxAt(4, 4, 16, 16);
    owner.groupID = 5;
    // With -1000 as its group the member takes over its owner's, so it must read 5 once it is in
    // the list.
    auto inherit = std::make_shared<Hitbox>(8, 8, 0, 0, true, -1000);
    Masklist list({inherit}, &owner);
    EXPECT_EQ(inherit->groupID, 5);
    EXPECT_TRUE(list.solid);

    struct Case {
        rt::Int otherGroup;
        bool hit;
    };
    // The boxes overlap in all four cases, so the group alone decides. Group 3 is allowed by the
    // table and 7 and 2 are not, while -2 is met without any entry.
    for (const Case c : {
             Case{3,  true },
             Case{7,  false},
             Case{2,  false},
             Case{-2, true }
    }) {
        Hitbox target(8, 8, 0, 0, true, c.otherGroup);
        target.assignTo(&other);
        EXPECT_EQ(list.collide(target), c.hit) << c.otherGroup;
        if (c.hit) {
            EXPECT_EQ(list.lastColID, c.otherGroup);
        }
    }
    // The table is static and would otherwise decide collisions in later tests.
    GameModel::collisionMap = nullptr;
}

TEST(Masklist, RemovalAndErrors) {
    ActorBase owner = boxAt(0, 0, 16, 16);
    auto a = std::make_shared<Hitbox>(1, 1), b = std::make_shared<Hitbox>(2, 2), c = std::make_shared<Hitbox>(3, 3);
    Masklist list({a, b, c}, &owner);
    // Removal does not keep the order: taking b out of {a, b, c} leaves {c, a}, so indexes held
    // from before are no longer valid.
    list.removeAt(1);
    EXPECT_EQ(list._masks, (std::vector<std::shared_ptr<Mask>>{c, a}));
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(list.get_count(), 2);
    list.remove(c);
    EXPECT_EQ(c->parent, nullptr);
    // An index past the end is brought back into range instead of being refused. With one member
    // left, 3 leads to that member.
    EXPECT_EQ(list.getMask(3), a);
    list.removeAll();
    // An empty list has no member that any index could lead to, so both calls throw.
    EXPECT_THROW(list.removeAt(0), rt::TextError);
    EXPECT_THROW(list.getMask(0), rt::TextError);

    // A member that is not a hitbox is a text error when the box is computed, not a crash.
    EXPECT_THROW(Masklist({std::make_shared<Mask>()}, &owner), rt::TextError);
}

TEST(Pixelmask, NeverCollides) {
    EXPECT_THROW(Pixelmask(nullptr), rt::TextError);
    // Both actors have the same box, so the misses below cannot come from distance.
    ActorBase a = boxAt(0, 0, 16, 16), b = boxAt(0, 0, 16, 16);
    Pixelmask p(std::make_shared<platform::BitmapData>(5, 7));
    // The mask takes its size from the bitmap, not from the actor it is assigned to later.
    EXPECT_EQ(p._width, 5);
    EXPECT_EQ(p._height, 7);
    p.assignTo(&a);
    Hitbox box(16, 16);
    box.assignTo(&b);
    Mask plain;
    plain.assignTo(&b);
    EXPECT_FALSE(p.collide(box));
    EXPECT_FALSE(box.collide(p));
    EXPECT_FALSE(p.collide(plain));
}

TEST(CollisionInfo, PoolGivesRecordsBackLastFirstAsTheyWere) {
    CollisionInfo::resetStatics();
    auto a = CollisionInfo::getCollisionInfo(), b = CollisionInfo::getCollisionInfo();
    a->max = 4;
    a->solidCollision = false;
    // Recycling leaves the values alone. The record comes back with max still 4, so whoever takes
    // one from the pool must call reset before relying on its defaults.
    CollisionInfo::recycle(a);
    CollisionInfo::recycle(b);
    // b went in last and comes out first.
    EXPECT_EQ(CollisionInfo::getCollisionInfo(), b);
    auto again = CollisionInfo::getCollisionInfo();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->max, 4);
    again->reset();
    EXPECT_EQ(again->max, 0);
    EXPECT_TRUE(again->solidCollision);
    CollisionInfo::resetStatics();
}

}  // namespace
