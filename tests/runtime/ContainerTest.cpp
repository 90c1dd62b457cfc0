/*
 * Checks the runtime's containers: arrays, typed maps, an integer hash table that may change while
 * it is walked, and records with ordered fields. The cases concentrate on the edges, such as
 * indexes outside the array, missing keys, repeated names and callbacks that throw or change the
 * container. Many of these give a null or zero value where a standard container would fail or be
 * undefined, and callers may depend on that.
 */
#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/Record.h"

namespace {

using rt::Array;
using rt::Dynamic;
using rt::Int;

// Items are compared by pointer, so key is just a label: two items with key 1 are still different
// elements.
struct Item : rt::Object {
    explicit Item(int k = 0) : key(k) {}
    int key;
};

TEST(Array, ReadsAndWritesOutsideTheArray) {
    Array<Int> a{1, 2};
    // A read outside the array gives the element type's zero value and does not grow it.
    EXPECT_EQ(a.get(5), 0);
    EXPECT_EQ(a.get(-1), 0);
    // A negative index is ignored on write, while one past the end grows the array: set(4, 7) on
    // two elements fills indexes 2 and 3 with 0.
    a.set(-1, 9);
    EXPECT_EQ(a.items(), (std::vector<Int>{1, 2}));
    a.set(4, 7);
    EXPECT_EQ(a.items(), (std::vector<Int>{1, 2, 0, 0, 7}));

    Array<std::shared_ptr<Item>> objects;
    EXPECT_EQ(objects.get(3), nullptr);
    EXPECT_EQ(objects.pop(), nullptr);
    rt::DynamicArray untyped;
    EXPECT_TRUE(untyped.get(0).isNull());
    // The skipped slots of an untyped array are null, not 0, and the length becomes the index plus
    // one.
    untyped.setDynamic(2, Dynamic("x"));
    EXPECT_EQ(untyped.length(), 3);
    EXPECT_EQ(untyped.toString(), "[null,null,x]");
}

TEST(Array, EditingOperations) {
    auto a = Array<Int>::of({1, 2, 3, 4, 5});
    // splice edits the array in place and returns the removed part, here two elements from index
    // 1.
    EXPECT_EQ(a->splice(1, 2)->items(), (std::vector<Int>{2, 3}));
    EXPECT_EQ(a->items(), (std::vector<Int>{1, 4, 5}));
    // A negative position counts from the end and the count is cut to what is left: on {1, 4, 5},
    // -1 means index 2 and 9 becomes 1.
    EXPECT_EQ(a->splice(-1, 9)->items(), (std::vector<Int>{5}));
    // Here too -1 counts from the end, so on {1, 4} the 8 goes in before the last element, not
    // after it.
    a->insert(-1, 8);
    EXPECT_EQ(a->items(), (std::vector<Int>{1, 8, 4}));
    EXPECT_EQ(a->slice(1)->items(), (std::vector<Int>{8, 4}));
    // The end is exclusive: on {1, 8, 4}, -2 to -1 means index 1 up to but not including 2.
    EXPECT_EQ(a->slice(-2, -1)->items(), (std::vector<Int>{8}));
    EXPECT_TRUE(a->remove(8));
    EXPECT_FALSE(a->remove(8));
    EXPECT_EQ(a->shift(), 1);
    a->unshift(0);
    EXPECT_EQ(a->join("-"), "0-4");

    // Dynamic equality in searches: Int 1 is found by Float 1.0.
    rt::DynamicArray d{Dynamic(1), Dynamic("a")};
    EXPECT_EQ(d.indexOf(Dynamic(1.0)), 0);
    EXPECT_EQ(d.indexOf(Dynamic(std::string("a"))), 1);
}

TEST(Array, SortIsStableAndSafe) {
    Array<std::shared_ptr<Item>> items;
    for (int k : {3, 1, 3, 2, 1}) items.push(std::make_shared<Item>(k));
    // Keeps the pointers in their first order, so the expected result can tell items with equal
    // keys apart.
    auto before = items.items();
    items.sort([](const auto& a, const auto& b) { return a->key - b->key; });
    // The keys were 3, 1, 3, 2, 1, so the ones come from indexes 1 and 4, the two from 3 and the
    // threes from 0 and 2, each group in its first order.
    std::vector<std::shared_ptr<Item>> expected = {before[1], before[4], before[3], before[0], before[2]};
    EXPECT_EQ(items.items(), expected);

    // A comparator that answers nonsense or throws leaves every element in place.
    Array<Int> many;
    for (Int i = 0; i < 100; ++i) many.push(i);
    int calls = 0;
    // The answers cycle through -1, 0 and 1 whatever the arguments. std::sort has undefined
    // behaviour with such an order, so the sort must not hand it on unchecked.
    many.sort([&](Int, Int) { return (calls++ % 3) - 1; });
    EXPECT_EQ(many.length(), 100);
    Array<Int> kept{3, 1, 2};
    // The exception reaches the caller, and the array must not be left partly sorted.
    EXPECT_THROW(kept.sort([](Int, Int) -> int { throw rt::TextError("no"); }), rt::TextError);
    EXPECT_EQ(kept.items(), (std::vector<Int>{3, 1, 2}));
}

TEST(Map, MissingKeysReadNull) {
    rt::StringMap<Dynamic> s;
    s.set("a", Dynamic(1));
    EXPECT_TRUE(s.get("b").isNull());
    EXPECT_EQ(s.get("a"), Dynamic(1));
    EXPECT_TRUE(s.exists("a"));
    EXPECT_TRUE(s.remove("a"));
    EXPECT_FALSE(s.remove("a"));

    rt::IntMap<std::shared_ptr<Item>> i;
    EXPECT_EQ(i.get(4), nullptr);
    i.set(4, std::make_shared<Item>(4));
    // A whole Float finds the Int key, but text is not parsed into one.
    EXPECT_EQ(i.getDynamic(Dynamic(4.0)).as<Item>()->key, 4);
    EXPECT_TRUE(i.getDynamic(Dynamic("4")).isNull());

    // Identity keys: two equal-looking objects are two keys.
    auto k1 = std::make_shared<Item>(1), k2 = std::make_shared<Item>(1);
    rt::ObjectMap<Item, Int> o;
    o.set(k1, 10);
    EXPECT_EQ(o.get(k1), 10);
    EXPECT_FALSE(o.exists(k2));
    EXPECT_EQ(o.keyKind(), rt::MapBase::KeyKind::Object);
}

TEST(Map, TextForm) {
    rt::StringMap<Int> m;
    m.set("k", 2);
    EXPECT_EQ(m.toString(), "{k => 2}");
    auto self = std::make_shared<rt::DynamicArray>();
    self->push(Dynamic(self));  // holds itself: the text form must end
    EXPECT_NE(self->toString().find("..."), std::string::npos);
    // The array owns a reference to itself, a cycle that would never be freed; clearing breaks it.
    self->clear();
}

TEST(IntHashMap, ChangesWhileWalking) {
    auto table = rt::IntHashMap<std::shared_ptr<Item>>::make(4);
    for (int k = 0; k < 10; ++k) table->set(k, std::make_shared<Item>(k));
    std::vector<int> seen;
    for (const auto& item : table->values()) {
        if (item->key == 100) continue;  // added during the walk: may or may not be visited
        seen.push_back(item->key);
        // The next lines still read item after its entry is gone, so the walk must keep the value
        // alive itself.
        table->remove(item->key);      // itself
        table->remove(item->key + 1);  // the next one, not yet visited
        if (item->key == 4) table->set(100, std::make_shared<Item>(100));
    }
    // Each visited key removes its successor, 0 taking 1, 2 taking 3 and so on, so the odd keys
    // are not seen. Only the added 100 is left.
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(table->count(), 1);
    EXPECT_EQ(table->get(100)->key, 100);
    EXPECT_EQ(table->get(1), nullptr);

    // Dropping the last outside reference mid-walk, or clearing, ends the walk cleanly.
    for (int k = 0; k < 5; ++k) table->set(k, std::make_shared<Item>(k));
    int visits = 0;
    for (const auto& item : table->values()) {
        (void)item;
        ++visits;
        table->clear();
        // The loop is still running when the last outside reference goes, so the walk cannot
        // depend on this pointer to keep its data alive.
        table.reset();
    }
    EXPECT_EQ(visits, 1);
}

TEST(IntHashMap, WalkIsReusable) {
    rt::IntHashMap<Int> table;
    table.set(7, 70);
    table.set(8, 80);
    // One range object must start from the beginning on each loop: two passes of 70 + 80 give 300.
    auto values = table.values();
    Int sum = 0;
    for (Int v : values) sum += v;
    for (Int v : values) sum += v;
    EXPECT_EQ(sum, 300);
    std::vector<Int> keys;
    for (Int k : table.keys()) keys.push_back(k);
    // Sorting keeps the check independent of the order in which keys are listed.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<Int>{7, 8}));
}

// Two tables filled alike find each other's entries from the hint; any other order, a freed slot taken again and a
// missing key still give what get gives.
TEST(IntHashMap, FindNearAgreesWithGetWhateverTheHint) {
    rt::IntHashMap<Int> a, b;
    for (Int k : {5, 9, 2, 7}) {
        a.set(k, k * 10);
        b.set(k, k * 100);
    }
    b.remove(9);
    b.set(11, 1100);  // takes 9's slot in b
    std::vector<std::pair<Int, Int>> found;
    std::size_t hint = 0;
    a.forEachEntry([&](Int key, Int) {
        // The same hint variable goes into each lookup of this walk, whereas the loop further down
        // makes a fresh copy to fix the starting slot.
        const Int* v = b.findNear(key, hint);
        found.emplace_back(key, v ? *v : -1);
    });
    // The -1 stands for 9, which is missing from b. Key 11 exists only in b, so a walk over a does
    // not ask for it.
    EXPECT_EQ(found, (std::vector<std::pair<Int, Int>>{{5, 500}, {9, -1}, {2, 200}, {7, 700}}));
    // A start of 99 is far past the four entries and must still give the right answer.
    for (std::size_t start : {std::size_t(0), std::size_t(3), std::size_t(99)}) {
        for (Int key : {2, 5, 7, 9, 11, 42}) {
            std::size_t h = start;
            const Int* v = b.findNear(key, h);
            // Asking exists first makes a missing key -1 on both sides, whatever get returns for
            // it.
            EXPECT_EQ(v ? *v : -1, b.exists(key) ? b.get(key) : -1) << "key " << key << " from slot " << start;
        }
    }
}

TEST(Record, KeepsInsertionOrder) {
    auto r = rt::Record::make({{"zeta", Dynamic(1)}, {"alpha", Dynamic("two")}});
    r->set("mid", Dynamic(true));
    // Setting an existing name replaces the value and keeps the place, so zeta stays first.
    r->set("zeta", Dynamic(3));
    EXPECT_EQ(r->fieldNames(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(r->get("zeta"), Dynamic(3));
    EXPECT_TRUE(r->get("none").isNull());
    EXPECT_EQ(r->toString(), "{ zeta : 3, alpha : two, mid : true }");
    EXPECT_TRUE(r->remove("alpha"));
    EXPECT_EQ(r->fieldNames(), (std::vector<std::string>{"zeta", "mid"}));

    // Made from a list of fields at once, as repeated sets would make it: a repeated name keeps its first place.
    std::vector<rt::Record::Field> fields{{"b", Dynamic(1)}, {"a", Dynamic(2)}, {"b", Dynamic(3)}};
    for (int i = 0; i < 40; ++i)
        fields.emplace_back("long name to stay off the small-text path " + std::to_string(i), Dynamic(i));
    auto made = rt::Record::make(std::move(fields));
    // Three fields plus 40 make 43, and the repeated b counts once. It keeps place 0 but takes its
    // last value, 3.
    EXPECT_EQ(made->count(), 42);
    EXPECT_EQ(made->fieldNames()[0], "b");
    EXPECT_EQ(made->get("b"), Dynamic(3));
    EXPECT_EQ(made->get("a"), Dynamic(2));
    EXPECT_EQ(made->get("long name to stay off the small-text path 39"), Dynamic(39));
}

}  // namespace
