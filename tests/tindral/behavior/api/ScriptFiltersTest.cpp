/*
 * Checks the colour filters by the pixels they produce. A filter is made by ScriptFilters, applied
 * to one colour through its transform or to a whole picture through filterImage, and the result is
 * compared exactly. Colours are 32-bit values with alpha in the top byte, followed by red, green
 * and blue.
 */
#include <cstdint>
#include <string>

#include "ScriptApiFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "tindral/behavior/api/ScriptFilters.h"
#include "tindral/behavior/api/ScriptImage.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptFilters;
using platform::ColorMatrixFilter;
using rt::Dynamic;

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Alpha is set to full, and each part must lie within 0 to 255 so as not to spill into its
    // neighbour: rgb(32, 64, 96) gives 0xFF204060.
    return 0xFF000000u | r << 16 | g << 8 | b;
}

TEST(ScriptFilters, WhatEachFilterDoesToAPixel) {
    struct Case {
        const char* name;
        std::shared_ptr<ColorMatrixFilter> filter;
        std::uint32_t in, out;
    };
    // Negative takes each colour from 255, so 32 becomes 223. Brightness 75 adds 191, which is 75
    // percent of 255 without the fraction: 10 becomes 201. Grayscale brightens as well, turning an
    // even grey of 100 into 150.
    const Case cases[] = {
        {"negative", ScriptFilters::createNegativeFilter(), rgb(32, 64, 96), rgb(223, 191, 159)},
        {"negative keeps alpha", ScriptFilters::createNegativeFilter(), 0x80204060u, 0x80DFBF9Fu},
        {"grayscale", ScriptFilters::createGrayscaleFilter(), rgb(100, 100, 100), rgb(150, 150, 150)},
        {"sepia", ScriptFilters::createSepiaFilter(), rgb(100, 100, 100), rgb(130, 120, 100)},
        {"saturation 100", ScriptFilters::createSaturationFilter(100), rgb(200, 50, 10), rgb(200, 50, 10)},
        {"hue 0", ScriptFilters::createHueFilter(0), rgb(200, 50, 10), rgb(200, 50, 10)},
        {"brightness 75", ScriptFilters::createBrightnessFilter(75), rgb(10, 20, 30), rgb(201, 211, 221)},
        {"brightness 0", ScriptFilters::createBrightnessFilter(0), rgb(10, 20, 30), rgb(10, 20, 30)},
        {"saturation 0", ScriptFilters::createSaturationFilter(0), rgb(90, 90, 90), rgb(90, 90, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.filter);
        EXPECT_EQ(c.filter->transform(c.in), c.out);
        // Four rows, one for each output channel, of four weights and an offset.
        EXPECT_EQ(c.filter->matrix()->length(), 20);
    }
}

TEST(ScriptFilters, TintDefaultsToFullAndEveryCallIsNew) {
    auto byNameNull = callByName("createTintFilter", {Dynamic(0xFF0000), Dynamic()}).as<ColorMatrixFilter>();
    auto full = ScriptFilters::createTintFilter(0xFF0000, 1.0);
    auto half = ScriptFilters::createTintFilter(0xFF0000, 0.5);
    ASSERT_TRUE(byNameNull);
    // A null strength passed by name has to mean the same as 1.0, and the items are compared
    // because the filters are separate objects.
    EXPECT_EQ(byNameNull->matrix()->items(), full->matrix()->items());
    EXPECT_NE(half->matrix()->items(), full->matrix()->items());
    EXPECT_EQ(ScriptFilters::createTintFilter(0xFF0000)->matrix()->items(), full->matrix()->items());

    auto a = ScriptFilters::createBrightnessFilter(75), b = ScriptFilters::createBrightnessFilter(75);
    EXPECT_NE(a, b);
    EXPECT_NE(a->matrix(), b->matrix());
    auto g1 = ScriptFilters::createGrayscaleFilter(), g2 = ScriptFilters::createGrayscaleFilter();
    // Changing one filter's first weight must leave the other at 0.5, so the factory may not hand
    // out a shared matrix.
    g1->matrix()->set(0, 9);
    EXPECT_EQ(g2->matrix()->get(0), 0.5);
}

TEST(ScriptFilters, FilterImageAppliesToEveryPixel) {
    auto img = std::make_shared<platform::BitmapData>(3, 2, true, rgb(32, 64, 96));
    behavior::api::ScriptImage::filterImage(img, ScriptFilters::createNegativeFilter());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(img->getPixel32(x, y), rgb(223, 191, 159));
    // A missing filter or picture makes the call do nothing. A second negative would have turned
    // the pixel back to (32, 64, 96).
    behavior::api::ScriptImage::filterImage(img, nullptr);
    behavior::api::ScriptImage::filterImage(nullptr, ScriptFilters::createNegativeFilter());
    EXPECT_EQ(img->getPixel32(0, 0), rgb(223, 191, 159));
}

}  // namespace
}  // namespace tindral::test
