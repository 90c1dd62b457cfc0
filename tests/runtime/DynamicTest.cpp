/*
 * Pins down the rules of the runtime's dynamically typed value: which kind a C++ value becomes,
 * when two values are equal, how they convert and how they are ordered. The rules depend on each
 * other: small whole floats are stored as Int, so equality and ordering have to compare numbers
 * across both kinds. Objects are shared, not copied, which one case follows through reference
 * counts. Several cases are tables, so a new rule can be covered by adding a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace {

using rt::Dynamic;
using K = Dynamic::Kind;

struct Thing : rt::Object {
    std::string toString() const override { return "thing"; }
};

TEST(Dynamic, ScalarsStayInline) {
    // Breaks the build if a new member makes the value larger than 24 bytes.
    static_assert(sizeof(Dynamic) <= 24);
    EXPECT_EQ(Dynamic().kind(), K::Null);
    EXPECT_EQ(Dynamic(true).kind(), K::Bool);
    EXPECT_EQ(Dynamic(5).kind(), K::Int);
    EXPECT_EQ(Dynamic(std::size_t{5}).kind(), K::Int);
    EXPECT_EQ(Dynamic("x").kind(), K::String);
    // A null text pointer, an empty shared_ptr and an empty function all become Null, so one null
    // test covers them.
    EXPECT_EQ(Dynamic(static_cast<const char*>(nullptr)).kind(), K::Null);
    EXPECT_EQ(Dynamic(std::shared_ptr<Thing>()).kind(), K::Null);
    EXPECT_EQ(Dynamic(rt::Function()).kind(), K::Null);
}

TEST(Dynamic, SmallWholeFloatsAreHeldAsInt) {
    // The table puts the limits at -1 and 255: the neighbours -2 and 256 stay Float. Minus zero
    // becomes Int as well and so loses its sign.
    struct Case {
        double in;
        K kind;
    } cases[] = {{3.0, K::Int},    {-1.0, K::Int},
                 {255.0, K::Int},  {0.0, K::Int},
                 {-0.0, K::Int},   {256.0, K::Float},
                 {-2.0, K::Float}, {1000.0, K::Float},
                 {2.5, K::Float},  {std::numeric_limits<double>::quiet_NaN(), K::Float}};
    for (const auto& c : cases) EXPECT_EQ(Dynamic(c.in).kind(), c.kind) << c.in;
    EXPECT_EQ(Dynamic(3.0).toInt(), 3);
}

TEST(Dynamic, Equality) {
    // Two objects that look alike but are not equal, since objects compare by identity.
    auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>();
    auto f = rt::Function::fromLambda([] {});
    // Null equals only null, not 0, false or empty text. Int and Float compare by value, but bool
    // and text are not converted to numbers. There is no tolerance, so 0.1 + 0.2 differs from 0.3,
    // and NaN does not equal itself.
    struct Case {
        Dynamic x, y;
        bool equal;
    } cases[] = {
        {Dynamic(), Dynamic(), true},
        {Dynamic(), Dynamic(0), false},
        {Dynamic(), Dynamic(false), false},
        {Dynamic(), Dynamic(""), false},
        {Dynamic(1), Dynamic(1.0), true},
        {Dynamic(1000), Dynamic(1000.0), true},
        {Dynamic(1), Dynamic(1.5), false},
        {Dynamic(0.1 + 0.2), Dynamic(0.3), false},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()), Dynamic(std::numeric_limits<double>::quiet_NaN()), false},
        {Dynamic(true), Dynamic(true), true},
        {Dynamic(true), Dynamic(1), false},
        {Dynamic("ab"), Dynamic(std::string("ab")), true},
        {Dynamic("1"), Dynamic(1), false},
        {Dynamic(a), Dynamic(a), true},
        {Dynamic(a), Dynamic(b), false},
        {Dynamic(f), Dynamic(f), true},
        {Dynamic(f), Dynamic(rt::Function::fromLambda([] {})), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.x == c.y, c.equal) << c.x.toString() << " == " << c.y.toString();
        // The two sides can be of different kinds, so the swapped order may take another branch
        // and is checked too.
        EXPECT_EQ(c.y == c.x, c.equal) << c.y.toString() << " == " << c.x.toString();
    }
}

TEST(Dynamic, TextForm) {
    struct Case {
        Dynamic v;
        const char* text;
    } cases[] = {{Dynamic(), "null"},
                 {Dynamic(true), "true"},
                 {Dynamic(false), "false"},
                 {Dynamic(-7), "-7"},
                 {Dynamic(1.5), "1.5"},
                 {Dynamic(1e20), "1e+20"},
                 {Dynamic("t"), "t"},
                 {Dynamic(std::make_shared<Thing>()), "thing"},
                 {Dynamic(rt::Function::fromLambda([] {})), "<function>"}};
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(Dynamic, Conversions) {
    // Text is not parsed, so the text 5 gives false and 0. Floats are cut toward zero, 2.7 to 2,
    // and NaN is false yet gives INT32_MIN as an Int.
    struct Case {
        Dynamic v;
        bool b;
        rt::Int i;
        double f;
    } cases[] = {
        {Dynamic(), false, 0, 0},
        {Dynamic(true), true, 1, 1},
        {Dynamic(0), false, 0, 0},
        {Dynamic(-3), true, -3, -3},
        {Dynamic(2.7), true, 2, 2.7},
        {Dynamic("5"), false, 0, 0},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()), false, INT32_MIN, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toBool(), c.b) << c.v.toString();
        EXPECT_EQ(c.v.toInt(), c.i) << c.v.toString();
        // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
        if (std::isnan(c.f)) {
            EXPECT_TRUE(std::isnan(c.v.toFloat()));
        } else {
            EXPECT_EQ(c.v.toFloat(), c.f) << c.v.toString();
        }
    }
    auto thing = std::make_shared<Thing>();
    Dynamic d(thing);
    EXPECT_EQ(d.as<Thing>(), thing);
    // A value of the wrong kind gives a null pointer and does not throw.
    EXPECT_EQ(rt::fromDynamic<std::shared_ptr<Thing>>(Dynamic(5)), nullptr);
    // Null converts to empty text here, although toString writes it as null. To keep null apart
    // from false, ask for an optional as below.
    EXPECT_EQ(rt::fromDynamic<std::string>(Dynamic()), "");
    EXPECT_EQ(rt::fromDynamic<std::string>(Dynamic(2)), "2");
    EXPECT_EQ(rt::fromDynamic<std::optional<bool>>(Dynamic()), std::nullopt);
    EXPECT_EQ(rt::fromDynamic<std::optional<bool>>(Dynamic(false)), false);
}

TEST(Dynamic, CopiesAndMovesShareObjects) {
    auto thing = std::make_shared<Thing>();
    {
        Dynamic a(thing);
        Dynamic b = a;
        // The move hands over a's reference, so the count stays at three: thing, b and c.
        Dynamic c = std::move(a);
        EXPECT_TRUE(a.isNull());  // NOLINT: moved-from is null by contract
        b = Dynamic(3);
        Dynamic& alias = c;
        c = alias;  // self-assignment keeps the object
        // Left are thing and c: a was emptied by the move, and b let go when it became 3.
        EXPECT_EQ(thing.use_count(), 2);
        Dynamic s("text");
        // The value changes from text to object, so the text has to be released and a reference
        // gained, for thing, c and s.
        s = c;
        EXPECT_EQ(thing.use_count(), 3);
    }
    // A higher count would mean a leaked reference, a lower one a double release.
    EXPECT_EQ(thing.use_count(), 1);
}

TEST(Dynamic, Order) {
    // Only the sign of the result matters. Numbers are ordered by value across Int and Float.
    EXPECT_LT(rt::compare(Dynamic(1), Dynamic(1.5)), 0);
    EXPECT_EQ(rt::compare(Dynamic(2), Dynamic(2.0)), 0);
    // Null comes before even the empty text, so the two do not tie.
    EXPECT_LT(rt::compare(Dynamic(), Dynamic("")), 0);
    EXPECT_GT(rt::compare(Dynamic("b"), Dynamic("a")), 0);
}

}  // namespace
