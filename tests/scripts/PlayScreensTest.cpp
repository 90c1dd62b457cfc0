// What a player sees of the built game: the layers stack so that menus cover play, and the score on screen
// follows a kill.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "tindral/models/scene/RegularLayer.h"

namespace tindral::test {

namespace play_screens_test {

// The window pixels of a rectangle of the scene (4 window pixels to a scene pixel).
std::vector<std::uint32_t> sceneArea(const platform::Frame& frame, int x, int y, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int py = y * 4; py < (y + h) * 4; ++py)
        for (int px = x * 4; px < (x + w) * 4; ++px) out.push_back(frame.pixel(px, py));
    return out;
}

}  // namespace play_screens_test

class PlayScreensTest : public SceneGameTest {
protected:
    engine::EngineHarness::Options options() const override { return {.render = true}; }
};

// Back to front: the scrolling background, play, its effects, the heads-up display, the flash, the menus'
// backdrop and the menus. A menu drawn under its backdrop, or stars drawn over the ship, is the fault this
// guards against.
TEST_F(PlayScreensTest, LayersStackFromTheBackgroundToTheMenus) {
    untilLaidOut();
    const std::vector<std::string> backToFront = {"Space", "Main", "Effect", "UI", "ScreenFlash", "MenuSpace", "Menu"};
    for (std::size_t i = 1; i < backToFront.size(); ++i) {
        auto below = engine().getLayerByName(backToFront[i - 1]);
        auto above = engine().getLayerByName(backToFront[i]);
        ASSERT_TRUE(below && above) << backToFront[i - 1] << ", " << backToFront[i];
        EXPECT_LT(below->order, above->order) << backToFront[i - 1] << " under " << backToFront[i];
    }
}

// The score figure beside its label changes on screen when an enemy of the first wave is shot down.
TEST_F(PlayScreensTest, TheScoreOnScreenFollowsAKill) {
    untilTitle();
    allTutorialsSeen();
    key(KEY_SPACE);
    run(1600);
    ASSERT_TRUE(scene()._Game);
    // The figure sits right of the label (type 23 at the top left), on the label's line.
    auto labels = liveActorsOfType(23);
    ASSERT_EQ(labels.size(), 1u);
    const int row = static_cast<int>(std::lround(labels[0]->getY()));
    const auto before = play_screens_test::sceneArea(game().frame(), 25, row, 20, 5);

    // The first wave's formations are drawn at random: Bombers, Beamers, Lancers or Miners.
    std::shared_ptr<models::Actor> enemy;
    for (int i = 0; i < 800 && !enemy; ++i) {
        run(10);
        for (rt::Int type : {16, 25, 30, 45}) {
            auto enemies = liveActorsOfType(type);
            if (!enemies.empty() && !enemy) enemy = enemies[0];
        }
    }
    ASSERT_TRUE(enemy) << "the first wave brings enemies";
    const auto score = attr("Score");
    for (int hit = 0; hit < 20 && enemy->isAlive(); ++hit) {
        enemy->shout("_customEvent_DMG", nullptr);
        run(20);
    }
    ASSERT_FALSE(enemy->isAlive());
    run(50);
    ASSERT_GT(attr("Score"), score);
    ASSERT_TRUE(scene()._Game && !scene()._Pause) << "the figure shows during play";
    EXPECT_NE(play_screens_test::sceneArea(game().frame(), 25, row, 20, 5), before);
}

}  // namespace tindral::test
