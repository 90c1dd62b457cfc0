// A frame layout that frames the game's root: the root goes into the frame at the game's size, and what the
// stage draws after it goes into the frame's overlay at window pixels, so it shows where it stands in the window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/FramePixel.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr uint32_t BACKGROUND = 0x1F0E1C;
constexpr uint32_t PANEL = 0xFF000033;
constexpr uint32_t MARK = 0xFF20C040;

std::shared_ptr<Shape> box(uint32_t argb, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics()->beginFill(argb & 0xFFFFFF, 1);
    s->graphics()->drawRect(0, 0, w, h);
    s->graphics()->endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// The game's picture, drawn in root pixels (80 by 130).
void scene(Sprite& root) {
    addRotatedSprites(root, std::make_shared<BitmapData>(4, 4, true, 0xFFE02020));
}

// A stage laid out as the program lays it out: a top container holding the game's root sprite, scaled and
// placed in the window, with the frame layout framing that root.
struct LaidOut {
    LaidOut(int windowWidth, int windowHeight, double x, double y, double scale)
        : stage(std::make_shared<Stage>(windowWidth, windowHeight, BACKGROUND)) {
        scene(*root);
        root->setX(x);
        root->setY(y);
        root->setScaleX(scale);
        root->setScaleY(scale);
        top->addChild(root);
        stage->addChild(top);
        stage->setFrameLayout(Stage::FrameLayout{80, 130, x, y, scale, scale, root});
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

void renderWindowed(Frame& f) {
    auto stage = std::make_shared<Stage>(80, 130, BACKGROUND);
    auto root = std::make_shared<Sprite>();
    scene(*root);
    stage->addChild(root);
    Renderer r;
    r.render(*stage, f);
}

}  // namespace

// Full screen at 5 times the game's size between bands of 20 window pixels, with a panel at the stage's right
// edge (in a band) and a mark that the top container holds after the root, at the bottom left (in the other).
TEST(RenderOverlay, WhatFollowsTheFramedRootIsDrawnAtWindowPixelsOverTheFrame) {
    LaidOut full(440, 650, 20, 0, 5);
    full.stage->addChild(box(PANEL, 440 - 30, 0, 30, 20));
    full.top->addChild(box(MARK, 0, 640, 10, 10));
    Renderer r;
    Frame f;
    r.render(*full.stage, f);

    // The frame is the windowed picture, pixel for pixel: neither the panel nor the mark is cut into it.
    Frame expected;
    renderWindowed(expected);
    ASSERT_EQ(f.width(), 80);
    ASSERT_EQ(f.height(), 130);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(f.pixel(x, y), expected.pixel(x, y)) << x << "," << y;

    // The overlay spans both, at window pixels, and is clear elsewhere.
    EXPECT_EQ(f.overlayX(), 0);
    EXPECT_EQ(f.overlayY(), 0);
    EXPECT_EQ(f.overlayWidth(), 440);
    EXPECT_EQ(f.overlayHeight(), 650);
    int panel = 0;
    for (int y = 0; y < 650; ++y)
        for (int x = 400; x < 440; ++x) panel += f.overlayPixel(x, y) == PANEL;
    EXPECT_EQ(panel, 30 * 20);
    EXPECT_EQ(f.overlayPixel(410, 0), PANEL);
    EXPECT_EQ(f.overlayPixel(439, 19), PANEL);
    EXPECT_EQ(f.overlayPixel(5, 645), MARK);
    EXPECT_EQ(f.overlayPixel(220, 300), 0u);

    // The top container's alpha reaches the mark; the panel, the stage's own child, is drawn cut to the window.
    full.top->setAlpha(0.5);
    full.stage->removeChildAt(1);
    full.stage->addChild(box(PANEL, 430, 100, 30, 20));
    full.top->removeChildAt(1);
    full.top->addChild(box(MARK, 0, 640, 10, 10));
    r.render(*full.stage, f);
    EXPECT_EQ(f.overlayX(), 0);
    EXPECT_EQ(f.overlayY(), 100);
    EXPECT_EQ(f.overlayWidth(), 440);
    EXPECT_EQ(f.overlayHeight(), 550);
    EXPECT_EQ(f.overlayPixel(439, 110), PANEL);
    EXPECT_NEAR(double(f.overlayPixel(5, 645) >> 24), 127.5, 1);

    // Nothing after the root: no overlay.
    full.stage->removeChildAt(1);
    full.top->removeChildAt(1);
    r.render(*full.stage, f);
    EXPECT_EQ(f.overlayWidth(), 0);
    EXPECT_EQ(f.overlayPixels(), nullptr);
}

// Where the split cannot change the picture, or cannot be exact, the whole stage goes into the frame as
// without a framed object, and there is no overlay.
TEST(RenderOverlay, TheStageStaysWholeInTheFrameWhereTheFrameIsTheWindowOrTheSplitCannotBeExact) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        double x, scale;
        std::function<void(LaidOut&)> change;
    };
    const Case cases[] = {
        {"the frame is the window, pixel for pixel", 80, 130, 0, 1, [](LaidOut&) {}},
        {"the framed object is not on the stage", 440, 650, 20, 5,
         [](LaidOut& s) {
             auto layout = *s.stage->frameLayout();
             layout.content = std::make_shared<Sprite>();
             s.stage->setFrameLayout(layout);
         }},
        {"a container on the way clips its children", 440, 650, 20, 5,
         [](LaidOut& s) { s.top->setScrollRect(Rectangle(0, 0, 440, 650)); }},
        {"a container on the way is hidden", 440, 650, 20, 5, [](LaidOut& s) { s.top->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaidOut laid(c.windowWidth, c.windowHeight, c.x, 0, c.scale);
        laid.stage->addChild(box(PANEL, c.windowWidth - 30, 0, 30, 20));
        c.change(laid);
        Renderer r;
        Frame f;
        r.render(*laid.stage, f);
        EXPECT_EQ(f.overlayWidth(), 0);
        // The same frame as a layout that frames nothing.
        auto layout = *laid.stage->frameLayout();
        layout.content.reset();
        laid.stage->setFrameLayout(layout);
        Frame whole;
        r.render(*laid.stage, whole);
        ASSERT_EQ(f.width(), whole.width());
        ASSERT_EQ(f.height(), whole.height());
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) ASSERT_EQ(f.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
    }
    // The windowed frame holds the panel itself.
    LaidOut windowed(80, 130, 0, 0, 1);
    windowed.stage->addChild(box(PANEL, 50, 0, 30, 20));
    Renderer r;
    Frame f;
    r.render(*windowed.stage, f);
    EXPECT_EQ(f.pixel(79, 19), PANEL);
}
