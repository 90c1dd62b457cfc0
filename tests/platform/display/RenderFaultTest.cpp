// Drawings that once broke the renderer for every later frame, crashed it, or drew outside their clip.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/FramePixel.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<BitmapData> solid(uint32_t argb) {
    return std::make_shared<BitmapData>(4, 4, true, argb);
}

struct BadFill {
    const char* what;
    std::function<void(Graphics&)> fill;
};

}  // namespace

// A fill whose matrix cannot be inverted draws nothing, and neither its own frame nor later ones lose anything
// else: the shared picture's pattern and the frame's context stay usable.
TEST(RenderFaults, AFillWithABadMatrixDrawsNothingAndLaterDrawingsStillShow) {
    auto picture = solid(0xFF0000FF);
    const BadFill cases[] = {
        {"bitmap fill scaled to 0",
         [&](Graphics& g) {
             Matrix m(0, 0, 0, 0, 0, 0);
             g.beginBitmapFill(picture, &m);
         }},
        {"bitmap fill with a NaN angle",
         [&](Graphics& g) {
             Matrix m;
             m.rotate(NaN);
             g.beginBitmapFill(picture, &m);
         }},
        {"gradient box of width 0",
         [](Graphics& g) {
             Matrix box;
             box.createGradientBox(0, 10, 0, 0, 0);
             g.beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box);
         }},
        {"radial gradient with an infinite translation",
         [](Graphics& g) {
             Matrix box(1, 0, 0, 1, std::numeric_limits<double>::infinity(), 0);
             g.beginGradientFill(GradientType::RADIAL, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box);
         }},
    };
    for (const BadFill& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(20, 10, 0x000000);
        auto bad = std::make_shared<Shape>();
        c.fill(*bad->graphics());
        bad->graphics()->drawRect(0, 0, 10, 10);
        bad->graphics()->endFill();
        stage->addChild(bad);
        // The same picture drawn plainly after the bad fill, in the same frame.
        auto good = std::make_shared<Bitmap>(picture);
        good->setX(12);
        stage->addChild(good);
        Renderer r;
        Frame f;
        r.render(*stage, f);
        EXPECT_EQ(rgb(f, 5, 5), 0x000000u);
        EXPECT_EQ(rgb(f, 13, 1), 0x0000FFu);

        stage->removeChild(bad);
        auto red = std::make_shared<Shape>();
        red->graphics()->beginFill(0xFF0000);
        red->graphics()->drawRect(0, 0, 10, 10);
        stage->addChild(red);
        r.render(*stage, f);
        EXPECT_EQ(rgb(f, 5, 5), 0xFF0000u);
        EXPECT_EQ(rgb(f, 13, 1), 0x0000FFu);

        // A good fill on the same picture after the bad one.
        auto tiled = std::make_shared<Shape>();
        tiled->graphics()->beginBitmapFill(picture);
        tiled->graphics()->drawRect(0, 0, 4, 4);
        stage->addChild(tiled);
        r.render(*stage, f);
        EXPECT_EQ(rgb(f, 1, 1), 0x0000FFu);
    }
}

// The text cache and image disposal drop pictures that fills still name: such a fill draws nothing.
TEST(RenderFaults, AFillOfADisposedPictureDrawsNothing) {
    auto stage = std::make_shared<Stage>(10, 10, 0x102030);
    auto picture = solid(0xFFFF0000);
    auto s = std::make_shared<Shape>();
    s->graphics()->beginBitmapFill(picture);
    s->graphics()->drawRect(0, 0, 10, 10);
    stage->addChild(s);
    Renderer r;
    Frame f;
    r.render(*stage, f);
    EXPECT_EQ(rgb(f, 5, 5), 0xFF0000u);
    picture->dispose();
    r.render(*stage, f);
    EXPECT_EQ(rgb(f, 5, 5), 0x102030u);
    EXPECT_EQ(s->graphics()->hitTest(5, 5), true);  // the shape keeps its geometry
}

// "subtract" and "invert" compute their pixels themselves; they must still stay inside the clip in force.
TEST(RenderFaults, SubtractAndInvertStayInsideScrollRectsAndDrawClips) {
    for (BlendMode mode : {BlendMode::SUBTRACT, BlendMode::INVERT}) {
        SCOPED_TRACE(int(mode));
        // A scroll rectangle showing the left half of a 20 by 10 holder.
        auto stage = std::make_shared<Stage>(20, 10, 0xFFFFFF);
        auto holder = std::make_shared<Sprite>();
        holder->setScrollRect(Rectangle(0, 0, 10, 10));
        auto cover = std::make_shared<Shape>();
        cover->graphics()->beginFill(0xFFFFFF);
        cover->graphics()->drawRect(0, 0, 20, 10);
        cover->setBlendMode(mode);
        holder->addChild(cover);
        stage->addChild(holder);
        Renderer r;
        Frame f;
        r.render(*stage, f);
        EXPECT_EQ(rgb(f, 5, 5), 0x000000u) << "inside the scroll rectangle the blend applies";
        EXPECT_EQ(rgb(f, 15, 5), 0xFFFFFFu) << "outside it nothing changes";

        // BitmapData.draw's clip rectangle.
        BitmapData target(20, 10, false, 0xFFFFFFFF);
        Shape white;
        white.graphics()->beginFill(0xFFFFFF);
        white.graphics()->drawRect(0, 0, 20, 10);
        Rectangle clip(0, 0, 10, 10);
        target.draw(white, nullptr, nullptr, mode, &clip);
        EXPECT_EQ(target.getPixel(5, 5), 0x000000u);
        EXPECT_EQ(target.getPixel(15, 5), 0xFFFFFFu);
    }
}

TEST(RenderFaults, TextColourSetAfterLayoutIsDrawn) {
    auto stage = std::make_shared<Stage>(60, 30, 0x000000);
    auto t = std::make_shared<TextField>();
    TextFormat format;
    format.size = 24;
    t->setDefaultTextFormat(format);
    t->setTextColor(0xFF0000);
    t->setText("MMM");
    t->setWidth(60);
    t->setHeight(30);
    stage->addChild(t);
    Renderer r;
    Frame f;
    r.render(*stage, f);
    auto count = [&](uint32_t colour) {
        int n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) n += rgb(f, x, y) == colour;
        return n;
    };
    ASSERT_GT(count(0xFF0000), 0);
    t->setTextColor(0x00FF00);
    r.render(*stage, f);
    EXPECT_EQ(count(0xFF0000), 0);
    EXPECT_GT(count(0x00FF00), 0);
}

// A frame layout draws the stage at the frame's size: the full-screen picture of a game laid out at a scale
// and an offset is the windowed picture, pixel for pixel.
TEST(RenderFaults, AFrameLayoutDrawsTheWindowedPictureAtTheFramesSize) {
    auto scene = [](Sprite& root) { addRotatedSprites(root, solid(0xFF20C040)); };
    auto windowed = std::make_shared<Stage>(80, 130, 0x1F0E1C);
    auto root = std::make_shared<Sprite>();
    scene(*root);
    windowed->addChild(root);
    Renderer r;
    Frame expected;
    r.render(*windowed, expected);

    // Full screen at 5 times the size, centred between bands of 20 window pixels.
    auto full = std::make_shared<Stage>(440, 650, 0x1F0E1C);
    auto scaled = std::make_shared<Sprite>();
    scene(*scaled);
    scaled->setScaleX(5);
    scaled->setScaleY(5);
    scaled->setX(20);
    full->addChild(scaled);
    full->setFrameLayout(Stage::FrameLayout{80, 130, 20, 0, 5, 5});
    Frame f;
    r.render(*full, f);
    ASSERT_EQ(f.width(), 80);
    ASSERT_EQ(f.height(), 130);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(f.pixel(x, y), expected.pixel(x, y)) << x << "," << y;

    // Layouts that cannot be drawn fall back to the window.
    for (Stage::FrameLayout bad : {Stage::FrameLayout{0, 130, 0, 0, 1, 1}, Stage::FrameLayout{80, 130, NaN, 0, 1, 1},
                                   Stage::FrameLayout{80, 130, 0, 0, 0, 1}}) {
        full->setFrameLayout(bad);
        EXPECT_FALSE(full->frameLayout());
    }
}
