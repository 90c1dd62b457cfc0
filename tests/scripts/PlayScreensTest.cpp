// What a player sees of the built game: the layers stack so that menus cover play, and the score on screen
// follows a kill.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/display/BitmapData.h"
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

// The box of scene pixels an actor's picture inks, from its top-left corner; empty (w 0) when it inks none.
struct InkBox {
    double x = 0, y = 0, w = 0, h = 0;
};
InkBox inkOf(tindral::models::Actor& actor) {
    const auto image = actor.getCurrentImage();
    if (!image) return {};
    int left = image->width(), top = image->height(), right = -1, bottom = -1;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            if (!(image->getPixel32(x, y) >> 24)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return {};
    // The pictures are those of the 4x folder: 4 image pixels to a scene pixel.
    return {actor.getX(false) + left / 4.0, actor.getY(false) + top / 4.0, (right - left + 1) / 4.0,
            (bottom - top + 1) / 4.0};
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

namespace tindral::test {

// What stands at the window's edges keeps the game's margin of 2 pixels: the title's Stats button in the
// bottom-right corner, and everything on the About screen, its footer along the bottom too; and no two things
// of the About screen overlap, the links' names under their signs included.
TEST_F(PlayScreensTest, TheTitleCornerAndTheAboutScreenKeepClearOfTheEdges) {
    using play_screens_test::inkOf;
    untilTitle();
    auto& s = scene();
    auto inside = [](models::Actor& a, const std::string& where) {
        const auto box = inkOf(a);
        ASSERT_GT(box.w, 0) << "type " << a.typeID << " on " << where;
        EXPECT_GE(box.x, 2) << "type " << a.typeID << " on " << where;
        EXPECT_GE(box.y, 2) << "type " << a.typeID << " on " << where;
        EXPECT_LE(box.x + box.w, 80 - 2) << "type " << a.typeID << " on " << where;
        EXPECT_LE(box.y + box.h, 130 - 2) << "type " << a.typeID << " on " << where;
    };
    const auto stats = liveActorsOfType(156);
    ASSERT_EQ(stats.size(), 1u);
    inside(*stats[0], "the title");

    s._customEvent_About();
    run(100);
    std::vector<std::shared_ptr<models::Actor>> about;
    for (rt::Int type : {80, 82, 84, 86, 94, 231, 233, 90, 96}) {
        const auto live = liveActorsOfType(type);
        ASSERT_EQ(live.size(), 1u) << type;
        inside(*live[0], "the About screen");
        about.push_back(live[0]);
    }
    for (std::size_t i = 0; i < about.size(); ++i)
        for (std::size_t j = i + 1; j < about.size(); ++j) {
            const auto a = inkOf(*about[i]), b = inkOf(*about[j]);
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "types " << about[i]->typeID << " and " << about[j]->typeID << " overlap";
        }
}

}  // namespace tindral::test
