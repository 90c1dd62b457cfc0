/*
 * Checks how the root display object fits an 80 x 130 game, drawn at 4x, into a window or a 1920 x
 * 1080 display. The layout cases boot the game, change static Config values, call initScreen again
 * and read back scale, offset, logical size and mask bands. The last two tests call static
 * functions without booting a game.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ApplicationMain.h"
#include "Universal.h"
#include "platform/app/App.h"
#include "platform/app/Window.h"
#include "platform/display/Graphics.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/Scale.h"

namespace tindral::test {
namespace {

using graphics::Scale;

// The game running with the built-in settings on a 1920 x 1080 display; each case lays the screen out again.
class ScreenLayout : public KitGame {
protected:
    void SetUp() override {
        // The scene has to be in the kit before boot, which starts the game from it.
        kit.scene(0, "Empty");
        boot();
    }
    Universal& root() { return *ApplicationMain::universal; }
    // Counts the drawing commands of the mask; zero means that no bands are drawn.
    std::size_t bands() { return root().maskLayer->graphics()->commands().size(); }
};

TEST_F(ScreenLayout, BuiltInSettingsInAWindow) {
    EXPECT_EQ(game->app().window()->width(), 320);
    EXPECT_EQ(game->app().window()->height(), 520);
    EXPECT_EQ(Engine::SCALE, 4);
    EXPECT_EQ(Engine::IMG_BASE, "4x");
    EXPECT_EQ(root().scaleX(), 1);
    EXPECT_EQ(root().x(), 0);
    EXPECT_EQ(root().y(), 0);
    EXPECT_EQ(Universal::logicalWidth, 80);
    EXPECT_EQ(Universal::logicalHeight, 130);
    EXPECT_EQ(bands(), 0u);
    // The engine's layers, then the bands on top.
    EXPECT_EQ(root().getChildAt(root().numChildren() - 1), root().maskLayer);
}

TEST_F(ScreenLayout, FullScreenInEveryScaleMode) {
    // The stage is 320 x 520 pixels, so this is the factor, about 2.08, that makes its height fill
    // 1080.
    const double s = 1080.0 / 520;
    // Offsets centre the scaled stage. Mode 0 leaves (1920 - 320) / 2 = 800 at the left; mode 3
    // leaves (1920 - 320 * s) / 2, about 627.69; mode 4 scales by 6 to a height of 3120, hence y =
    // (1080 - 3120) / 2 = -1020. Mode 1 widens the logical area instead: 1920 / 4 = 480. Mode 5
    // does so at scale s, where 231.1 is cut to 231 and scaleX makes up the remainder.
    struct Case {
        int mode;
        double scaleX, scaleY, x, y, logicalWidth, logicalHeight;
        bool bands;
    } cases[] = {
        {0, 1, 1, 800, 280, 80, 130, true},
        {1, 1, 1, 0, 0, 480, 270, false},
        {2, 6, s, 0, 0, 80, 130, false},
        {3, s, s, 627.6923076923076, 0, 80, 130, true},
        {4, 6, 6, 0, -1020, 80, 130, false},
        {5, 1920.0 / 4 / 231, s, 0, 0, 231, 130, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Config::scaleMode = c.mode;
        root().initScreen(true);
        EXPECT_EQ(Engine::SCALE, 4);
        EXPECT_DOUBLE_EQ(root().scaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(root().scaleY(), c.scaleY);
        EXPECT_NEAR(root().x(), c.x, 1e-9);
        EXPECT_NEAR(root().y(), c.y, 1e-9);
        EXPECT_EQ(Universal::logicalWidth, c.logicalWidth);
        EXPECT_EQ(Universal::logicalHeight, c.logicalHeight);
        EXPECT_EQ(bands(), c.bands ? 6u : 0u);  // a fill, four rectangles, its end
        EXPECT_EQ(Engine::screenScaleX, root().scaleX());
    }
}

TEST_F(ScreenLayout, AssetScaleFromTheEnabledScales) {
    // The first row asks for 4 but has nothing above 2x enabled, so it gets 2. With no scales, or
    // with only 4x enabled and a game scale of 1, the result falls back to 1.
    struct Case {
        std::vector<std::shared_ptr<Scale>> scales;
        bool forceHiRes;
        double gameScale;
        double scale;
        const char* folder;
    } cases[] = {
        {{Scale::_1X, Scale::_2X}, true, 4, 2, "2x"},
        {{Scale::_1_5X}, false, 1.5, 1.5, "1.5x"},
        {{}, true, 4, 1, "1x"},
        {{Scale::_4X}, false, 1, 1, "1x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Config::scales = std::make_shared<rt::Array<std::shared_ptr<Scale>>>(c.scales);
        Config::forceHiResAssets = c.forceHiRes;
        Config::gameScale = c.gameScale;
        root().initScreen(false);
        EXPECT_EQ(Engine::SCALE, c.scale);
        EXPECT_EQ(Engine::IMG_BASE, c.folder);
    }
    // A window of the stage's own size without forced assets: no scaling, no centring.
    EXPECT_EQ(root().scaleX(), 1);
    EXPECT_EQ(root().x(), 0);
}

TEST_F(ScreenLayout, AFractionalWindowSizeIsTruncatedForTheWindowOnly) {
    Config::stageWidth = 81;
    Config::gameScale = 1.5;
    root().initScreen(false);
    game->advance(16);
    // 81 * 1.5 is 121.5: the real window takes 121 whole pixels, while windowWidth keeps the
    // fraction for the layout.
    EXPECT_EQ(game->app().window()->width(), 121);
    EXPECT_EQ(Universal::windowWidth, 121.5);
}

TEST_F(ScreenLayout, TracesItsInputsAndResults) {
    // The mark leaves out what boot has already traced.
    const auto mark = game->mark();
    root().initScreen(false);
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Universal:91: initScreen");
    EXPECT_EQ(lines[3], "Universal:140: Game Scale: 4");
    EXPECT_EQ(lines[8], "Universal:145: Enabled Scales: [1x,4x]");
    EXPECT_EQ(lines[9], "Universal:146: Scale Mode: SCALE_TO_FIT_LETTERBOX");
    EXPECT_EQ(lines[11], "Universal:251: Asset Scale: 4x");
    EXPECT_EQ(lines[15], "Universal:356: Scale Y: 1");
}

TEST(DesiredScale, ProductsOnWholeNumbers) {
    struct Case {
        double width, height;
        double expected;
    } cases[] = {{320, 520, 4}, {319, 520, 3}, {160, 260, 2}, {120, 195, 1.5}, {119, 195, 1}, {NAN, 520, 1}};
    // Both sides must fit: 320 / 80 and 520 / 130 give 4, but one pixel less in width drops to 3.
    // NAN fits no scale and yields the lowest, 1.
    for (const auto& c : cases) EXPECT_EQ(Universal::getDesiredScale(c.width, c.height, 80, 130), c.expected);
}

TEST(Tracing, OnWhenAskedOrOutsideReleaseMode) {
    // An explicit true wins even in release mode; false or no value leaves tracing on only outside
    // it.
    struct Case {
        std::optional<bool> enable;
        bool releaseMode;
        bool on;
    } cases[] = {{true, true, true}, {false, false, true}, {std::nullopt, true, false}, {false, true, false}};
    for (const auto& c : cases) {
        Config::releaseMode = c.releaseMode;
        Universal::setupTracing(c.enable);
        EXPECT_EQ(rt::traceEnabled(), c.on);
    }
    // Both settings are static and would carry over into later tests.
    Config::reset();
    rt::setTraceEnabled(true);
}

}  // namespace
}  // namespace tindral::test
