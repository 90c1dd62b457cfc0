// Small scenes drawn headless and compared with the pictures in tests/golden.
#include <gtest/gtest.h>

#include "Golden.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/filters/ColorMatrixFilter.h"

using namespace platform;

namespace {

std::shared_ptr<Bitmap> bitmapAt(const std::shared_ptr<BitmapData>& data, double x, double y, double scale = 1) {
    auto b = std::make_shared<Bitmap>(data);
    b->setX(x);
    b->setY(y);
    b->setScaleX(scale);
    b->setScaleY(scale);
    return b;
}

// Two-colour stripes behind the blended objects, so that each mode shows against light and dark.
std::shared_ptr<Shape> stripes(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    auto g = s->graphics();
    g->beginFill(0x3060A0);
    g->drawRect(x, y, w / 2, h);
    g->beginFill(0xE0B060);
    g->drawRect(x + w / 2, y, w / 2, h);
    g->endFill();
    return s;
}

}  // namespace

TEST(Golden, BitmapScaledFourTimesNearest) {
    auto stage = golden::stage(72, 72);
    stage->addChild(bitmapAt(golden::sprite16(), 4, 4, 4));
    Frame frame;
    golden::render(*stage, frame);
    // Exact: nearest sampling of whole pixels.
    EXPECT_TRUE(golden::matches("bitmap_scaled_4x", frame, 0));
}

TEST(Golden, BitmapRotatedAboutItsCentre) {
    auto stage = golden::stage(96, 96);
    auto holder = std::make_shared<Sprite>();
    holder->setX(48);
    holder->setY(48);
    holder->setRotation(30);
    auto b = bitmapAt(golden::sprite16(), -32, -32, 4);
    holder->addChild(b);
    stage->addChild(holder);
    Frame frame;
    golden::render(*stage, frame);
    // Edges are antialiased; allow small differences between rasteriser builds.
    EXPECT_TRUE(golden::matches("bitmap_rotated", frame, 2));
}

TEST(Golden, AlphaOfObjectsAndContainers) {
    auto stage = golden::stage(136, 72);
    auto data = golden::sprite16();
    auto half = bitmapAt(data, 4, 4, 4);
    half->setAlpha(0.5);
    stage->addChild(half);
    // A container at alpha 0.5 with two overlapping children at full alpha: each child is drawn at half alpha.
    auto box = std::make_shared<Sprite>();
    box->setX(72);
    box->setY(4);
    box->setAlpha(0.5);
    box->addChild(bitmapAt(data, 0, 0, 3));
    box->addChild(bitmapAt(data, 16, 16, 3));
    stage->addChild(box);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("alpha", frame, 1));
}

TEST(Golden, EveryBlendMode) {
    const BlendMode modes[] = {BlendMode::NORMAL,     BlendMode::ADD,      BlendMode::ALPHA,     BlendMode::DARKEN,
                               BlendMode::DIFFERENCE, BlendMode::ERASE,    BlendMode::HARDLIGHT, BlendMode::INVERT,
                               BlendMode::LIGHTEN,    BlendMode::MULTIPLY, BlendMode::OVERLAY,   BlendMode::SCREEN,
                               BlendMode::SUBTRACT};
    auto stage = golden::stage(4 * 40, 4 * 40);
    auto data = golden::sprite16();
    int i = 0;
    for (BlendMode mode : modes) {
        double cx = (i % 4) * 40, cy = (i / 4) * 40;
        // Each cell is its own group: "alpha" and "erase" then cut into the cell's stripes only.
        auto cell = std::make_shared<Sprite>();
        cell->setX(cx);
        cell->setY(cy);
        cell->setBlendMode(BlendMode::LAYER);
        cell->addChild(stripes(2, 2, 36, 36));
        auto b = bitmapAt(data, 4, 4, 2);
        b->setBlendMode(mode);
        cell->addChild(b);
        // A vector shape with the same mode, to take the isolated path as well.
        auto s = std::make_shared<Shape>();
        s->graphics()->beginFill(0xC040C0, 0.75);
        s->graphics()->drawCircle(30, 30, 7);
        s->graphics()->endFill();
        s->setBlendMode(mode);
        cell->addChild(s);
        stage->addChild(cell);
        ++i;
    }
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("blend_modes", frame, 1));
}

TEST(Golden, ColorTransform) {
    auto stage = golden::stage(136, 72);
    auto data = golden::sprite16();
    auto tinted = bitmapAt(data, 4, 4, 4);
    tinted->transform().setColorTransform(ColorTransform(0.5, 1, 0.25, 1, 100, 0, 0, 0));
    stage->addChild(tinted);
    auto solid = bitmapAt(data, 72, 4, 4);
    ColorTransform white;
    white.setColor(0xFFFFFF);
    white.alphaMultiplier = 0.75;
    solid->transform().setColorTransform(white);
    stage->addChild(solid);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("color_transform", frame, 1));
}

TEST(Golden, ColorMatrixFilter) {
    auto stage = golden::stage(136, 72);
    auto data = golden::sprite16();
    // Greyscale with a brightness lift, and the negative.
    auto grey = bitmapAt(data, 4, 4, 4);
    grey->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::Values::of(
        {0.5, 0.5, 0.5, 0, 20, 0.5, 0.5, 0.5, 0, 20, 0.5, 0.5, 0.5, 0, 20, 0, 0, 0, 1, 0}))});
    stage->addChild(grey);
    auto negative = bitmapAt(data, 72, 4, 4);
    negative->setFilters({std::make_shared<ColorMatrixFilter>(
        ColorMatrixFilter::Values::of({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0}))});
    stage->addChild(negative);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("color_matrix_filter", frame, 1));
}

TEST(Golden, Tilemap) {
    // A 32 x 16 sheet of two tiles: the fixture's left and right halves.
    auto sheet = std::make_shared<BitmapData>(32, 16, true, 0);
    auto data = golden::sprite16();
    sheet->copyPixels(*data, {0, 0, 16, 16}, {0, 0});
    auto flipped = std::make_shared<BitmapData>(16, 16, true, 0);
    Matrix flip(-1, 0, 0, 1, 16, 0);
    flipped->draw(*data, &flip);
    sheet->copyPixels(*flipped, {0, 0, 16, 16}, {16, 0});
    auto set = std::make_shared<Tileset>(sheet);
    int a = set->addRect({0, 0, 16, 16});
    int b = set->addRect({16, 0, 16, 16});
    auto stage = golden::stage(112, 80);
    auto map = std::make_shared<Tilemap>(100, 68, set, false);
    map->setX(6);
    map->setY(6);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            map->addTile(std::make_shared<Tile>((row + col) % 2 ? b : a, col * 16, row * 16));
    // Scaled, turned about its centre, half transparent, and one tile cut by the map's edge.
    auto big = std::make_shared<Tile>(a, 60, 40, 2, 2, 45, 8, 8);
    big->alpha = 0.5;
    map->addTile(big);
    map->addTile(std::make_shared<Tile>(b, 92, 60));
    stage->addChild(map);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("tilemap", frame, 2));
}

TEST(Golden, GraphicsFillsAndStrokesEvenOdd) {
    auto stage = golden::stage(160, 100);
    auto s = std::make_shared<Shape>();
    auto g = s->graphics();
    // A self-crossing star: its centre is outside the fill under the even-odd rule. The fill closes the figure
    // itself; the missing last edge is not stroked.
    g->lineStyle(2, 0x102040);
    g->beginFill(0xF0C030);
    g->moveTo(40, 6);
    g->lineTo(62, 72);
    g->lineTo(6, 30);
    g->lineTo(74, 30);
    g->lineTo(18, 72);
    g->endFill();
    // Two rectangles in one fill: the inner one is a hole.
    g->lineStyle();
    g->beginFill(0x30A050, 0.8);
    g->drawRect(86, 6, 64, 40);
    g->drawRect(98, 14, 40, 24);
    g->endFill();
    // Outlines only: a rounded rectangle, a circle, a quadratic curve and a hairline.
    g->lineStyle(3, 0xC02040, 0.9);
    g->drawRoundRect(86, 54, 30, 36, 12);
    g->drawCircle(136, 72, 14);
    g->lineStyle(1, 0xFFFFFF);
    g->moveTo(6, 94);
    g->curveTo(40, 60, 74, 94);
    g->lineStyle(0, 0x000000);
    g->moveTo(6, 80);
    g->lineTo(80, 98);
    stage->addChild(s);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("graphics_even_odd", frame, 2));
}

TEST(Golden, RepeatingBitmapFill) {
    auto stage = golden::stage(120, 80);
    auto s = std::make_shared<Shape>();
    // Scaled 2x and shifted by half a tile: the fill repeats across the whole rectangle.
    Matrix m(2, 0, 0, 2, 8, 8);
    s->graphics()->beginBitmapFill(golden::sprite16(), &m, true, false);
    s->graphics()->drawRect(4, 4, 112, 72);
    s->graphics()->endFill();
    stage->addChild(s);
    Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("bitmap_fill_repeat", frame, 0));
}
