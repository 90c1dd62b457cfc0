/*
 * Checks the pair table in three uses: symmetric lookup and clearing, growth over repeated steps,
 * and access as a map from each actor to its partners. Each test makes its own table, so no pairs
 * carry over between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "tindral/CollisionPairs.h"

namespace tindral {
namespace {

TEST(CollisionPairs, APairHoldsInBothOrdersUntilCleared) {
    auto pairs = CollisionPairs::make();
    pairs->add(3, 8);
    pairs->add(-2, 100000000);
    pairs->add(5, 5);
    struct Case {
        rt::Int a, b;
        bool routed;
    };
    // The false cases reuse added IDs in combinations that were not added: 3 and 5 both have
    // partners, but not each other, and 8 is not paired with itself as 5 is.
    const Case cases[] = {{3, 8, true},  {8, 3, true},  {100000000, -2, true}, {5, 5, true},
                          {3, 5, false}, {8, 8, false}, {-2, 3, false}};
    for (const Case& c : cases) EXPECT_EQ(pairs->contains(c.a, c.b), c.routed) << c.a << "," << c.b;
    pairs->clear();
    for (const Case& c : cases) EXPECT_FALSE(pairs->contains(c.a, c.b)) << c.a << "," << c.b;
    pairs->add(8, 3);
    EXPECT_TRUE(pairs->contains(3, 8)) << "a cleared table takes pairs again";
}

// Growing past its slots, and many steps of clearing, keep exactly the pairs of the step.
TEST(CollisionPairs, ManyPairsOverManySteps) {
    auto pairs = CollisionPairs::make(4);
    for (int step = 0; step < 3; ++step) {
        // The partner shifts with the step: 0 pairs with 1 in step 0 and with 2 in step 1. The
        // absent pair checked below is the one the next step adds.
        for (rt::Int i = 0; i < 2000; ++i) pairs->add(i, i + 1 + step);
        for (rt::Int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(pairs->contains(i + 1 + step, i)) << step << ": " << i;
            ASSERT_FALSE(pairs->contains(i, i + 2 + step)) << step << ": " << i;
        }
        pairs->clear();
    }
    EXPECT_EQ(pairs->count(), 0);
}

TEST(CollisionPairs, ReadsAsTheMapOfEachActorsPartners) {
    auto pairs = CollisionPairs::make();
    pairs->add(1, 2);
    pairs->add(3, 1);
    pairs->add(4, 5);
    // Counts actors that have a partner, not pairs: the three pairs involve actors 1 to 5.
    EXPECT_EQ(pairs->count(), 5);
    ASSERT_TRUE(pairs->get(1));
    EXPECT_EQ(pairs->get(1)->count(), 2);
    EXPECT_TRUE(pairs->get(1)->exists(2));
    EXPECT_TRUE(pairs->get(1)->exists(3));
    EXPECT_TRUE(pairs->get(2)->exists(1));
    EXPECT_FALSE(pairs->get(6));
    EXPECT_TRUE(pairs->exists(5));
    EXPECT_FALSE(pairs->exists(6));

    // By name: the same map, and what is written joins the pairs.
    rt::MapBase& map = *pairs;
    EXPECT_EQ(map.keysDynamic().size(), 5u);
    auto row = map.getDynamic(rt::Dynamic(4)).as<rt::IntMap<bool>>();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->exists(5));
    auto more = std::make_shared<rt::IntMap<bool>>();
    // The stored value is false, yet the pair must still hold afterwards: the key alone makes it.
    more->set(9, false);
    map.setDynamic(rt::Dynamic(7), rt::Dynamic(more));
    EXPECT_TRUE(pairs->contains(9, 7));

    // Removing actor 1 must also take it out of the rows of 2 and 3; a second removal finds
    // nothing and returns false.
    EXPECT_TRUE(pairs->remove(1));
    EXPECT_FALSE(pairs->contains(1, 2));
    EXPECT_FALSE(pairs->contains(3, 1));
    EXPECT_TRUE(pairs->contains(4, 5)) << "the other pairs stay";
    EXPECT_FALSE(pairs->remove(1));
}

}  // namespace
}  // namespace tindral
