// The statistics overlay stands on the stage in window pixels, aligned to its right edge, over the game's root:
// on the screen it shows there at its own size whether the root is drawn 1:1, scaled into a full-screen
// letterbox, or scaled down into a smaller window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/Stage.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/debug/Stats.h"

using namespace tindral;

namespace {

constexpr std::uint32_t PANEL = 0xFF000033;  // the overlay's background

// Pixels of the overlay's background in rows top to bottom (excluded) of the 70 pixels at the screen's right
// edge.
int panelPixels(const std::vector<std::uint32_t>& screen, int width, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = width - 70; x < width; ++x) n += screen[size_t(y) * size_t(width) + size_t(x)] == PANEL;
    return n;
}

TEST(StatsOnScreen, TheOverlayShowsAtTheStagesRightEdgeInEveryLayout) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> layOut;
        int width, height;  // of the window
    };
    const Case cases[] = {
        {"windowed at the game's size", [](Engine&) {}, 320, 520},
        {"full screen, letterboxed", [](Engine& e) { e.setFullScreen(true); }, 1920, 1080},
        {"a window smaller than the game",
         [](Engine& e) {
             Config::gameScale = 3;
             e.reloadScreen();
         },
         240, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::kit::GameKit kit;
        auto& s = kit.scene(0, "A");
        s.width = 80;
        s.height = 130;
        s.layers = {test::kit::mbs::ColorBackground{.color = 0xFF0000}};
        test::engine::EngineHarness game(kit, test::engine::EngineHarness::Options{.gl = true});
        if (!game.app().shadersAvailable()) GTEST_SKIP() << "no headless GL context on this machine (EGL surfaceless)";
        auto& e = game.engine();
        c.layOut(e);
        game.frames(2);
        ASSERT_EQ(game.stage().stageWidth(), c.width);
        e.setStatsVisible(true);
        // Past its first refresh, which draws its graph below its text.
        game.frames(70, 20);
        ASSERT_EQ(e.stats->x(), c.width - 70);

        const auto screen = game.screen();
        ASSERT_EQ(screen.size(), size_t(c.width) * size_t(c.height));
        // Most of the panel is its background, the rest its text and its graph's points; at its own size, its
        // graph's last rows reach down to row 99 and no further.
        EXPECT_GE(panelPixels(screen, c.width, 0, 100), 3000);
        EXPECT_GE(panelPixels(screen, c.width, 90, 100), 600);
        EXPECT_EQ(panelPixels(screen, c.width, 100, 110), 0);
        // The game's own picture is still on the screen beside it.
        EXPECT_EQ(screen[size_t(c.height / 2) * size_t(c.width) + size_t(c.width / 2)], 0xFFFF0000u);
    }
}

}  // namespace
