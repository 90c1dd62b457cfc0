/*
 * Checks the number helpers and the two lazy maps against fixed expectations. Rounding and
 * clamping are compared with known results, and rounding is also reached by name through the class
 * registry. The map tests pass in a backing map and an initializer that counts its calls, so the
 * count tells whether a value was made afresh or came from the backing. Each test builds its own
 * maps and counters, so no order of tests is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"
#include "tindral/utils/Mathematics.h"

namespace {

using rt::Dynamic;
using tindral::utils::LazyIntMap;
using tindral::utils::LazyStringMap;
using tindral::utils::Mathematics;

TEST(Mathematics, Round) {
    struct Case {
        double value;
        rt::Int result;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2},       {-0.4, 0},
                 {0.0, 0}, {-0.0, 0},  {std::nan(""), 0}, {1e10, 1410065408}};
    // Halves go away from zero, NaN gives 0, and a value beyond the Int range wraps modulo 2^32:
    // 1e10 - 2 * 4294967296 = 1410065408.
    for (const auto& c : cases) EXPECT_EQ(Mathematics::round(c.value), c.result) << c.value;
}

TEST(Mathematics, ClampsTestTheLowBoundFirstAndNeverSwap) {
    EXPECT_EQ(Mathematics::clamp(5, 0, 10), 5);
    EXPECT_EQ(Mathematics::clamp(-3, 0, 10), 0);
    EXPECT_EQ(Mathematics::clamp(11, 0, 10), 10);
    // With reversed bounds the order of the two tests decides: 5 is below the low bound 10 and
    // becomes 10 at once, while 12 passes that test and is then cut to the high bound 0.
    EXPECT_EQ(Mathematics::clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathematics::clamp(12, 10, 0), 0);
    EXPECT_EQ(Mathematics::fclamp(0.5, 0, 1), 0.5);
    EXPECT_EQ(Mathematics::fclamp(1.5, 0, 1), 1);
    EXPECT_EQ(Mathematics::fclamp(-1, 0, 1), 0);
    EXPECT_EQ(Mathematics::fclamp(0.5, 1, 0), 1);
    EXPECT_EQ(Mathematics::fclamp(2, 1, 0), 0);
}

TEST(Mathematics, ReachableByName) {
    const rt::Class* cls = rt::ClassRegistry::find("com.tindral.utils.Mathematics");
    ASSERT_TRUE(cls);
    Dynamic args[] = {Dynamic(-2.5)};
    EXPECT_EQ(cls->callStatic("round", args), Dynamic(-3));
}

// Runs the same steps on either map type. The two keys must differ, because the lengths at the end
// count one entry for each.
template <class Lazy, class K>
void memoises(K key, K other) {
    auto backing = std::make_shared<typename Lazy::Backing>();
    int calls = 0;
    Lazy lazy(backing, rt::Function::variadic([&](std::span<const Dynamic> args) {
                  ++calls;
                  return Dynamic("made " + args[0].toString());
              }));
    EXPECT_FALSE(lazy.exists(key));
    Dynamic v = lazy.get(key);
    EXPECT_EQ(lazy.get(key), v);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lazy.exists(key));
    EXPECT_EQ(backing->get(key), v);  // the creator's map itself is filled

    // The result of remove tells whether the key was present. A removed key is made again by the
    // next get, which brings the count to 2.
    EXPECT_TRUE(lazy.remove(key));
    EXPECT_FALSE(lazy.remove(key));
    lazy.get(key);
    EXPECT_EQ(calls, 2);

    // A value that was set is returned without asking the initializer, so the count stays at 2.
    lazy.set(other, Dynamic(7));
    EXPECT_EQ(lazy.get(other), Dynamic(7));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lazy.keys()->length(), 2);
    EXPECT_EQ(lazy.iterator()->length(), 2);
}

TEST(LazyMaps, MemoiseAndForget) {
    memoises<LazyIntMap>(rt::Int{4}, rt::Int{-1});
    memoises<LazyStringMap>(std::string("hero"), std::string(""));
}

TEST(LazyMaps, NullsAndErrorsStoreNothingUseful) {
    int calls = 0;
    LazyIntMap nulls(std::make_shared<LazyIntMap::Backing>(), rt::Function::variadic([&](auto) {
                         ++calls;
                         return Dynamic();
                     }));
    EXPECT_TRUE(nulls.get(1).isNull());
    EXPECT_TRUE(nulls.get(1).isNull());
    EXPECT_EQ(calls, 2);  // a null counts as missing

    LazyStringMap failing(std::make_shared<LazyStringMap::Backing>(),
                          rt::Function::variadic([](auto) -> Dynamic { throw rt::TextError("no such record"); }));
    // An error from the initializer passes through get and leaves no entry behind, so a later get
    // would try again.
    EXPECT_THROW(failing.get("x"), rt::TextError);
    EXPECT_FALSE(failing.exists("x"));

    // An empty initializer, and further down a map with no backing at all, are accepted on
    // construction and fail at the first get.
    LazyIntMap noInitializer(std::make_shared<LazyIntMap::Backing>(), rt::Function());
    EXPECT_THROW(noInitializer.get(3), rt::TextError);
    EXPECT_FALSE(noInitializer.exists(3));
    LazyIntMap noMap;
    EXPECT_THROW(noMap.get(3), rt::TextError);
}

TEST(LazyMaps, MakeOnceAndRetryNull) {
    int calls = 0;
    auto map = std::make_shared<LazyIntMap>(std::make_shared<LazyIntMap::Backing>(),
                                            rt::Function::fromLambda([&](rt::Int key) -> rt::Dynamic {
                                                ++calls;
                                                return key > 0 ? rt::Dynamic(key * 2) : rt::Dynamic();
                                            }));
    EXPECT_FALSE(map->exists(4));
    EXPECT_EQ(map->get(4), rt::Dynamic(8));
    EXPECT_EQ(map->get(4), rt::Dynamic(8));
    EXPECT_EQ(calls, 1);
    // A null result is handed out but asked for again each time: one call for key 4 plus two for
    // key -1 makes 3.
    EXPECT_TRUE(map->get(-1).isNull());
    EXPECT_TRUE(map->get(-1).isNull());
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(map->remove(4));
    EXPECT_EQ(map->get(4), rt::Dynamic(8));
    EXPECT_EQ(calls, 4);
    map->set(5, rt::Dynamic("set"));
    EXPECT_EQ(map->get(5), rt::Dynamic("set"));
    EXPECT_EQ(calls, 4);

    // Without an initializer the map still serves values that were set; a get of an absent key is
    // what throws.
    LazyStringMap names(std::make_shared<LazyStringMap::Backing>(), rt::Function());
    names.set("a", rt::Dynamic(1));
    EXPECT_EQ(names.get("a"), rt::Dynamic(1));
    EXPECT_THROW(names.get("b"), rt::TextError);
    EXPECT_FALSE(names.exists("b"));
}

}  // namespace
