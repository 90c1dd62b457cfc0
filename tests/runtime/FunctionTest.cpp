/*
 * Checks the callable value used for callbacks, which can wrap a bound method, a lambda or a
 * variadic callable. Arguments travel as a list of dynamic values; an adapter converts each one to
 * the parameter's type and turns the result back into a dynamic value. Equality matters as much as
 * calling, because a callback can be found again only through an equal Function.
 */
#include <gtest/gtest.h>

#include "runtime/Function.h"

namespace {

using rt::Dynamic;
using rt::Function;

// Offers the method shapes that binding has to handle: void, const, mixed parameter types and
// virtual.
struct Counter : rt::Object {
    rt::Int total = 0;
    void add(rt::Int n) { total += n; }
    rt::Int twice(rt::Int n) const { return 2 * n; }
    std::string join(const std::string& a, bool b, double c) { return a + (b ? "+" : "-") + std::to_string(c); }
    virtual std::string name() const { return "counter"; }
};

struct Special : Counter {
    std::string name() const override { return "special"; }
};

TEST(Function, NullCallThrowsText) {
    Function f;
    EXPECT_FALSE(f);
    try {
        f(1);
        // Reached only if calling the empty function returns normally.
        FAIL();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Null Function Pointer");
    }
}

TEST(Function, BoundMethodsCompareByObjectAndMethod) {
    auto a = std::make_shared<Counter>(), b = std::make_shared<Counter>();
    // Each call makes a separate binding, yet the two are equal, which lets a caller remove a
    // listener by binding it again.
    EXPECT_EQ(rt::bindMethod(a, &Counter::add), rt::bindMethod(a, &Counter::add));
    EXPECT_NE(rt::bindMethod(a, &Counter::add), rt::bindMethod(b, &Counter::add));
    EXPECT_NE(rt::bindMethod(a, &Counter::add), rt::bindMethod(a, &Counter::twice));
    EXPECT_EQ(Dynamic(rt::bindMethod(a, &Counter::add)), Dynamic(rt::bindMethod(a, &Counter::add)));

    auto s = std::make_shared<Special>();
    std::shared_ptr<Counter> asBase = s;
    // The same object through a derived and a base pointer: the pointer's static type must not
    // affect equality.
    EXPECT_EQ(rt::bindMethod(s, &Counter::name), rt::bindMethod(asBase, &Counter::name));
    EXPECT_EQ(rt::bindMethod(asBase, &Counter::name)().toString(), "special");  // virtual dispatch

    auto lambda = Function::fromLambda([] {});
    Function copy = lambda;
    EXPECT_EQ(lambda, copy);
    // A lambda has no object and method to compare, so only copies of one Function are equal, not
    // two lambdas written alike.
    EXPECT_NE(lambda, Function::fromLambda([] {}));
    EXPECT_NE(lambda, Function());
    EXPECT_EQ(Function(), Function());
}

TEST(Function, TypedAdaptersConvertArguments) {
    auto c = std::make_shared<Counter>();
    auto add = rt::bindMethod(c, &Counter::add);
    add(5);
    add(2.9);  // truncated
    add();     // missing argument reads as null, i.e. 0
    add(1, "extra", 3);
    // The sum is 5 + 2 + 0 + 1; arguments beyond the first are ignored.
    EXPECT_EQ(c->total, 8);
    EXPECT_EQ(rt::bindMethod(c, &Counter::twice)(21), Dynamic(42));
    EXPECT_EQ(rt::bindMethod(c, &Counter::join)("x", true, 0.5).toString(), "x+0.500000");

    std::vector<Dynamic> seen;
    auto variadic = Function::variadic([&](std::span<const Dynamic> args) {
        // A span owns nothing, so the values are copied out to be checked after the call.
        seen.assign(args.begin(), args.end());
        return Dynamic(static_cast<rt::Int>(args.size()));
    });
    EXPECT_EQ(variadic(1, "two", nullptr), Dynamic(3));
    EXPECT_EQ(seen[1], Dynamic("two"));

    auto lambda = Function::fromLambda([](rt::Float x, std::shared_ptr<Counter> who) { return who ? x : -x; });
    EXPECT_EQ(lambda(1.5, c), Dynamic(1.5));
    // Text is not a Counter, so who arrives as null and the lambda returns -x.
    EXPECT_EQ(lambda(1.5, "not a counter"), Dynamic(-1.5));

    // Dynamic parameters take the argument as it comes; one by const reference takes the caller's own, uncopied.
    long heldByRef = 0;
    Dynamic byRef, byValue;
    auto dynamics = Function::fromLambda([&](const Dynamic& r, Dynamic v) {
        heldByRef = c.use_count();
        byRef = r;
        byValue = v;
    });
    // Read right before the call as the baseline: one more inside is the argument list's
    // reference, and two more would mean that r was a copy.
    const long before = c.use_count();
    dynamics(c, "text");
    EXPECT_EQ(byRef, Dynamic(c));
    EXPECT_EQ(byValue, Dynamic("text"));
    EXPECT_EQ(heldByRef, before + 1) << "the argument list's own reference and no other";
    dynamics();
    // Missing arguments arrive as null and overwrite what the previous call stored.
    EXPECT_TRUE(byRef.isNull());
    EXPECT_TRUE(byValue.isNull());
}

TEST(Function, BindingNullObjectThrows) {
    std::shared_ptr<Counter> none;
    // The error comes when binding, not at a later call.
    EXPECT_THROW(rt::bindMethod(none, &Counter::add), rt::TextError);
}

}  // namespace
