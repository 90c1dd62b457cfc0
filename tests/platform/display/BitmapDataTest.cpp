#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/Error.h"

using namespace platform;

TEST(BitmapData, CreationFillAndPixelAccess) {
    BitmapData t(4, 3, true, 0x80FF0000);
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 3);
    EXPECT_EQ(t.getPixel32(3, 2), 0x80FF0000u);
    EXPECT_EQ(t.getPixel(3, 2), 0xFF0000u);
    // An opaque picture keeps alpha 0xFF whatever is written.
    BitmapData o(2, 2, false, 0x00123456);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF123456u);
    o.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(o.getPixel32(1, 1), 0xFFABCDEFu);
    // Outside the picture: writes ignored, reads 0.
    t.setPixel32(-1, 0, 0xFFFFFFFF);
    t.setPixel32(4, 0, 0xFFFFFFFF);
    EXPECT_EQ(t.getPixel32(-1, 0), 0u);
    EXPECT_EQ(t.getPixel32(0, 3), 0u);
    // setPixel keeps the alpha; low alphas come back with the precision they leave.
    t.setPixel(0, 0, 0x00FF00);
    EXPECT_EQ(t.getPixel32(0, 0), 0x8000FF00u);
    t.setPixel32(1, 0, 0x01FFFFFF);
    EXPECT_EQ(t.getPixel32(1, 0) >> 24, 1u);
    t.setPixel32(2, 0, 0);
    EXPECT_EQ(t.getPixel32(2, 0), 0u);
    // Bytes in and out, A R G B per pixel.
    auto bytes = t.getPixels({0, 0, 2, 1});
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[2], 0xFF);
    t.setPixels({2, 2, 2, 1}, {0xFF, 1, 2, 3, 0xFF, 4, 5, 6, 0xFF});  // trailing bytes of a short pixel ignored
    EXPECT_EQ(t.getPixel32(3, 2), 0xFF040506u);
}

TEST(BitmapData, EmptyAndOversizedPictures) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 10}, {-5, 3}}) {
        BitmapData b(w, h);
        EXPECT_EQ(b.width(), 0);
        EXPECT_EQ(b.height(), 0);
        b.setPixel32(0, 0, 0xFFFFFFFF);
        b.fillRect({0, 0, 10, 10}, 0xFF000000);
        b.scroll(1, 1);
        EXPECT_EQ(b.getPixel32(0, 0), 0u);
        EXPECT_TRUE(b.encodePNG().empty());
        auto c = b.clone();
        EXPECT_EQ(c->width(), 0);
        BitmapData dest(2, 2);
        dest.copyPixels(b, {0, 0, 2, 2}, {0, 0});
        EXPECT_EQ(dest.getPixel32(0, 0), 0xFFFFFFFFu);
    }
    EXPECT_THROW(BitmapData(BitmapData::MAX_SIZE + 1, 1), rt::TextError);
    EXPECT_THROW(BitmapData(16384, 16384), rt::TextError);
    BitmapData d(3, 3);
    d.dispose();
    EXPECT_EQ(d.width(), 0);
    EXPECT_EQ(d.getPixel32(1, 1), 0u);
}

TEST(BitmapData, FillRectClipsAndIgnoresNegativeRectangles) {
    BitmapData b(4, 4, true, 0);
    b.fillRect({-2, -2, 4, 4}, 0xFF00FF00);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
    b.fillRect({3, 3, -2, -2}, 0xFFFF0000);
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
    b.fillRect({0, 0, 1e300, 1e300}, 0xFF0000FF);
    EXPECT_EQ(b.getPixel32(3, 3), 0xFF0000FFu);
    // Numbers that are not numbers change nothing.
    b.fillRect({NAN, 0, 2, 2}, 0xFFFFFFFF);
    b.fillRect({0, 0, NAN, 2}, 0xFFFFFFFF);
    b.copyPixels(b, {NAN, 0, 2, 2}, {0, 0});
    b.copyPixels(b, {0, 0, 2, 2}, {INFINITY, 0});
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF0000FFu);
}

TEST(BitmapData, CopyPixelsReplacesMergesAndMasks) {
    BitmapData src(2, 2, true, 0x80FF0000);
    BitmapData replaced(3, 3, true, 0xFF0000FF);
    replaced.copyPixels(src, {0, 0, 2, 2}, {1, 1});
    EXPECT_EQ(replaced.getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(replaced.getPixel32(0, 0), 0xFF0000FFu);
    BitmapData merged(3, 3, true, 0xFF0000FF);
    merged.copyPixels(src, {0, 0, 2, 2}, {1, 1}, nullptr, nullptr, true);
    uint32_t m = merged.getPixel32(1, 1);
    EXPECT_EQ(m >> 24, 0xFFu);
    EXPECT_NEAR(int((m >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(m & 0xFF), 127, 1);
    // The alpha bitmap's alpha (here half) multiplies the source's.
    BitmapData opaque(2, 2, true, 0xFF00FF00);
    BitmapData mask(4, 4, true, 0x80000000);
    Point maskAt(2, 2);
    BitmapData masked(2, 2, true, 0);
    masked.copyPixels(opaque, {0, 0, 2, 2}, {0, 0}, &mask, &maskAt, true);
    EXPECT_EQ(masked.getPixel32(0, 0), 0x8000FF00u);
    // A source rectangle partly outside, a destination partly outside.
    BitmapData edge(2, 2, true, 0);
    edge.copyPixels(opaque, {-1, -1, 2, 2}, {-1, 1});
    EXPECT_EQ(edge.getPixel32(0, 1), 0u);
    EXPECT_EQ(edge.getPixel32(1, 1), 0u);
    edge.copyPixels(opaque, {-1, 0, 3, 1}, {0, 1});
    EXPECT_EQ(edge.getPixel32(1, 1), 0xFF00FF00u);
    // Copying a picture onto itself, overlapping, as from a snapshot.
    BitmapData strip(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) strip.setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    strip.copyPixels(strip, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(strip.getPixel32(1, 0) & 0xFF, 1u);
    EXPECT_EQ(strip.getPixel32(3, 0) & 0xFF, 3u);
    BitmapData column(1, 4, true, 0);
    for (int y = 0; y < 4; ++y) column.setPixel32(0, y, 0xFF000000u | uint32_t(y + 1));
    column.copyPixels(column, {0, 0, 1, 3}, {0, 1});
    EXPECT_EQ(column.getPixel32(0, 3) & 0xFF, 3u);
}

TEST(BitmapData, ChannelsTransformsAndFilters) {
    BitmapData b(2, 1, true, 0xFF204060);
    BitmapData alphaSource(2, 1, true, 0x00000000);
    alphaSource.setPixel32(1, 0, 0x7F000000);
    b.copyChannel(alphaSource, {0, 0, 2, 1}, {0, 0}, BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixel32(1, 0) >> 24, 0x7Fu);
    BitmapData c(1, 1, true, 0xFF204060);
    c.colorTransform(c.rect(), ColorTransform(2, 1, 0, 0.5, 10, 0, 5, 0));
    // r 0x20 * 2 + 10, b 0 + 5, a 0xFF * 0.5; blue at this alpha keeps about one bit less.
    EXPECT_EQ(c.getPixel32(0, 0) & 0xFFFFFF00u, 0x7F4A4000u);
    EXPECT_NEAR(int(c.getPixel32(0, 0) & 0xFF), 5, 1);

    struct Case {
        const char* name;
        std::vector<double> matrix;
        uint32_t in, out;
    };
    const Case cases[] = {
        {"negative", {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0}, 0xFF204060, 0xFFDFBF9F},
        {"grayscale",
         {0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0, 0, 0, 1, 0},
         0xFF646464,
         0xFF969696},
        {"short array", {1, 0, 0, 0, 0}, 0xFF102030, 0x00000000},
    };
    for (const Case& k : cases) {
        BitmapData p(1, 1, true, k.in);
        auto values = std::make_shared<ColorMatrixFilter::Values>(k.matrix);
        ColorMatrixFilter f(values);
        p.applyFilter(p, p.rect(), {0, 0}, f);
        EXPECT_EQ(p.getPixel32(0, 0), k.out) << k.name;
    }
    // The filter keeps the array it was given.
    auto values = ColorMatrixFilter::Values::of({1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
    ColorMatrixFilter f(values);
    values->set(4, 100);
    EXPECT_EQ(f.transform(0xFF000000), 0xFF640000u);
    EXPECT_EQ(ColorMatrixFilter().transform(0x80112233), 0x80112233u);
}

TEST(BitmapData, ScrollKeepsTheUncoveredPixels) {
    BitmapData b(3, 1, true, 0);
    for (int x = 0; x < 3; ++x) b.setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    b.scroll(-1, 0);
    EXPECT_EQ(b.getPixel32(0, 0) & 0xFF, 2u);
    EXPECT_EQ(b.getPixel32(1, 0) & 0xFF, 3u);
    EXPECT_EQ(b.getPixel32(2, 0) & 0xFF, 3u);
    b.scroll(10, 0);  // everything out of range: nothing moves
    EXPECT_EQ(b.getPixel32(0, 0) & 0xFF, 2u);
}

// A region shares its source's pixels until one of the two changes: each then keeps what it showed, drawn or
// read, and a changed region keeps the size and content it had.
TEST(BitmapData, RegionsSharePixelsUntilEitherChanges) {
    auto sheet = std::make_shared<BitmapData>(4, 2, true, 0);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) sheet->setPixel32(x, y, 0xFF000000u | uint32_t(x * 16 + y));
    EXPECT_FALSE(BitmapData::region(*sheet, 3, 0, 2, 2)) << "past the edge";
    EXPECT_FALSE(BitmapData::region(*sheet, -1, 0, 2, 2));
    auto right = BitmapData::region(*sheet, 2, 0, 2, 2);
    auto left = BitmapData::region(*sheet, 0, 0, 2, 2);
    ASSERT_TRUE(right && left);
    EXPECT_EQ(right->width(), 2);
    EXPECT_EQ(right->getPixel32(1, 1), 0xFF000031u);
    const Rectangle cell(2, 0, 2, 2);
    EXPECT_EQ(right->encodePNG(), sheet->encodePNG(&cell));

    // The region that changes takes pixels of its own.
    right->setPixel32(0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(right->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(right->getPixel32(1, 1), 0xFF000031u);
    EXPECT_EQ(sheet->getPixel32(2, 0), 0xFF000020u);
    // So does the source, and the regions keep showing what it showed.
    sheet->fillRect(sheet->rect(), 0xFF00FF00u);
    EXPECT_EQ(left->getPixel32(1, 0), 0xFF000010u);
    BitmapData target(2, 2, true, 0);
    target.draw(*left);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF000011u);
    // Disposing of the source leaves them whole; drawing onto one leaves the other alone.
    sheet->dispose();
    sheet = nullptr;
    left->draw(target, nullptr, nullptr, BlendMode::ADD);
    EXPECT_EQ(left->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(left->getPixel32(1, 1), 0xFF000022u);
    EXPECT_EQ(right->getPixel32(1, 1), 0xFF000031u);
}

TEST(BitmapData, DrawDisplayObjectsAndPictures) {
    auto shape = std::make_shared<Shape>();
    shape->setX(100);  // the object's own transform is not used by draw
    shape->graphics()->beginFill(0xFF0000);
    shape->graphics()->drawRect(0, 0, 2, 2);
    shape->graphics()->endFill();
    BitmapData target(4, 4, true, 0);
    Matrix at(1, 0, 0, 1, 1, 1);
    ColorTransform toBlue(0, 0, 1, 1, 0, 0, 255, 0);
    target.draw(*shape, &at, &toBlue);
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(3, 3), 0u);
    // A picture with a blend mode and a clip rectangle.
    BitmapData grey(2, 2, true, 0xFF808080);
    BitmapData dest(2, 2, true, 0xFF404040);
    Rectangle clip(0, 0, 1, 2);
    dest.draw(grey, nullptr, nullptr, BlendMode::ADD, &clip);
    EXPECT_EQ(dest.getPixel32(0, 0), 0xFFC0C0C0u);
    EXPECT_EQ(dest.getPixel32(1, 0), 0xFF404040u);
    // Drawing a picture onto itself.
    dest.draw(dest, nullptr, nullptr, BlendMode::ADD);
    EXPECT_EQ(dest.getPixel32(1, 0), 0xFF808080u);
}

TEST(BitmapData, PngRoundTrip) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(0, 0, 0xFFFF0000);
    b.setPixel32(1, 0, 0x8000FF00);
    b.setPixel32(2, 1, 0xFF0000FF);
    auto png = b.encodePNG();
    ASSERT_FALSE(png.empty());
    std::string error;
    auto back = BitmapData::decodePNG(png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->getPixel32(x, y), b.getPixel32(x, y)) << x << "," << y;
    Rectangle part(1, 0, 2, 1);
    auto cut = BitmapData::decodePNG(b.encodePNG(&part));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 2);
    EXPECT_EQ(cut->getPixel32(0, 0), 0x8000FF00u);
}

TEST(BitmapData, BadPngBytesGiveAClearErrorNeverACrash) {
    BitmapData b(8, 8, true, 0xFF336699);
    const std::vector<uint8_t> good = b.encodePNG();
    ASSERT_GT(good.size(), 40u);
    std::string error;
    EXPECT_FALSE(BitmapData::decodePNG(nullptr, 0, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(BitmapData::decodePNG(std::vector<uint8_t>{'G', 'I', 'F', '8'}, &error));
    EXPECT_FALSE(BitmapData::fromFile("/nonexistent/picture.png", &error));
    EXPECT_FALSE(BitmapData::fromFile(testing::TempDir(), &error));  // a folder
    EXPECT_EQ(error, "Cannot open image file");
    // Every truncation of a valid file.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(BitmapData::decodePNG(cut)) << "length " << n;
    }
    // A damaged byte in the image data (its checksum no longer matches).
    std::vector<uint8_t> damaged = good;
    damaged[good.size() - 20] ^= 0x5A;
    EXPECT_FALSE(BitmapData::decodePNG(damaged, &error));
    // Header sizes: zero, above the limit, and one whose pixel count is too large.
    auto withSize = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> v = good;
        for (int i = 0; i < 4; ++i) {
            v[16 + i] = uint8_t(w >> (24 - 8 * i));
            v[20 + i] = uint8_t(h >> (24 - 8 * i));
        }
        return v;
    };
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{0, 8}, {8, 0}, {100000, 8}, {16384, 16384}, {0xFFFFFFFF, 1}}) {
        error.clear();
        EXPECT_FALSE(BitmapData::decodePNG(withSize(w, h), &error)) << w << "x" << h;
        EXPECT_EQ(error, "PNG image size out of range");
    }
    // A size that is allowed but disagrees with the data.
    EXPECT_FALSE(BitmapData::decodePNG(withSize(9, 8)));
}
