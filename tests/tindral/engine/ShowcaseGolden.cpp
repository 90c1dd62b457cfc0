// The sample game's showcase scene drawn by the engine at two zooms, with and without the physics debug view,
// and compared with tests/golden.
#include <gtest/gtest.h>

#include <string>

#include "Golden.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/models/Scene.h"

namespace tindral::test {
namespace {

constexpr int SHOWCASE_TOLERANCE = 2;

struct View {
    const char* golden;
    double zoom;
    bool debugDraw;
};

class ShowcaseGolden : public ::testing::TestWithParam<View> {};

// Zoom 1 shows the scene's top-left screen; zoom 0.5 the whole scene, over a background drawn anew for the
// larger screen. The debug view adds the bodies' outlines, the stick joint and the active area.
TEST_P(ShowcaseGolden, MatchesItsPicture) {
    const View view = GetParam();
    kit::GameKit k = kit::GameKit::sample();
    engine::EngineHarness game(k);
    Engine& e = game.engine();
    e.switchScene(kit::GameKit::SHOWCASE_SCENE, nullptr, nullptr);
    game.advance(16);
    ASSERT_EQ(e.scene->ID, kit::GameKit::SHOWCASE_SCENE);
    e.setZoom(view.zoom);
    Engine::DEBUG_DRAW = view.debugDraw;
    game.frames(3);
    EXPECT_TRUE(golden::matches(view.golden, game.frame(), SHOWCASE_TOLERANCE));
}

INSTANTIATE_TEST_SUITE_P(Views, ShowcaseGolden,
                         ::testing::Values(View{"showcase_zoom1", 1, false}, View{"showcase_zoom1_debug", 1, true},
                                           View{"showcase_zoom_half", 0.5, false},
                                           View{"showcase_zoom_half_debug", 0.5, true}),
                         [](const auto& info) { return std::string(info.param.golden); });

}  // namespace
}  // namespace tindral::test
