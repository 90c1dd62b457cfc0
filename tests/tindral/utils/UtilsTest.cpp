/*
 * Covers the general helpers in groups: numbers, time, geometry, colours, arrays, maps, display
 * lists, and the static fields behind them. Most checks compare a result with a fixed value, many
 * of them in tables. The statics and the clock belong to the whole process, so tests that change
 * them reset them before or after. The final tests reach the same helpers by name through the
 * class registry, where default arguments, property setters and the order of the listed names
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/Clock.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Point.h"
#include "platform/media/SoundTransform.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Record.h"
#include "tindral/utils/Utils.h"

namespace {

using rt::Dynamic;
using tindral::utils::Utils;
using IntArray = rt::Array<rt::Int>;

// Gives back the message of a TextError so that a test can compare the exact words; the fixed text
// stands for a call that did not throw.
std::string textError(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::TextError& e) {
        return e.text;
    }
    return "(no error)";
}

std::shared_ptr<rt::DynamicArray> list(std::initializer_list<Dynamic> items) {
    return rt::DynamicArray::of(items);
}

TEST(Utils, NumbersAndInterpolation) {
    const double nan = std::nan("");
    // The step in approach stops at the target, so 9 towards 10 by 4 gives 10 and not 13. A lerp
    // may run past its end: 2 + (6 - 2) * 2 = 10. Here clamp accepts its bounds in either order.
    // Scaling 20 from 0..10 to 100..200 gives 100 + 2 * 100 = 300, which scaleClamp cuts to 200;
    // with the target range reversed it stops at 100.
    struct Case {
        const char* what;
        double got, expected;
    } cases[] = {
        {"sign -3", double(Utils::sign(-3)), -1},
        {"sign NaN", double(Utils::sign(nan)), 0},
        {"sign 0.1", double(Utils::sign(0.1)), 1},
        {"approach 3 3 1", Utils::approach(3, 3, 1), 3},
        {"approach 0 10 4", Utils::approach(0, 10, 4), 4},
        {"approach 9 10 4", Utils::approach(9, 10, 4), 10},
        {"approach 0 -10 4", Utils::approach(0, -10, 4), -4},
        {"lerp default", Utils::lerp(2, 6), 6},
        {"lerp 0.25", Utils::lerp(2, 6, 0.25), 3},
        {"lerp unclamped", Utils::lerp(2, 6, 2), 10},
        {"clamp 5 10 0", Utils::clamp(5, 10, 0), 5},
        {"clamp -1 10 0", Utils::clamp(-1, 10, 0), 0},
        {"clamp 11 10 0", Utils::clamp(11, 10, 0), 10},
        {"clamp 0 in 0..255", Utils::clamp(0, 0, 255), 0},
        {"clamp 300 0..255", Utils::clamp(300, 0, 255), 255},
        {"clamp NaN gives max", Utils::clamp(nan, 0, 255), 255},
        {"scale", Utils::scale(5, 0, 10, 100, 200), 150},
        {"scale unclamped", Utils::scale(20, 0, 10, 100, 200), 300},
        {"scaleClamp", Utils::scaleClamp(20, 0, 10, 100, 200), 200},
        {"scaleClamp reversed", Utils::scaleClamp(20, 0, 10, 200, 100), 100},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // Returns whichever of the two values the first argument is not. Float 1.0 matches Int 1,
    // because the comparison is by dynamic equality.
    EXPECT_EQ(Utils::swap(Dynamic(1.0), Dynamic(1), Dynamic("b")), Dynamic("b"));
    EXPECT_EQ(Utils::swap(Dynamic("b"), Dynamic(1), Dynamic("b")), Dynamic(1));
    // Just the exact string counts as true, so even the boolean true gives false.
    EXPECT_TRUE(Utils::toBoolean(Dynamic("true")));
    EXPECT_FALSE(Utils::toBoolean(Dynamic("TRUE")));
    EXPECT_FALSE(Utils::toBoolean(Dynamic()));
    EXPECT_FALSE(Utils::toBoolean(Dynamic(true)));
}

TEST(Utils, FramesAlwaysEnd) {
    const rt::Int max = std::numeric_limits<rt::Int>::max(), min = std::numeric_limits<rt::Int>::min();
    // Both ends are included and the step is skip + 1, in whichever direction leads to the end.
    // From 0 to 10 with skip 2 the step is 3, giving 0, 3, 6, 9, and 12 would be past the end.
    struct Case {
        rt::Int from, to;
        std::optional<rt::Int> skip;
        std::vector<rt::Int> expected;
    } cases[] = {
        {0, 10, 2, {0, 3, 6, 9}},     {5, 1, std::nullopt, {5, 4, 3, 2, 1}},
        {3, 3, std::nullopt, {3}},    {2, 2, 5, {2}},
        {10, 0, 4, {10, 5, 0}},       {0, 3, -1, {0, 1, 2, 3}},  // a step of 0 would never end: counts as skip 0
        {3, 0, -7, {3, 2, 1, 0}},     {max - 2, max, 1, {max - 2, max}},  // no wrap past the end
        {min + 1, min, 5, {min + 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::frames(c.from, c.to, c.skip)->items(), c.expected) << c.from << ".." << c.to;
    }
}

TEST(Utils, TimeFlagCountsSecondsBetweenCalls) {
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Lib::setClock(clock);
    // Clears any time mark left by other tests, so that the first difference is counted from 0.
    Utils::resetStatics();
    clock->set(1500);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 1.5);
    clock->advance(250);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 0.25);
    // The clock stands at 1750 milliseconds. Setting the mark to 1.0 seconds makes the next
    // difference 1.75 - 1.0 = 0.75.
    EXPECT_DOUBLE_EQ(Utils::set_time(1.0), 1.0);
    EXPECT_DOUBLE_EQ(Utils::timeFlag(), 0.75);
    // The clock is shared by the process, so the manual one must not stay behind for other tests.
    platform::Lib::setClock(nullptr);
}

TEST(Utils, GeometryOnAnythingWithXAndY) {
    // Angles are in degrees and follow the screen, where y grows downwards. The point straight
    // above gives 270, not -90.
    EXPECT_NEAR(Utils::angle(0, 0, 0, -1), 270, 1e-9);  // pi is taken as 3.1415926535897
    EXPECT_NEAR(Utils::angle(0, 0, -1, 0), 180, 1e-9);
    EXPECT_EQ(Utils::angle(0, 0, 1, 0), 0);
    EXPECT_NEAR(Utils::DEG, 57.29577951308402, 1e-12);
    EXPECT_NEAR(Utils::RAD, 0.01745329251994278, 1e-17);

    auto p = rt::Record::make({{"x", Dynamic(0)}, {"y", Dynamic(0)}});
    // Places the target at distance 2 and angle 90 from (10,20): x stays 10 + 0 and y becomes 20 +
    // 2.
    Utils::angleXY(Dynamic(p), 90, 2, 10, 20);
    EXPECT_NEAR(p->get("x").toFloat(), 10, 1e-9);
    EXPECT_NEAR(p->get("y").toFloat(), 22, 1e-9);

    auto anchor = rt::Record::make({{"x", Dynamic(10)}, {"y", Dynamic(20)}});
    // The target stands at angle 90 and distance 2 from the anchor. Another 90 brings it to 180,
    // which is (8,20). The absolute call after it keeps the distance but ignores the current
    // angle, giving (12,20).
    Utils::rotateAround(Dynamic(p), Dynamic(anchor), 90);  // relative: a quarter turn around the anchor
    EXPECT_NEAR(p->get("x").toFloat(), 8, 1e-9);
    EXPECT_NEAR(p->get("y").toFloat(), 20, 1e-9);
    Utils::rotateAround(Dynamic(p), Dynamic(anchor), 0, false);  // absolute: at angle 0
    EXPECT_NEAR(p->get("x").toFloat(), 12, 1e-9);
    EXPECT_NEAR(p->get("y").toFloat(), 20, 1e-9);

    // A display object works the same way.
    auto s = std::make_shared<platform::Sprite>();
    s->setX(30);
    s->setY(20);
    // The sprite is 20 away from the anchor and is pulled in along the same line until 5 remain:
    // 10 + 5 = 15.
    Utils::anchorTo(Dynamic(s), Dynamic(anchor), 5);
    EXPECT_NEAR(s->x(), 15, 1e-9);
    EXPECT_NEAR(s->y(), 20, 1e-9);
    Utils::anchorTo(Dynamic(s), Dynamic(anchor), 50);  // within the distance: stays
    EXPECT_NEAR(s->x(), 15, 1e-9);

    // Moves from 20 to 24 on the way to 30. The call without a step moves by 1, and a step of 100
    // lands exactly on the target, as just 5 are left.
    Utils::stepTowards(Dynamic(s), 15, 30, 4);
    EXPECT_NEAR(s->y(), 24, 1e-9);
    Utils::stepTowards(Dynamic(s), 15, 30);
    EXPECT_NEAR(s->y(), 25, 1e-9);
    Utils::stepTowards(Dynamic(s), 15, 30, 100);
    EXPECT_EQ(s->y(), 30);

    // The padding of 1 shrinks the range 0..10 to 1..9, so both 15 and 30 end at 9.
    Utils::clampInRect(Dynamic(s), 0, 0, 10, 10, 1);
    EXPECT_EQ(s->x(), 9);
    EXPECT_EQ(s->y(), 9);

    EXPECT_EQ(Utils::distance(3, 4), 5);
    EXPECT_EQ(Utils::distanceSquared(1, 1, 4, 5), 25);
    EXPECT_EQ(textError([] { Utils::angleXY(Dynamic(), 0); }), "Null Object Reference");
}

TEST(Utils, DistancesOfRectangles) {
    // Where the shapes overlap along one axis, the distance is the gap along the other. With gaps
    // on both axes it is measured corner to corner: gaps of 3 and 4 give 5. Touching counts as 0.
    struct Case {
        double got, expected;
    } cases[] = {
        {Utils::distanceRects(0, 0, 10, 10, 10, 0, 10, 10), 0},   // sharing an edge
        {Utils::distanceRects(0, 0, 10, 10, 5, 5, 10, 10), 0},    // overlapping
        {Utils::distanceRects(0, 0, 10, 10, 0, 15, 10, 10), 5},   // below
        {Utils::distanceRects(0, 15, 10, 10, 0, 0, 10, 10), 5},   // above
        {Utils::distanceRects(20, 0, 10, 10, 0, 0, 10, 10), 10},  // to the right
        {Utils::distanceRects(13, 14, 5, 5, 0, 0, 10, 10), 5},    // corner to corner
        {Utils::distanceRects(0, 0, 10, 10, 13, 14, 5, 5), 5},
        {Utils::distanceRectPoint(10, 10, 0, 0, 10, 10), 0},  // on the corner
        {Utils::distanceRectPoint(5, 5, 0, 0, 10, 10), 0},
        {Utils::distanceRectPoint(5, 13, 0, 0, 10, 10), 3},
        {Utils::distanceRectPoint(5, -2, 0, 0, 10, 10), 2},
        {Utils::distanceRectPoint(-4, 5, 0, 0, 10, 10), 4},
        {Utils::distanceRectPoint(13, 14, 0, 0, 10, 10), 5},
        {Utils::distanceRectPoint(-3, -4, 0, 0, 10, 10), 5},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;

    auto s = std::make_shared<platform::Sprite>();
    s->graphics()->beginFill(0xFF0000);
    // The drawing starts 8 left of and 6 above the origin, so the origin lies at (8,6) as seen
    // from the drawing's top left corner.
    s->graphics()->drawRect(-8, -6, 16, 12);
    s->setX(100);  // the anchor is measured in the object's own space
    auto anchor = Utils::getAnchorPoint(s);
    EXPECT_EQ(anchor->x, 8);
    EXPECT_EQ(anchor->y, 6);
}

TEST(Utils, Colours) {
    const rt::Int black = Utils::blackColor, white = static_cast<rt::Int>(0xFFFFFFFFu);
    // Channels are mixed one by one and the change is cut towards zero: 255 * 0.5 = 127.5 becomes
    // 127, or 0x7F. In the mix of red and blue below, red goes from 255 down by 127 to 128, or
    // 0x80, while blue rises to 0x7F.
    EXPECT_EQ(static_cast<std::uint32_t>(Utils::colorLerp(black, white, 0.5)), 0xFF7F7F7Fu);
    EXPECT_EQ(Utils::colorLerp(black, white, 0), black);
    // Unlike lerp, a position above 1 is held at the end colour.
    EXPECT_EQ(Utils::colorLerp(black, white, 1.5), white);
    EXPECT_EQ(Utils::colorLerp(black, white), white);
    EXPECT_EQ(static_cast<std::uint32_t>(Utils::colorLerp(0x00FF0000, 0x000000FF, 0.5)), 0x0080007Fu);
    // The alpha byte is dropped, so opaque black becomes 0 and a colour without alpha stays as it
    // is.
    EXPECT_EQ(Utils::convertColor(Utils::blackColor), 0);
    EXPECT_EQ(Utils::convertColor(static_cast<rt::Int>(0xFF123456u)), 0x123456);
    EXPECT_EQ(Utils::convertColor(0x123456), 0x123456);
    EXPECT_EQ(Utils::getColorRGB(1, 2, 3), 0x010203);
    // The red part is shifted up by 16 bits as given, so 256 spills into the alpha byte.
    EXPECT_EQ(Utils::getColorRGB(256), 0x1000000);  // not masked
    EXPECT_EQ(Utils::getRed(0x123456), 0x12);
    EXPECT_EQ(Utils::getGreen(0x123456), 0x34);
    EXPECT_EQ(Utils::getBlue(0x123456), 0x56);
    EXPECT_EQ(Utils::getRed(Utils::blackColor), 0);
}

TEST(Utils, ArraysByDynamicEquality) {
    auto a = list({Dynamic(1), Dynamic(2), Dynamic(1)});
    EXPECT_EQ(Utils::indexOf(a, Dynamic(1)), 0);
    EXPECT_EQ(Utils::indexOf(a, Dynamic(2.0)), 1);  // Int 2 equals Float 2.0
    EXPECT_EQ(Utils::indexOf(a, Dynamic("1")), -1);
    EXPECT_TRUE(Utils::contains(a, Dynamic(2)));
    EXPECT_FALSE(Utils::contains(nullptr, Dynamic(2)));

    auto r = list({Dynamic(1), Dynamic(2), Dynamic(1), Dynamic(3)});
    // All matches go, not just the first, and the rest keep their order. The same holds for the
    // typed arrays below, where Float 4.0 removes both Int 4 entries.
    Utils::removeValueFromArray(r, Dynamic(1));
    EXPECT_EQ(r->toString(), "[2,3]");
    auto typed = IntArray::of({4, 5, 4});
    Utils::removeValueFromArray(typed, Dynamic(4.0));
    EXPECT_EQ(typed->items(), std::vector<rt::Int>{5});
    Utils::clear(a);
    EXPECT_EQ(a->length(), 0);

    // Listener lists: bindings of the same method to the same object are equal.
    struct Listener : rt::Object {
        void on() {}
    };
    auto owner = std::make_shared<Listener>();
    // Binding anew makes a different function object, so a listener can be found and removed
    // without keeping the one that was added. The two searches below cover the overload for
    // function arrays and the general one.
    auto fns = rt::Array<rt::Function>::of({rt::Function::fromLambda([] {}), rt::bindMethod(owner, &Listener::on)});
    EXPECT_EQ(Utils::indexOf(fns, rt::bindMethod(owner, &Listener::on)), 1);
    EXPECT_EQ(Utils::indexOf(std::shared_ptr<rt::ArrayBase>(fns), Dynamic(rt::bindMethod(owner, &Listener::on))), 1);
    Utils::removeValueFromArray(fns, Dynamic(rt::bindMethod(owner, &Listener::on)));
    EXPECT_EQ(fns->length(), 1);

    // Arrays of any object type, as scripts and the engine keep them.
    auto s1 = std::make_shared<platform::Sprite>(), s2 = std::make_shared<platform::Sprite>();
    // Objects are matched by identity: both places holding s1 are emptied, though s2 is a sprite
    // just like it.
    auto sprites = rt::Array<std::shared_ptr<platform::Sprite>>::of({s1, s2, s1});
    Utils::removeValueFromArray(sprites, Dynamic(s1));
    EXPECT_EQ(sprites->items(), std::vector<std::shared_ptr<platform::Sprite>>{s2});
    Utils::clear(sprites);
    EXPECT_EQ(sprites->length(), 0);

    // A null array is an error for these calls, while contains above answers false for it.
    for (const auto& f :
         std::vector<std::function<void()>>{[] { Utils::indexOf(std::shared_ptr<rt::ArrayBase>(), Dynamic(1)); },
                                            [] { Utils::removeValueFromArray(nullptr, Dynamic(1)); },
                                            [] { Utils::clear(nullptr); }, [] { Utils::next(Dynamic(1), nullptr); }}) {
        EXPECT_EQ(textError(f), "Null Object Reference");
    }
}

TEST(Utils, NextAndPrev) {
    auto abc = list({Dynamic(1), Dynamic(2), Dynamic(3)});
    auto one = list({Dynamic(7)});
    auto none = list({});
    // A value that is not found has index -1, so next gives index 0. For prev in a list of three,
    // (-1 - 1 + 3) % 3 = 1 picks the value 2. Without looping, the ends return themselves, and an
    // empty list gives null.
    struct Case {
        Dynamic got, expected;
    } cases[] = {
        {Utils::next(Dynamic(3), abc), Dynamic(1)},
        {Utils::next(Dynamic(3), abc, false), Dynamic(3)},
        {Utils::next(Dynamic(1), abc, false), Dynamic(2)},
        {Utils::next(Dynamic(9), abc), Dynamic(1)},  // not in the list: index -1
        {Utils::prev(Dynamic(1), abc, false), Dynamic(1)},
        {Utils::prev(Dynamic(1), abc), Dynamic(3)},
        {Utils::prev(Dynamic(9), abc), Dynamic(2)},  // the second-to-last
        {Utils::prev(Dynamic(9), one), Dynamic(7)},
        {Utils::next(Dynamic(1), none, false), Dynamic()},
        {Utils::prev(Dynamic(1), none, false), Dynamic()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    // Looping takes the index modulo the length, which fails on an empty list.
    EXPECT_EQ(textError([&] { Utils::next(Dynamic(1), none); }), "Mod by 0 Error.");
    EXPECT_EQ(textError([&] { Utils::prev(Dynamic(1), none); }), "Mod by 0 Error.");
}

TEST(Utils, MapsAndClone) {
    auto m = rt::StringMap<Dynamic>::make();
    m->set("a", Dynamic(1));
    m->set("b", Dynamic(rt::DynamicArray::of({Dynamic(2)})));
    EXPECT_EQ(Utils::mapCount(m), 2);
    // Values are compared by dynamic equality, so 1.0 finds the Int 1. The 2 below is not found,
    // since it sits inside a nested array that is not searched.
    EXPECT_TRUE(Utils::mapContainsValue(m, Dynamic(1.0)));
    EXPECT_FALSE(Utils::mapContainsValue(m, Dynamic(2)));
    auto keys = Utils::mapToList(m, "keys");
    EXPECT_EQ(keys->length(), 2);
    EXPECT_TRUE(Utils::contains(keys, Dynamic("a")));
    auto values = Utils::mapToList(m, "Keys");  // only the exact word selects the keys
    EXPECT_TRUE(Utils::contains(values, Dynamic(1)));
    EXPECT_FALSE(Utils::contains(values, Dynamic("a")));

    auto shallow = Utils::copyMap(m);
    EXPECT_NE(shallow, m);
    // The copied map still shares its nested array with the original, whereas the clone made next
    // has an array of its own with equal contents.
    EXPECT_EQ(shallow->get("b").objectPtr(), m->get("b").objectPtr());
    Dynamic deep = Utils::clone(Dynamic(m));
    auto deepMap = deep.as<rt::StringMap<Dynamic>>();
    ASSERT_TRUE(deepMap);
    EXPECT_NE(deepMap->get("b").objectPtr(), m->get("b").objectPtr());
    EXPECT_EQ(deepMap->get("b").toString(), "[2]");
    EXPECT_EQ(textError([] { Utils::mapCount(nullptr); }), "Null Object Reference");
}

std::shared_ptr<platform::Sprite> named(const std::string& name) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    return s;
}

TEST(Utils, DisplayListHelpers) {
    auto root = named("root");
    auto a = named("a"), a1 = named("a1"), a2 = named("a2"), b = named("b");
    root->addChild(a);
    a->addChild(a1);
    a->addChild(a2);
    root->addChild(b);
    auto map = std::make_shared<platform::Tilemap>(10, 10);
    map->setName("map");
    map->addTile(std::make_shared<platform::Tile>(1));
    map->addTile(std::make_shared<platform::Tile>(2));
    b->addChild(map);

    std::vector<std::string> seen;
    Utils::applyToAllChildren(
        root, rt::Function::fromLambda([&](std::shared_ptr<platform::DisplayObject> o) { seen.push_back(o->name()); }));
    // Goes depth first and visits children before their parent. The root itself is not passed to
    // the function, and the tiles of a tilemap are not visited.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "a", "map", "b"}));

    // Switches off objects that have children, beginning with the root itself, and walks down
    // through them.
    Utils::demouse(root);
    EXPECT_FALSE(root->mouseEnabled());
    EXPECT_FALSE(root->mouseChildren());
    EXPECT_FALSE(a->mouseEnabled());
    EXPECT_FALSE(b->mouseEnabled());
    EXPECT_TRUE(a1->mouseEnabled());  // no children: keeps its settings

    // The walk goes all the way down: a and b are emptied as well as taken off the root, and the
    // tilemap deeper inside loses its tiles.
    Utils::removeAllChildren(root);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(map->numTiles(), 0);
    EXPECT_EQ(textError([] { Utils::removeAllChildren(nullptr); }), "Null Object Reference");
}

TEST(Utils, SoundCameraAndReset) {
    Utils::resetStatics();
    // Volume has a floor of 0 but no ceiling, while pan is held to -1..1. Both setters return the
    // value they kept and copy it into the shared sound transform.
    EXPECT_EQ(Utils::set_volume(-2), 0);
    EXPECT_EQ(Utils::_soundTransform->volume, 0);
    EXPECT_EQ(Utils::set_volume(3), 3);
    EXPECT_EQ(Utils::get_volume(), 3);
    EXPECT_EQ(Utils::set_pan(5), 1);
    EXPECT_EQ(Utils::set_pan(-0.5), -0.5);
    EXPECT_EQ(Utils::_soundTransform->pan, -0.5);
    Utils::setCamera(4, 5);
    EXPECT_EQ(*Utils::camera, platform::Point(4, 5));
    Utils::width = 7;
    Utils::point->setTo(1, 1);
    Utils::_bitmap->set("a", Dynamic(1));
    // Holding the old objects keeps their addresses in use, so the comparisons after the reset
    // cannot meet a new object at the same address.
    auto oldZero = Utils::zero;
    auto oldSprite = Utils::sprite;

    // Plain values return to their defaults, and the zero point and the sprite are replaced by new
    // objects. Code that kept a pointer to either still sees the old one.
    Utils::resetStatics();
    EXPECT_EQ(Utils::get_volume(), 1);
    EXPECT_EQ(Utils::get_pan(), 0);
    EXPECT_EQ(Utils::_soundTransform->volume, 1);
    EXPECT_EQ(*Utils::camera, platform::Point(0, 0));
    EXPECT_EQ(Utils::width, 0);
    EXPECT_EQ(Utils::rate, 1.0);
    EXPECT_EQ(*Utils::point, platform::Point(0, 0));
    EXPECT_NE(Utils::zero, oldZero);
    EXPECT_TRUE(Utils::sprite && Utils::sprite != oldSprite);  // a new empty sprite
    EXPECT_EQ(Utils::sprite->numChildren(), 0);
    EXPECT_EQ(Utils::_bitmap->count(), 0);
}

TEST(Utils, ReachableByNameExceptTheConstants) {
    const rt::Class* cls = rt::ClassRegistry::find("com.tindral.utils.Utils");
    ASSERT_TRUE(cls);
    Dynamic lerpArgs[] = {Dynamic(0), Dynamic(10)};
    EXPECT_EQ(cls->callStatic("lerp", lerpArgs), Dynamic(10));  // a missing t is 1, not 0
    // The third value is the last one, so the answer 1 shows that the call wrapped round.
    Dynamic nextArgs[] = {Dynamic(3), Dynamic(list({Dynamic(1), Dynamic(2), Dynamic(3)}))};
    EXPECT_EQ(cls->callStatic("next", nextArgs), Dynamic(1));  // a missing loop is true
    Dynamic framesArgs[] = {Dynamic(0), Dynamic(2)};
    EXPECT_EQ(cls->callStatic("frames", framesArgs).toString(), "[0,1,2]");
    // Writes to the same variable that C++ code reads, so it is set back to 0 for the tests that
    // follow.
    EXPECT_TRUE(cls->setStatic("width", Dynamic(12)));
    EXPECT_EQ(Utils::width, 12);
    Utils::width = 0;
    // The constants are usable from C++ but are not listed for callers that go by name.
    for (const char* hidden : {"INTEGER_MAX", "NUMBER_MAX_VALUE", "blackColor", "DEG", "RAD"}) {
        EXPECT_FALSE(cls->hasStatic(hidden)) << hidden;
    }
    EXPECT_EQ(Utils::INTEGER_MAX, 100000000);
    EXPECT_EQ(Utils::NUMBER_MAX_VALUE, 1.79769313486231e+308);

    // Every static field in declaration order, then the properties, then the functions.
    const std::vector<std::string> fields = {
        "width",     "height",     "elapsed", "rate",  "bounds",   "camera",  "_time", "_updateTime",     "_renderTime",
        "_gameTime", "_flashTime", "_bitmap", "_seed", "_getSeed", "_volume", "_pan",  "_soundTransform", "stage",
        "point",     "point2",     "zero",    "rect",  "matrix",   "sprite",  "time",  "volume",          "pan"};
    auto statics = cls->listStatics();
    // The comparison below reads as many entries as the expected list has, so a shorter list must
    // stop the test here.
    ASSERT_GT(statics.size(), fields.size());
    EXPECT_EQ(std::vector<std::string>(statics.begin(), statics.begin() + fields.size()), fields);
    for (const char* fn : {"getConfigBitmap", "getAnchorPoint", "resetStatics", "convertLegacySharedObject"}) {
        EXPECT_TRUE(cls->hasStatic(fn)) << fn;
    }
}

TEST(Utils, StaticPropertiesAndGeometryByName) {
    Utils::resetStatics();
    const rt::Class& cls = Utils::staticClass();
    // The last column points at the variable behind the property, which shows whether a write by
    // name went through the setter: -2 for volume has to arrive as 0. The rows run in order, and
    // the checks after the loop rely on volume ending at 3 and pan at 1.
    struct Case {
        const char* property;
        Dynamic written;
        const rt::Float* storage;
        rt::Float stored;
    } cases[] = {
        {"volume", Dynamic(-2), &Utils::_volume, 0},  // through set_volume
        {"volume", Dynamic(3), &Utils::_volume, 3},
        {"pan", Dynamic(5), &Utils::_pan, 1},  // through set_pan
        {"time", Dynamic(2.5), &Utils::_time, 2.5},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(cls.setStatic(c.property, c.written)) << c.property;
        EXPECT_EQ(*c.storage, c.stored) << c.property;
    }
    EXPECT_EQ(cls.getStatic("volume"), Dynamic(3));
    EXPECT_EQ(cls.getStatic("pan"), Dynamic(1));
    EXPECT_EQ(Utils::_soundTransform->volume, 3);
    EXPECT_TRUE(cls.getStatic("time").isNull());  // write-only

    // Geometry statics read as records of their fields and are written from anything with those fields.
    Utils::setCamera(4, 5);
    auto camera = cls.getStatic("camera").as<rt::Record>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->get("x"), Dynamic(4));
    EXPECT_EQ(camera->get("y"), Dynamic(5));
    // Keeps the previous point alive to show that a write by name replaces the object and does not
    // change it in place.
    auto old = Utils::point;
    EXPECT_TRUE(cls.setStatic("point", Dynamic(rt::Record::make({{"x", Dynamic(3)}, {"y", Dynamic(-1)}}))));
    EXPECT_EQ(*Utils::point, platform::Point(3, -1));
    EXPECT_EQ(*old, platform::Point(0, 0));  // a new object, the old one untouched
    EXPECT_EQ(cls.getStatic("_soundTransform").as<rt::Record>()->get("volume"), Dynamic(3));
    // The untouched matrix is the identity, so its d is 1.
    EXPECT_EQ(cls.getStatic("matrix").as<rt::Record>()->get("d"), Dynamic(1));
    EXPECT_TRUE(cls.getStatic("bounds").isNull());
    // Writing null puts a point at (0,0) in place, so code that uses it needs no null check, while
    // bounds above may well read as null.
    EXPECT_TRUE(cls.setStatic("zero", Dynamic()));
    ASSERT_TRUE(Utils::zero);  // the engine's users never see null
    EXPECT_EQ(*Utils::zero, platform::Point(0, 0));
    // Returns the shared statics to their defaults for whichever test runs next.
    Utils::resetStatics();
}

}  // namespace
