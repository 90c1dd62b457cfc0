/*
 * Pins down the colour arithmetic: packed integer colours, ARGB and RGB records holding channels
 * as fractions, and the 4 by 5 ColorMatrix with its filters. Packed helpers work on plain
 * integers, while the records convert to bytes on request. Matrix adjustments build up in one
 * object, each new one acting on the colour before those already there, so the order of calls
 * changes the expected offsets. The last column holds offsets on the 0 to 255 scale. Some tests go
 * through the runtime class tables to check lookup by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/ClassRegistry.h"
#include "tindral/utils/ARGB.h"
#include "tindral/utils/ColorMatrix.h"
#include "tindral/utils/RGB.h"

using tindral::utils::ARGB;
using tindral::utils::ColorDeficiencyTypes;
using tindral::utils::ColorMatrix;
using tindral::utils::RGB;

namespace {

// Both sides are plain integers, worked out while the table is being built, so the loop below only
// compares them.
struct PackedCase {
    const char* what;
    rt::Int got;
    rt::Int expected;
};

// Colours with a high alpha are negative as rt::Int, hence the casts from unsigned literals.
// getA(WHITE) must shift in zeros: a signed shift would give -1 instead of 255. RGB and ARGB
// setters differ on oversized input: for 0x1FF as blue, RGB keeps 0xFF, while ARGB lets the extra
// bit through and turns green 0x34 into 0x35.
TEST(ColorRecords, PackedChannelArithmetic) {
    const PackedCase cases[] = {
        {"ARGB.getA(WHITE) shifts without sign", ARGB::getA(ARGB::WHITE), 255},
        {"setARGBf(1, 1, 0, 0) is RED", ARGB::setARGBf(1, 1, 0, 0), ARGB::RED},
        {"setRGBf clamps, then rounds 127.5 up", RGB::setRGBf(2, -1, 0.5), 0xFF0080},
        {"setRGBf of NaN is 0", RGB::setRGBf(std::nan(""), 0, 0), 0},
        {"RGB.setB masks", RGB::setB(0x123456, 0x1FF), 0x1234FF},
        {"ARGB.setB spills into green", ARGB::setB(0x123456, 0x1FF), 0x1235FF},
        {"RGB.setG masks", RGB::setG(0x123456, 0x1FF), 0x12FF56},
        {"ARGB.setG spills into red", ARGB::setG(0x123456, 0x1FF), 0x13FF56},
        {"setR masks in both", ARGB::setR(0x123456, 0x1AB), 0xAB3456},
        {"setA on a negative colour", ARGB::setA(ARGB::RED, 0x80), static_cast<rt::Int>(0x80FF0000u)},
        {"setAf clamps", ARGB::setAf(0, 7), static_cast<rt::Int>(0xFF000000u)},
        {"setARGBi masks all but alpha", ARGB::setARGBi(1, 0x1FF, 0x100, 0x101), 0x01FF0001},
        {"setRGB keeps alpha, does not mask", ARGB::setRGB(ARGB::BLACK, 1, 2, 3), static_cast<rt::Int>(0xFF010203u)},
        {"getRGB", ARGB::getRGB(ARGB::CYAN), 0x00FFFF},
        {"getR of a negative colour", RGB::getR(ARGB::MAGENTA), 255},
        {"setBf rounds", RGB::setBf(0, 0.5), 128},
        {"setGf", ARGB::setGf(0, 1), 0xFF00},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ColorRecords, RecordsConvertBytesAndFractions) {
    ARGB rec(0, 0.5, 0, 0);
    EXPECT_EQ(rec.getR8(), 128);
    rec.r = 1.5;
    EXPECT_EQ(rec.getR8(), 383);
    EXPECT_EQ(rec.get24(), 383 << 16) << "the excess spills above red";
    rec.r = -0.1;
    EXPECT_EQ(rec.getR8(), -26);

    auto white = ARGB::toARGB(ARGB::WHITE);
    EXPECT_DOUBLE_EQ(white->a, 1);
    EXPECT_DOUBLE_EQ(white->b, 1);
    EXPECT_EQ(white->get32(), ARGB::WHITE);

    RGB rgb;
    rgb.set24(0x1FF, 0, 0);
    EXPECT_DOUBLE_EQ(rgb.r, 1) << "only the low 8 bits count";

    auto from = std::make_shared<ARGB>(0, 0, 0.2, 1);
    auto to = std::make_shared<ARGB>(1, 1, 0.4, 0);
    auto out = std::make_shared<ARGB>();
    // ARGB takes the ratio before the output; RGB's lerp below takes the output before the ratio.
    from->lerp(to, 0.5, out);
    EXPECT_DOUBLE_EQ(out->a, 0.5);
    EXPECT_DOUBLE_EQ(out->g, 0.30000000000000004);
    // Ratio 0 yields the source colour, so the target itself is overwritten and its blue goes from
    // 0 to 1.
    from->lerp(to, 0, to);
    EXPECT_DOUBLE_EQ(to->b, 1) << "output may be the target";

    auto a = std::make_shared<RGB>(0, 0, 0), b = std::make_shared<RGB>(1, 0.5, 0);
    // Here the output is the source. Green becomes 0.25, which is 63.75 as a byte and reads as 64
    // from the copy.
    a->lerp(b, a, 0.5);
    EXPECT_DOUBLE_EQ(a->r, 0.5);
    EXPECT_EQ(a->copy(std::make_shared<RGB>())->getG8(), 64);
}

// The named colours by name, in the table's order: readable, never written.
TEST(ColorRecords, NamedColoursReadByNameAndStayPut) {
    struct Named {
        const char* name;
        uint32_t argb, rgb;
    };
    const Named named[] = {
        {"BLACK", 0xFF000000u, 0x000000},   {"WHITE", 0xFFFFFFFFu, 0xFFFFFF},  {"RED", 0xFFFF0000u, 0xFF0000},
        {"GREEN", 0xFF00FF00u, 0x00FF00},   {"BLUE", 0xFF0000FFu, 0x0000FF},   {"CYAN", 0xFF00FFFFu, 0x00FFFF},
        {"MAGENTA", 0xFFFF00FFu, 0xFF00FF}, {"YELLOW", 0xFFFFFF00u, 0xFFFF00},
    };
    const rt::Class& argb = ARGB::staticClass();
    const rt::Class& rgb = RGB::staticClass();
    for (const rt::Class* cls : {&argb, &rgb}) {
        std::vector<std::string> statics = cls->listStatics();
        // Only the leading names are compared. If the list were shorter, resize would pad it with
        // empty strings, so the comparison fails instead of reading past the end.
        statics.resize(std::size(named));
        for (std::size_t i = 0; i < std::size(named); ++i) EXPECT_EQ(statics[i], named[i].name) << cls->name();
    }
    for (const Named& n : named) {
        EXPECT_EQ(argb.getStatic(n.name), rt::Dynamic(static_cast<rt::Int>(n.argb))) << n.name;
        EXPECT_EQ(rgb.getStatic(n.name), rt::Dynamic(static_cast<rt::Int>(n.rgb))) << n.name;
        // The write must report failure, and the read after it confirms that the value really
        // stayed.
        EXPECT_FALSE(argb.setStatic(n.name, rt::Dynamic(7))) << n.name;
        EXPECT_FALSE(rgb.setStatic(n.name, rt::Dynamic(7))) << n.name;
        EXPECT_EQ(argb.getStatic(n.name), rt::Dynamic(static_cast<rt::Int>(n.argb))) << n.name;
    }
}

// The 20 entries in row order.
std::vector<double> entries(const ColorMatrix& m) {
    // Entry (row, col), both counted from 0, sits at 5 * row + col, so m15 is index 4 and m44 is
    // index 18.
    return {m.m11, m.m12, m.m13, m.m14, m.m15, m.m21, m.m22, m.m23, m.m24, m.m25,
            m.m31, m.m32, m.m33, m.m34, m.m35, m.m41, m.m42, m.m43, m.m44, m.m45};
}

// The expected row must have five values, since all five are indexed. The tolerance absorbs
// rounding in sums of fractional weights.
void expectRow(const std::vector<double>& e, int row, std::vector<double> expected, const char* what) {
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(e[5 * row + j], expected[j], 1e-12) << what << " row " << row << " col " << j;
}

TEST(ColorMatrixTest, ComposedAdjustments) {
    const std::vector<double> identityRow[4] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}};
    struct Case {
        const char* what;
        std::function<void(ColorMatrix&)> build;
        std::vector<std::vector<double>> rows;  // rows not listed are the identity
    };
    const double LR = 0.212671, LG = 0.71516, LB = 0.072169;
    // Brightness 0.2 adds 0.2 * 255 = 51. After brightness 0.1, invert acts first: 255 - x, plus
    // 25.5, gives 280.5; the other order would give 229.5. Contrast 0.5 scales by 1.5 and
    // subtracts 0.5 * 128 = 64. Threshold 100 scales luminance by 256 and subtracts 25600, so the
    // result changes sign at luminance 100. Channel mask 7 selects red, green and blue, each
    // weighted a third.
    const Case cases[] = {
        {"brightness 0.2",
         [](ColorMatrix& m) { m.adjustBrightness(0.2); },
         {{1, 0, 0, 0, 51}, {0, 1, 0, 0, 51}, {0, 0, 1, 0, 51}}},
        {"brightness then identity operations",
         [](ColorMatrix& m) { m.adjustBrightness(0.2)->adjustSaturation(1)->adjustContrast(0); },
         {{1, 0, 0, 0, 51}, {0, 1, 0, 0, 51}, {0, 0, 1, 0, 51}}},
        {"brightness 0.1 then invert (inversion acts first)",
         [](ColorMatrix& m) { m.adjustBrightness(0.1)->invert(); },
         {{-1, 0, 0, 0, 280.5}, {0, -1, 0, 0, 280.5}, {0, 0, -1, 0, 280.5}}},
        {"contrast 0.5",
         [](ColorMatrix& m) { m.adjustContrast(0.5); },
         {{1.5, 0, 0, 0, -64}, {0, 1.5, 0, 0, -64}, {0, 0, 1.5, 0, -64}}},
        {"colorize red",
         [](ColorMatrix& m) { m.colorize(0xFF0000, 1); },
         {{LR, LG, LB, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {"achromatopsia",
         [](ColorMatrix& m) { m.applyColorDeficiency(ColorDeficiencyTypes::Achromatopsia); },
         {{0.299, 0.587, 0.114, 0, 0}, {0.299, 0.587, 0.114, 0, 0}, {0.299, 0.587, 0.114, 0, 0}}},
        {"an unknown deficiency changes nothing",
         [](ColorMatrix& m) { m.applyColorDeficiency(static_cast<ColorDeficiencyTypes>(8)); },
         {}},
        {"default channels and multiplicators", [](ColorMatrix& m) { m.setChannels()->setMultiplicators(); }, {}},
        {"channel masks (7, 7, 7, 8) average RGB",
         [](ColorMatrix& m) { m.setChannels(7, 7, 7, 8); },
         {{1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0}, {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0}, {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0}}},
        {"clear red only", [](ColorMatrix& m) { m.clearChannels(true); }, {{0, 0, 0, 0, 0}}},
        {"threshold 100",
         [](ColorMatrix& m) { m.threshold(100); },
         {{256 * LR, 256 * LG, 256 * LB, 0, -25600},
          {256 * LR, 256 * LG, 256 * LB, 0, -25600},
          {256 * LR, 256 * LG, 256 * LB, 0, -25600}}},
        {"hue by 0 is the identity", [](ColorMatrix& m) { m.adjustHue(0); }, {}},
        {"hue rotation by 0 is the identity", [](ColorMatrix& m) { m.rotateHue(0); }, {}},
    };
    for (const auto& c : cases) {
        auto m = std::make_shared<ColorMatrix>();
        c.build(*m);
        const auto e = entries(*m);
        for (int row = 0; row < 4; ++row) {
            // Falling back to the identity also catches writes to rows a case should leave alone.
            // A row that becomes all zeros must therefore be listed, as colorize does for green
            // and blue.
            expectRow(e, row, row < int(c.rows.size()) ? c.rows[row] : identityRow[row], c.what);
        }
    }
}

TEST(ColorMatrixTest, AlphaOperationsComposeIntoTheAlphaRow) {
    auto m = std::make_shared<ColorMatrix>();
    // The later setAlpha acts first, giving 255 - 0.5 * a. Inverting first would halve the offset
    // to 127.5.
    m->invertAlpha()->setAlpha(0.5);
    EXPECT_EQ(entries(*m)[18], -0.5);
    EXPECT_EQ(m->m45, 255);
    auto l = std::make_shared<ColorMatrix>();
    l->luminance2Alpha();
    // The red row turns into the constant 255, while the alpha row takes the luminance weights.
    expectRow(entries(*l), 0, {0, 0, 0, 0, 255}, "luminance2Alpha");
    expectRow(entries(*l), 3, {0.212671, 0.71516, 0.072169, 0, 0}, "luminance2Alpha");
}

TEST(ColorMatrixTest, QueriesAndFilters) {
    auto m = std::make_shared<ColorMatrix>();
    auto filter = m->getFilter();
    const std::vector<double> identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(filter->matrix()->items(), identity);
    EXPECT_EQ(m->matrix->items(), identity);

    // A filter already handed out keeps its values when the matrix changes and is asked again.
    m->adjustBrightness(1);
    // Asking again must build separate values: brightness 1 puts 255 at index 4 of the new filter,
    // while the first one still passes a pixel through unchanged.
    auto second = m->getFilter();
    EXPECT_EQ(filter->matrix()->items(), identity);
    EXPECT_EQ(second->matrix()->get(4), 255);
    EXPECT_EQ(m->matrix->get(4), 255);
    EXPECT_EQ(filter->transform(0xFF102030), 0xFF102030u);

    // The channels here are on the byte scale, in the order a, r, g, b. Even the identity rounds
    // and clamps: 300 becomes 255, 10.4 becomes 10, 10.5 becomes 11 and -3 becomes 0. Passing the
    // input as the output is allowed.
    auto input = std::make_shared<ARGB>(300, 10.4, 10.5, -3);
    auto out = std::make_shared<ColorMatrix>()->applyMatrix(input, input);
    EXPECT_EQ(out->r, 10);
    EXPECT_EQ(out->g, 11);
    EXPECT_EQ(out->b, 0);
    EXPECT_EQ(out->a, 255);

    auto brighter = std::make_shared<ColorMatrix>();
    brighter->adjustBrightness(0.1);
    // A short vector is filled up to four channels with zeros before the offset of 25.5 applies,
    // so the missing blue becomes 25.5 and alpha 0. The same object is changed and returned.
    auto v = std::make_shared<ColorMatrix::Values>(std::vector<double>{10, 20});
    EXPECT_EQ(brighter->transformVector(v), v);
    EXPECT_EQ(v->items(), (std::vector<double>{35.5, 45.5, 25.5, 0}));
}

TEST(ColorMatrixTest, MatrixProductsAndBlends) {
    auto a = std::make_shared<ColorMatrix>(), b = std::make_shared<ColorMatrix>(), r = std::make_shared<ColorMatrix>();
    a->adjustBrightness(0.1);
    b->invert();
    // The second matrix acts first: inverting gives 255 - x, then brightness adds 25.5, hence
    // 280.5.
    ColorMatrix::mulMatrixMatrix(a, b, r);
    EXPECT_DOUBLE_EQ(r->m15, 280.5);
    EXPECT_DOUBLE_EQ(r->m11, -1);
    // The output still holds the product and must be fully overwritten: m11 is 0.5 * 1 + 0.5 * -1
    // = 0.
    ColorMatrix::blendMatrixMatrix(a, b, r, 0.5);
    EXPECT_DOUBLE_EQ(r->m11, 0);
    EXPECT_DOUBLE_EQ(r->m15, 0.5 * 25.5 + 0.5 * 255);
}

// The registry must return the very same class object. Names are matched by case, so the
// lower-case spelling gives null rather than a default kind.
TEST(ColorMatrixTest, DeficiencyKindsByName) {
    const rt::Class* cls = &tindral::utils::ColorDeficiencyTypesClass::staticClass();
    EXPECT_EQ(rt::ClassRegistry::find("com.tindral.utils.ColorDeficiencyTypes"), cls);
    EXPECT_EQ(cls->getStatic("Tritanomaly").toInt(), 5);
    const rt::Dynamic arg[] = {rt::Dynamic(std::string("Achromatomaly"))};
    EXPECT_EQ(cls->callStatic("createByName", arg).toInt(), 7);
    const rt::Dynamic bad[] = {rt::Dynamic(std::string("achromatomaly"))};
    EXPECT_TRUE(cls->callStatic("createByName", bad).isNull());
}

}  // namespace
