/*
 * Checks the lookup tables behind blend modes, scale modes and asset scales. Most of the work is
 * done by tables of inputs that must match exactly: a different case or a stray space counts as
 * unknown. What an unknown name yields differs by type: blend modes give null, scale modes give 0,
 * and scales give the 1x constant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tindral/graphics/BlendModes.h"
#include "tindral/graphics/Scale.h"
#include "tindral/graphics/ScaleMode.h"

using tindral::graphics::BlendModes;
using tindral::graphics::Scale;
using tindral::graphics::ScaleMode;

namespace {

TEST(BlendModesTest, ExactNamesOnly) {
    const struct {
        const char* name;
        int value;  // -1: null
    } cases[] = {{"add", 0},     {"alpha", 1},   {"erase", 4},     {"invert", 6},   {"lighten", 8},
                 {"normal", 10}, {"screen", 12}, {"subtract", 14}, {"layer", -1},   {"shader", -1},
                 {"Normal", -1}, {"ADD", -1},    {"", -1},         {" normal", -1}, {"normal ", -1}};
    for (const auto& c : cases) {
        rt::Dynamic got = BlendModes::get(c.name);
        // Null needs its own check because 0 is a real result, that of "add"; -1 can mark it in
        // the table since the expected values are not negative.
        if (c.value < 0) {
            EXPECT_TRUE(got.isNull()) << c.name;
        } else {
            EXPECT_EQ(got.toInt(), c.value) << c.name;
        }
    }
    // The map holds more names than the table above tries.
    EXPECT_EQ(BlendModes::stringBlendMap->count(), 13);
}

TEST(ScaleModeTest, NamesAndTexts) {
    const struct {
        const char* text;
        int mode;
    } from[] = {{"SCALE_TO_FIT_LETTERBOX", 3},
                {"FULLSCREEN", 1},
                {"STRETCH_TO_FIT", 2},
                {"SCALE_TO_FIT_FULLSCREEN", 5},
                {"fullscreen", 0},
                {"Fullscreen", 0},
                {" FULLSCREEN", 0},
                {"", 0}};
    for (const auto& c : from) EXPECT_EQ(ScaleMode::fromString(c.text), c.mode) << c.text;
    const struct {
        int mode;
        // Numbers outside the known modes, such as 6 and -1, get the same text as 0.
        const char* text;
    } to[] = {{0, "NO_SCALING"},
              {6, "NO_SCALING"},
              {-1, "NO_SCALING"},
              {5, "SCALE_TO_FIT_FULLSCREEN"},
              {4, "SCALE_TO_FIT_FILL"}};
    for (const auto& c : to) EXPECT_EQ(ScaleMode::toString(c.mode), c.text) << c.mode;
    // The constructor returns its argument unchanged, without checking that it is a known mode.
    EXPECT_EQ(ScaleMode::_new(42), 42);
}

TEST(ScaleTest, ConstantsAreFoundByExactTextAndIdentity) {
    // These compare shared pointers, so the lookup must return the constant itself and not an
    // equal copy.
    EXPECT_EQ(Scale::fromString("4x"), Scale::_4X);
    EXPECT_EQ(Scale::fromString("1.5x"), Scale::_1_5X);
    for (const char* text : {"4X", "4", "4.0x", " 4x", "", "2.5x"})
        EXPECT_EQ(Scale::fromString(text), Scale::_1X) << text;
    EXPECT_EQ(Scale(4).toString(), "4x");
    // A value without a constant has no text; NaN, which equals nothing, ends up the same way.
    EXPECT_EQ(Scale(2.5).toString(), "");
    EXPECT_EQ(Scale(std::nan("")).toString(), "");
}

TEST(ScaleTest, ChoiceOfTheAssetScale) {
    using List = rt::Array<std::shared_ptr<Scale>>;
    const List oneAndFour{Scale::_1X, Scale::_4X};
    const List all{Scale::_1X, Scale::_1_5X, Scale::_2X, Scale::_3X, Scale::_4X};
    // Holds an equal value in a different object, so choosing 4 must still fall back to 1x.
    const List lookalike{Scale::_1X, std::make_shared<Scale>(4)};
    // The space makes the lookup fall back, so this list really contains the 1x constant.
    const List misspelt{Scale::fromString("4 x")};
    const struct {
        double desired;
        const List* enabled;
        std::shared_ptr<Scale> expected;
    } cases[] = {
        {4, &oneAndFour, Scale::_4X}, {3, &oneAndFour, Scale::_1X},   {2, &oneAndFour, Scale::_1X},
        {4, &all, Scale::_4X},        {3, &all, Scale::_3X},          {2, &all, Scale::_2X},
        {1.5, &all, Scale::_1_5X},    {1, &all, Scale::_1X},          {4, &lookalike, Scale::_1X},
        {4, &misspelt, Scale::_1X},   {3.5, &oneAndFour, Scale::_1X},
    };
    // There is no rounding to a neighbour: 3 or 3.5 with only 1x and 4x enabled gives 1x.
    for (const auto& c : cases) {
        EXPECT_EQ(Scale::choose(c.desired, *c.enabled), c.expected) << c.desired << " gave " << c.expected->toString();
    }
}

}  // namespace
