// Pixel checks of the renderer where exact numbers tell more than a picture.
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/FramePixel.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// A display object another path draws.
class GlOnly : public Sprite {
public:
    // Returning false makes the renderer leave the object out of the picture and list it in
    // skipped().
    bool renderedByCairo() const override { return false; }
};

}  // namespace

TEST(RenderPixels, VerticalGradientBackground) {
    auto stage = std::make_shared<Stage>(320, 520);
    auto s = std::make_shared<Shape>();
    Matrix box;
    box.createGradientBox(320, 520, 3.141592653589793 / 2, 0, 0);
    // The box is turned by a quarter, so the ramp runs down the y axis: ratio 0 puts red at row 0
    // and ratio 255 puts blue at row 519.
    s->graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box);
    s->graphics()->drawRect(0, 0, 320, 520);
    s->graphics()->endFill();
    stage->addChild(s);
    Renderer r;
    Frame f;
    r.render(*stage, f);
    EXPECT_EQ(f.width(), 320);
    EXPECT_EQ(f.stride(), 320 * 4);
    EXPECT_GE((rgb(f, 0, 0) >> 16) & 0xFF, 0xFEu);
    EXPECT_GE(rgb(f, 0, 519) & 0xFF, 0xFEu);
    // Row 260 is half of 520, so red and blue both stand near 255 / 2; the tolerance of 2 takes up
    // rounding in the ramp.
    uint32_t mid = rgb(f, 10, 260);
    EXPECT_NEAR(int(mid >> 16), 127, 2);
    EXPECT_NEAR(int(mid & 0xFF), 127, 2);
    // A vertical ramp gives one colour per row, so columns 0, 37, 74 and so on must match column 0
    // exactly.
    for (int x = 0; x < 320; x += 37) EXPECT_EQ(rgb(f, x, 100), rgb(f, 0, 100));
}

TEST(RenderPixels, StageColourScrollRectAndSkippedObjects) {
    auto stage = std::make_shared<Stage>(20, 20, 0x112233);
    auto holder = std::make_shared<Sprite>();
    holder->setX(5);
    holder->setY(5);
    holder->graphics()->beginFill(0xFF0000);
    holder->graphics()->drawRect(0, 0, 20, 20);
    // Green covers just the square from (10, 10) to (20, 20) of the red one, so a scroll rectangle
    // that clipped without shifting its content would show red.
    holder->graphics()->beginFill(0x00FF00);
    holder->graphics()->drawRect(10, 10, 10, 10);
    holder->graphics()->endFill();
    // Shows the rectangle (10, 10, 4, 4) of its content at its origin.
    holder->setScrollRect(Rectangle(10, 10, 4, 4));
    stage->addChild(holder);
    auto gl = std::make_shared<GlOnly>();
    gl->graphics()->beginFill(0xFFFFFF);
    gl->graphics()->drawRect(0, 0, 20, 20);
    stage->addChild(gl);
    Renderer r;
    Frame f;
    r.render(*stage, f);
    EXPECT_EQ(f.pixel(0, 0), 0xFF112233u);
    // The holder stands at (5, 5) and shows 4 by 4 pixels, so it covers 5 to 8 on both axes; (9,
    // 9) is the first pixel past it and keeps the stage colour. Had the white sprite on top been
    // drawn, these would all be white.
    EXPECT_EQ(rgb(f, 5, 5), 0x00FF00u);
    EXPECT_EQ(rgb(f, 8, 8), 0x00FF00u);
    EXPECT_EQ(rgb(f, 9, 9), 0x112233u);
    ASSERT_EQ(r.skipped().size(), 1u);
    EXPECT_EQ(r.skipped()[0], gl.get());
    // The scroll rectangle sets the size the object reports: 4, not the 20 of its drawing.
    EXPECT_DOUBLE_EQ(holder->width(), 4);
    // The white sprite lies over the whole stage, so its mouse input goes off to let the hit tests
    // below reach what is under it.
    gl->setMouseEnabled(false);

    EXPECT_EQ(stage->objectUnderPoint(6, 6), holder.get());
    // (12, 12) falls on the holder's full drawing, which would span 5 to 25, but outside the part
    // shown, so the hit goes to the stage.
    EXPECT_EQ(stage->objectUnderPoint(12, 12), stage.get());
}

TEST(RenderPixels, DrawTilemapIntoBitmapWithTint) {
    // The bitmap-font path: white glyph tiles drawn into a picture through a colour transform.
    auto sheet = std::make_shared<BitmapData>(4, 2, true, 0xFFFFFFFF);
    auto set = std::make_shared<Tileset>(sheet);
    set->addRect({0, 0, 2, 2});
    Tilemap map(10, 4, set);
    map.addTile(std::make_shared<Tile>(0, 1, 1));
    auto faint = std::make_shared<Tile>(0, 5, 1);
    faint->alpha = 0.5;
    map.addTile(faint);
    BitmapData img(10, 4, true, 0);
    // White times (1, 0.5, 0) gives red 255, green 127 (0x7F) and blue 0. The tile's own alpha of
    // 0.5 still counts, which gives the 0x80 checked last.
    ColorTransform tint(1, 0.5, 0, 1);
    img.draw(map, nullptr, &tint);
    EXPECT_EQ(img.getPixel32(0, 0), 0u);
    EXPECT_EQ(img.getPixel32(1, 1), 0xFFFF7F00u);
    EXPECT_EQ(img.getPixel32(2, 2), 0xFFFF7F00u);
    EXPECT_EQ(img.getPixel32(5, 1) >> 24, 0x80u);
}

TEST(RenderPixels, TextFieldLaysOutAndDrawsItsColours) {
    auto stage = std::make_shared<Stage>(80, 50, 0x000033);
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("_sans", 9, 0xFFFF00));
    t->setWordWrap(true);
    t->setMultiline(true);
    t->setWidth(70);
    t->setHeight(50);
    // The second line's colour differs from the default format's yellow, so cyan pixels can come
    // from the font tag alone, and the br tag must turn into a newline in text().
    t->setHtmlText("<font color='#ffff00'>FPS: 60 / 60</font><br><font color='#00ffff'>MEM: 12</font>");
    EXPECT_EQ(t->text(), "FPS: 60 / 60\nMEM: 12");
    EXPECT_EQ(t->numLines(), 2);
    EXPECT_GT(t->textWidth(), 20);
    stage->addChild(t);
    Renderer r;
    Frame f;
    r.render(*stage, f);
    int yellow = 0, cyan = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t p = rgb(f, x, y);
            // The thresholds keep pixels close to the full text colour and drop faint glyph edges.
            // The background 0x000033 passes neither test, as its green is 0.
            if ((p >> 16) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) < 0x60) ++yellow;
            if ((p >> 16) < 0x40 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0) ++cyan;
        }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(cyan, 10);
    // Entities, unknown tags and a tag left open.
    t->setHtmlText("a &lt;b&gt; <i>c</i> <unclosed");
    // Entities become characters, the i tag goes while its content stays, and a "<" that no ">"
    // closes is kept as plain text.
    EXPECT_EQ(t->text(), "a <b> c <unclosed");
}
