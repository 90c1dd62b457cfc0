// Background layers and their pictures: parallax, tiling, scrolling, animation and the colour backgrounds.
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/models/background/ColorBackground.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/ScrollingBitmap.h"

namespace tindral::test {
namespace {

using models::background::ColorBackground;
using models::background::ImageBackground;
using models::scene::BackgroundLayer;
using models::scene::ScrollingBitmap;

class Backgrounds : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These sizes are unscaled. The expectations use them times 4: a screen of 320 by 520 and
        // a scene 960 wide.
        Engine::screenWidth = 80;
        Engine::screenHeight = 130;
        Engine::sceneWidth = 240;
        Engine::sceneHeight = 130;
    }
    // The sample game with extra background resources, every atlas loaded.
    void openWith(const std::function<void(kit::GameKit&)>& change) {
        // The resources must be added before open, which takes the game over by move.
        auto game = kit::GameKit::sample();
        change(game);
        open(std::move(game));
        for (rt::Int atlas : {0, 1}) data->loadAtlas(atlas);
    }
    std::shared_ptr<BackgroundLayer> layer(rt::Int resourceID, bool custom = false, rt::Float sx = 1,
                                           rt::Float sy = 1) {
        // With custom false, load may derive the scroll factors from the picture; with custom
        // true, sx and sy are kept.
        auto l = std::make_shared<BackgroundLayer>(5, "Back", 0, sx, sy, 1, platform::BlendMode::NORMAL, resourceID,
                                                   custom);
        l->load();
        return l;
    }
};

TEST_F(Backgrounds, AutomaticParallaxCrossesTheScene) {
    openWith([](kit::GameKit& k) {
        k.background(20, "Wide", 160, 130);
        k.background(21, "Narrow", 80, 130);
        k.background(22, "Whole", 240, 130);
    });
    auto wide = layer(20);
    EXPECT_DOUBLE_EQ(wide->scrollFactorX, 0.5);  // 1 - (960 - 640) / (960 - 320)
    wide->updatePosition(640, 0, 10);
    // 640 is the furthest the camera can go, 960 - 320. Half of it moves the 640 wide picture to
    // -320, where its right edge meets the screen's.
    EXPECT_EQ(wide->x(), -320);
    // The picture is as wide as the screen: 1 - (960 - 320) / 640 = 0, so it stands still.
    EXPECT_DOUBLE_EQ(layer(21)->scrollFactorX, 0);
    // A picture as wide as the scene is a case apart: the formula would give 1, but the factor is
    // 0.
    EXPECT_DOUBLE_EQ(layer(22)->scrollFactorX, 0);
    auto custom = layer(20, true, 0.2, 0);
    EXPECT_DOUBLE_EQ(custom->scrollFactorX, 0.2);
    custom->setScrollSpeed(5, 5);  // its own bitmap: nothing to scroll
    EXPECT_EQ(custom->getBitmap(), custom->bitmap);
}

TEST_F(Backgrounds, RepeatingAndScrollingChildren) {
    openWith([](kit::GameKit& k) {
        auto& r = k.background(20, "Tiled", 20, 20);
        r.repeats = true;
        // This differs from the 0.3 given to the layer below, so the test can tell whose factor
        // the child took.
        r.xParallaxFactor = r.yParallaxFactor = 0.5;
    });
    auto tiled = layer(20, false, 0.3, 0.3);
    // A repeating background shows a ScrollingBitmap in place of the layer's own bitmap.
    auto child = std::dynamic_pointer_cast<ScrollingBitmap>(tiled->getBitmap());
    ASSERT_TRUE(child);
    EXPECT_DOUBLE_EQ(child->parallaxX, 0.5);
    EXPECT_DOUBLE_EQ(tiled->scrollFactorX, 0.3);  // the layer's own factors stay
    ASSERT_TRUE(child->image(9));
    tiled->setScrollFactor(0, 0);
    // A factor of 0 set on the layer also switches parallax off in the child.
    EXPECT_FALSE(child->parallax);
}

TEST_F(Backgrounds, TilingCoversTheScreen) {
    openWith([](kit::GameKit&) {});
    ImageBackground bg(30, -1, "Tile", nullptr, 0, 0, true);
    struct Case {
        int w, h, screenW, screenH, outW, outH;
    } cases[] = {{100, 100, 320, 520, 400, 600}, {100, 100, 300, 100, 400, 100}, {400, 600, 320, 520, 400, 600}};
    // A side shorter than the screen grows past it in whole pictures: 320 gives 320 + 100 - 320 %
    // 100 = 400. An exact multiple still gets one more, so 300 gives 400, while a side that
    // already equals the screen stays at 100.
    for (const auto& c : cases) {
        auto picture = std::make_shared<platform::BitmapData>(c.w, c.h, true, 0xFF112233);
        bg.img = picture;
        // Cleared for each case, or the flag left by the previous one would satisfy the check
        // below.
        bg.repeated = false;
        bg.drawRepeated(nullptr, c.screenW, c.screenH);
        EXPECT_TRUE(bg.repeated);
        EXPECT_EQ(bg.img->width(), c.outW) << c.w << "x" << c.h << " for " << c.screenW;
        EXPECT_EQ(bg.img->height(), c.outH);
        // The last pixel shows that the copies fill the enlarged picture up to its corner.
        EXPECT_EQ(bg.img->getPixel32(c.outW - 1, c.outH - 1), 0xFF112233u);
    }
    // A width of 0 makes the remainder impossible to compute, and that must surface as an error.
    bg.img = std::make_shared<platform::BitmapData>(0, 10);
    try {
        bg.drawRepeated(nullptr, 320, 520);
        ADD_FAILURE();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Mod by 0 Error.");
    }
}

TEST_F(Backgrounds, ScrollingBitmapWrapsAndStops) {
    Engine::SCALE = 4;
    auto picture = std::make_shared<platform::BitmapData>(320, 10);
    ScrollingBitmap s(picture, 20, 0);
    // Each step adds 8, so step 40 reaches 320, the picture's width, and is still allowed. The
    // next one restarts at 0 instead of going on to 328.
    for (int step = 1; step <= 40; ++step) {
        s.update(0, 0, 10);
        EXPECT_DOUBLE_EQ(s.xP, 8.0 * step);
    }
    s.update(0, 0, 10);
    EXPECT_DOUBLE_EQ(s.xP, 0);
    // -700 wraps by two widths: -700 + 640 = -60. Image 3 lies one width further right, at 260.
    s.xPos = -700;
    s.resetPositions();
    EXPECT_DOUBLE_EQ(s.image(1)->x(), -60);
    EXPECT_DOUBLE_EQ(s.image(3)->x(), 260);
    // A positive position is not wrapped.
    s.xPos = 700;
    s.resetPositions();
    EXPECT_DOUBLE_EQ(s.image(1)->x(), 700);
    // Stopped and without parallax the copies stay where they are.
    s.stop();
    s.update(0, 0, 10);
    EXPECT_DOUBLE_EQ(s.image(1)->x(), 700);
}

TEST_F(Backgrounds, AnimatedFramesAndMissingPictures) {
    openWith([](kit::GameKit& k) {
        auto& a = k.background(20, "Anim", 20, 20);
        a.durations = {100, 50};
        a.numFrames = 2;
        k.background(21, "Gone", 20, 20);
        // The resource stays listed while its file is missing, so the failure shows up only when
        // the layer loads.
        k.omit("assets/graphics/4x/background-21-0.png");
    });
    auto anim = layer(20);
    ASSERT_TRUE(anim->isAnimated);
    auto first = anim->bitmap->bitmapData();
    int changes = 0, at[2] = {0, 0};
    // Reaching the duration is enough: 100 ms change the frame at step 10 and 50 more at step 15.
    // The loop ends there, so a later change would leave a 0 in the array.
    for (int step = 1; step <= 15 && changes < 2; ++step) {
        const rt::Int before = anim->currIndex;
        anim->updatePosition(0, 0, 10);
        if (anim->currIndex != before) at[changes++] = step;
    }
    EXPECT_EQ(at[0], 10);
    EXPECT_EQ(at[1], 15);
    // After two changes the two-frame animation is back at the start, with the same bitmap object
    // and not a copy.
    EXPECT_EQ(anim->bitmap->bitmapData(), first);

    // The capture must exist before the layer loads, as the warning is written during load.
    rt::TraceCapture trace;
    auto gone = layer(21);
    EXPECT_NE(trace.text().find("Warning: Could not load a background. Ignoring..."), std::string::npos);
    EXPECT_EQ(gone->getBitmap(), nullptr);
    gone->setImage(std::make_shared<platform::BitmapData>(4, 4));  // no picture was found: nothing happens
    EXPECT_EQ(gone->getBitmap(), nullptr);
    // Resource 8 of the sample game is a tileset. The constructor itself rejects it, before any
    // load.
    EXPECT_THROW(BackgroundLayer(6, "Wrong", 0, 1, 1, 1, platform::BlendMode::NORMAL, 8, false), rt::TextError);
}

TEST_F(Backgrounds, ColourBackgrounds) {
    EXPECT_EQ(ColorBackground(ColorBackground::WHITE).bgColor, 0xFFFFFF);
    auto shape = std::make_shared<platform::Shape>();
    auto g = shape->graphics();
    // Something has to be drawn first, or a clear would not show in the command count.
    g->beginFill(0x123456, 1);
    g->drawRect(0, 0, 5, 5);
    const auto before = g->commands().size();
    ColorBackground(ColorBackground::TRANSPARENT).draw(g, 0, 0, 320, 520);
    EXPECT_EQ(g->commands().size(), before);  // not even cleared
    // 0 is a colour like any other and must not be taken for TRANSPARENT.
    ColorBackground(0).draw(g, 0, 0, 320, 520);
    EXPECT_NE(g->commands().size(), before);
}

TEST_F(Backgrounds, LayerOpacityIsClamped) {
    for (auto [opacity, alpha] : {std::pair{1.5, 1.0}, {-0.2, 0.0}, {0.4, 0.4}}) {
        models::scene::Layer l(0, "L", 0, 1, 1, opacity, nullptr);
        EXPECT_DOUBLE_EQ(l.alpha(), alpha);
    }
}

}  // namespace
}  // namespace tindral::test
