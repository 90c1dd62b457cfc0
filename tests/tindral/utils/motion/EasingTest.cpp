/*
 * Checks the easing table through its by-name interface: the order and class of the entries, their
 * values at the ends, middle and chosen points, their overshoot, and what a by-name write accepts.
 * Most tests fetch a function by its name string, so a failure can come from the registration as
 * well as from the formula. Classes have to be registered before a lookup, and the shared helper
 * does that on each call. The entries are process-wide statics, so a test that replaces one has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/ClassRegistry.h"
#include "tindral/RegisterAll.h"
#include "tindral/utils/motion/CircInOut.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/QuadIn.h"

namespace {

using tindral::utils::motion::Easing;
using tindral::utils::motion::EasingFunction;

// Registration is repeated on each call, so registerAll must tolerate being run many times in one
// process.
const rt::Class& easingClass() {
    tindral::registerAll();
    return Easing::staticClass();
}

std::shared_ptr<EasingFunction> entry(const std::string& name) {
    return easingClass().getStatic(name).as<EasingFunction>();
}

// The table in declaration order, warp Out before In.
const std::vector<std::string> kNames = {
    "linear",      "sineIn",       "sineOut",      "sineInOut",   "sineOutIn",    "quadIn",     "quadOut",
    "quadInOut",   "quadOutIn",    "cubicIn",      "cubicOut",    "cubicInOut",   "cubicOutIn", "quartIn",
    "quartOut",    "quartInOut",   "quartOutIn",   "quintIn",     "quintOut",     "quintInOut", "quintOutIn",
    "expoIn",      "expoOut",      "expoInOut",    "expoOutIn",   "circIn",       "circOut",    "circInOut",
    "circOutIn",   "bounceIn",     "bounceOut",    "bounceInOut", "bounceOutIn",  "backIn",     "backOut",
    "backInOut",   "backOutIn",    "elasticIn",    "elasticOut",  "elasticInOut", "elasticOutIn", "warpOut",
    "warpIn",      "warpInOut",    "warpOutIn"};

// The 45 names are linear plus eleven families of four variants. The order is compared as well as
// the content, so moving a declaration in the table fails here.
TEST(Easing, TableHoldsOneInstanceOfEachClassInDeclarationOrder) {
    ASSERT_EQ(kNames.size(), 45u);
    EXPECT_EQ(easingClass().listStatics(), kNames);
    for (const std::string& name : kNames) {
        auto f = entry(name);
        ASSERT_TRUE(f) << name;
        std::string cls = "com.tindral.utils.motion." + name;
        // The package prefix with its last dot is 25 characters long, so index 25 is the first
        // letter of the entry name: quadIn becomes QuadIn, the class name.
        cls[25] = static_cast<char>(std::toupper(cls[25]));
        EXPECT_EQ(f->getClass()->name(), cls);
        // A new instance made by name computes the same function, and apply is reached by name.
        auto fresh = rt::ClassRegistry::createInstance(cls);
        ASSERT_TRUE(fresh) << cls;
        const rt::Dynamic viaName = fresh->getClass()->callMethod(*fresh, "apply", std::vector<rt::Dynamic>{0.3});
        EXPECT_EQ(viaName.toFloat(), f->apply(0.3)) << name;
        // The single argument is a null value, which must act as 0 when it reaches apply.
        const rt::Dynamic atNull = fresh->getClass()->callMethod(*fresh, "apply", std::vector<rt::Dynamic>{{}});
        EXPECT_EQ(atNull.toFloat(), f->apply(0)) << name;
    }
}

// The comparison has no tolerance, so a formula that only comes close to 0 or 1 at an end fails.
TEST(Easing, EveryFunctionIsExactAtTheEnds) {
    for (const std::string& name : kNames) {
        auto f = entry(name);
        EXPECT_EQ(f->apply(0), 0.0) << name;
        EXPECT_EQ(f->apply(1), 1.0) << name;
    }
    // Negative zero compares equal to 0.0, so the loop above cannot tell the two apart; the sign
    // bit pins down that circInOut returns -0.0 at 0.
    EXPECT_TRUE(std::signbit(Easing::circInOut->apply(0)));
}

TEST(Easing, MiddleOfEveryInOutAndOutInIsOneHalf) {
    for (const std::string& name : kNames) {
        if (name.find("InOut") == std::string::npos && name.find("OutIn") == std::string::npos) continue;
        // sineInOut gives the double just below 0.5, because the cosine of a rounded half pi is
        // not exactly zero. warpInOut has already jumped to 1 at the midpoint.
        const double expected = name == "sineInOut" ? 0.49999999999999994 : name == "warpInOut" ? 1.0 : 0.5;
        EXPECT_EQ(entry(name)->apply(0.5), expected) << name;
    }
}

struct Point {
    const char* name;
    double t;
    double value;
    double tolerance;  // 0: exact
};

TEST(Easing, ValuesAtListedPoints) {
    // Combined variants follow from their halves: elasticOutIn at 0.25 is elasticOut(0.5) / 2 =
    // 1.015625 / 2 = 0.5078125, and at 0.75 it is 0.5 + elasticIn(0.5) / 2 = 0.4921875.
    const Point points[] = {
        {"quadOut", 0.5, 0.75, 0},
        {"cubicIn", 0.5, 0.125, 0},
        {"expoIn", 0.5, 0.03125, 0},
        {"expoOut", 0.5, 0.96875, 0},
        {"sineIn", 0.5, 0.2928932188134524, 0},
        {"sineOut", 0.5, 0.7071067811865475, 0},
        {"circOut", 0.5, 0.8660254037844386, 0},
        {"backIn", 0.5, -0.0876975, 1e-7},
        {"backOut", 0.5, 1.0876975, 1e-7},
        {"elasticIn", 0.5, -0.015625, 1e-7},
        {"elasticOut", 0.5, 1.015625, 1e-7},
        {"bounceIn", 0.5, 0.234375, 0},
        {"bounceOut", 0.5, 0.765625, 0},
        {"quadInOut", 0.25, 0.125, 0},
        {"bounceOut", 0.25, 0.47265625, 0},
        {"bounceOut", 0.75, 0.97265625, 0},
        {"elasticOutIn", 0.25, 0.5078125, 1e-12},
        {"elasticOutIn", 0.75, 0.4921875, 1e-12},
        {"warpOut", 0.001, 1, 0},
        {"warpIn", 0.999, 0, 0},
        {"warpOutIn", 0.001, 0.5, 0},
        {"warpOutIn", 0.999, 0.5, 0},
        // Outside [0, 1]: the circ guards, and the plain formulas elsewhere.
        {"circIn", 1.5, 0, 0},
        {"circOut", -0.1, 0, 0},
        {"circOut", 1.5, 0.8660254037844386, 0},
        {"circInOut", -1, 0.5, 0},
        {"circInOut", 2, 0.5, 0},
        {"circOutIn", -1, 0, 0},
        {"circOutIn", 2, 1, 0},
        {"quadIn", 2, 4, 0},
        {"expoIn", 2, 1024, 1e-9},
    };
    for (const Point& p : points) {
        const double got = entry(p.name)->apply(p.t);
        if (p.tolerance == 0) {
            EXPECT_EQ(got, p.value) << p.name << " at " << p.t;
        } else {
            EXPECT_NEAR(got, p.value, p.tolerance) << p.name << " at " << p.t;
        }
    }
}

// Each curve is sampled at 100001 points including both ends, and its extremes are compared with
// the listed ones. elasticInOut overshoots by half as much as elasticIn (0.18655 against 0.37310),
// but backInOut does not halve: 0.10015 against 0.10000.
TEST(Easing, OvershootOfBackAndElastic) {
    struct Span {
        const char* name;
        double low, high;
    };
    const Span spans[] = {{"backIn", -0.10000, 1}, {"backOut", 0, 1.10000}, {"backInOut", -0.10015, 1.10015},
                          {"elasticIn", -0.37310, 1}, {"elasticOut", 0, 1.37310},
                          {"elasticInOut", -0.18655, 1.18655}};
    for (const Span& s : spans) {
        auto f = entry(s.name);
        // Starting from 0 and 1 means that a side without overshoot reports exactly its end value,
        // as the low of backOut does.
        double low = 0, high = 1;
        for (int i = 0; i <= 100000; ++i) {
            const double v = f->apply(i / 100000.0);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_NEAR(low, s.low, 5e-5) << s.name;
        EXPECT_NEAR(high, s.high, 5e-5) << s.name;
    }
}

TEST(Easing, EntriesAcceptOnlyTheirOwnClassByName) {
    const rt::Class& cls = easingClass();
    auto saved = Easing::quadIn;
    cls.setStatic("quadIn", rt::Dynamic(Easing::quadIn));
    EXPECT_EQ(Easing::quadIn, saved);
    // An instance of another easing class is not ignored: the entry becomes null instead of
    // keeping its old value.
    cls.setStatic("quadIn", rt::Dynamic(Easing::linear));
    EXPECT_EQ(Easing::quadIn, nullptr);
    // Later tests in the same process read this entry, so the saved instance goes back. The checks
    // above are non-fatal, so this line runs even when they fail.
    Easing::quadIn = saved;
    // The base class has no curve of its own and returns 0 whatever the progress, here for 0.7.
    EXPECT_EQ(EasingFunction().apply(0.7), 0.0);
}

}  // namespace
