/*
 * Drives on-screen joysticks with simulated touches in a running game and reads back their press
 * state, distance, direction and images. Touches are given in root pixels while joysticks are
 * placed and measured in scene units, a factor of 4 apart here. A case sends touches and then
 * advances the game before reading the result. The joysticks live in a static map keyed by ID,
 * which has to be cleared between cases.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "support/EngineFixture.h"
#include "tindral/Engine.h"
#include "tindral/models/Joystick.h"

namespace tindral::test {
namespace {

using models::Joystick;

// A fixed joystick at scene (20, 100): at the game's scale 4 its centre is (80, 400) in root pixels, its ring
// 128 wide (outer radius 64) and its knob 64 (inner radius 32), so the knob travels 32.
class OnScreenJoystick : public RunningGame {
protected:
    // The images are added before the base SetUp starts the game, and the joystick after it, once
    // the engine and its scale exist.
    void SetUp() override {
        kit.file("assets/data/outer-joystick@4x.png", kit::sheetPng(1, 1, 128, 128));
        kit.file("assets/data/inner-joystick@4x.png", kit::sheetPng(1, 1, 64, 64));
        RunningGame::SetUp();
        ASSERT_EQ(Engine::SCALE, 4);
        Joystick::addJoystick(1, 20, 100);
        stick = Joystick::joystickMap->get(1);
        ASSERT_NE(stick, nullptr);
    }
    // Clears the static joystick map first, while the game is still there.
    void TearDown() override {
        Joystick::resetStatics();
        RunningGame::TearDown();
    }
    // Keeps the joystick reachable after it has been removed from the map.
    std::shared_ptr<Joystick> stick;
};

TEST_F(OnScreenJoystick, TouchesMoveTheKnobWithinTheRing) {
    EXPECT_EQ(Joystick::getJoystickRadius(1), 8);          // the inner radius, in scene units
    EXPECT_EQ(Joystick::getJoystickRadius(1, false), 16);  // the outer one
    // The flag picks the ring (true) or the knob (false); the alpha set here shows while pressed
    // and goes back to 1 on release.
    Joystick::setJoystickAlpha(1, true, 0.5, false);

    game->touchBegin(3, 96, 400);  // 16 right of the centre
    game->advance(16);
    EXPECT_TRUE(Joystick::isJoystickPressed(1));
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1), 0.5);
    // Directions are in degrees and grow clockwise on screen, with straight down near 90. Right
    // comes out just above 360, not as 0.
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1, false), 360.0000000051448);
    EXPECT_EQ(stick->outerImage->alpha(), 0.5);

    game->touchMove(3, 180, 400);  // beyond the ring: the knob stops at its limit
    game->advance(16);
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1), 1);
    // The touch is 100 from the centre but the knob travels only 32, so its centre is at 80 + 32 =
    // 112. The image's x is its left edge, 32 less.
    EXPECT_DOUBLE_EQ(stick->innerImage->x(), 112 - 32);

    game->touchMove(3, 80, 416);  // straight below
    game->advance(16);
    EXPECT_DOUBLE_EQ(Joystick::getJoystickDisDir(1, false), 89.99999999742762);

    // Another touch changes nothing, and its end does not let go.
    game->touchBegin(4, 80, 400);
    game->touchEnd(4, 80, 400);
    game->advance(16);
    EXPECT_TRUE(Joystick::isJoystickPressed(1));

    // Once released, the distance falls to 0 and the direction reads this default instead of the
    // last one.
    Joystick::setDefaultDirection(1, 90);
    game->touchEnd(3, 80, 416);
    game->advance(16);
    EXPECT_FALSE(Joystick::isJoystickPressed(1));
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);
    EXPECT_EQ(Joystick::getJoystickDisDir(1, false), 90);
    EXPECT_EQ(stick->outerImage->alpha(), 1);
}

TEST_F(OnScreenJoystick, TheRingsEdgeIsInsideAndJustBeyondItIsNot) {
    Joystick::setJoystickAlpha(1, false, 0.25, false);
    // 145 is 65 from the centre at 80, one more than the outer radius; 144 below is exactly 64
    // away and still counts.
    game->touchBegin(1, 145, 400);
    game->advance(16);
    EXPECT_FALSE(Joystick::isJoystickPressed(1));
    EXPECT_EQ(stick->innerImage->alpha(), 0.25);  // a missed touch still shows the pressed look
    game->touchEnd(1, 145, 400);
    game->touchBegin(2, 144, 400);
    game->advance(16);
    EXPECT_TRUE(Joystick::isJoystickPressed(1));
    game->touchEnd(2, 144, 400);
    game->advance(16);
}

TEST_F(OnScreenJoystick, ARemovedJoystickStopsListeningAndOneCanBeAddedAfterStop) {
    Joystick::removeJoystick(1);
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);  // unknown ids read 0
    EXPECT_FALSE(Joystick::isJoystickPressed(1));
    // This touch would have pressed the joystick before its removal.
    game->touchBegin(1, 96, 400);
    game->advance(16);
    EXPECT_FALSE(stick->isPressed);
    EXPECT_EQ(stick->outerImage->parent(), nullptr);
    game->touchEnd(1, 96, 400);

    Joystick::addJoystick(2, 20, 100);
    // Stopping one joystick drops the whole map; the next addJoystick has to create it anew and
    // listen for touches again.
    Joystick::joystickMap->get(2)->stop();
    EXPECT_EQ(Joystick::joystickMap, nullptr);
    Joystick::addJoystick(3, 20, 100);
    ASSERT_NE(Joystick::joystickMap, nullptr);
    game->touchBegin(5, 96, 400);
    game->advance(16);
    EXPECT_TRUE(Joystick::isJoystickPressed(3));
    game->touchEnd(5, 96, 400);
    game->advance(16);
}

TEST_F(OnScreenJoystick, AShowWherePressedJoystickJumpsToTheTouchInItsRegion) {
    // The region is in scene units: 0, 50, 80, 80 covers 0 to 320 across and 200 to 520 down in
    // root pixels. Joystick 1 is still present, but both touches fall outside its ring.
    Joystick::addJoystick(7, 0, 0, Joystick::showWherePressed, 0, 50, 80, 80, true);
    auto moving = Joystick::joystickMap->get(7);
    EXPECT_FALSE(moving->outerImage->visible());
    EXPECT_EQ(Joystick::getTouchRegionPropertyForRJ(7, 2), 50);
    game->touchBegin(1, 40, 150);  // above the region (it starts at 200 root pixels)
    game->advance(16);
    EXPECT_FALSE(Joystick::isJoystickPressed(7));
    game->touchEnd(1, 40, 150);
    game->touchBegin(2, 40, 260);
    game->advance(16);
    EXPECT_TRUE(Joystick::isJoystickPressed(7));
    // The centre moves to the touch: (40, 260) divided by 4 is (10, 65).
    EXPECT_EQ(Joystick::getJoystickCenter(7), 10);
    EXPECT_EQ(Joystick::getJoystickCenter(7, false), 65);
    EXPECT_TRUE(moving->outerImage->visible());
    game->touchEnd(2, 40, 260);
    game->advance(16);
    EXPECT_FALSE(moving->outerImage->visible());
}

TEST(JoystickImages, TheSuffixFollowsTheEngineScale) {
    // The scale is static and shared with other tests, so it is put back at the end.
    const rt::Float saved = Engine::SCALE;
    struct Case {
        rt::Float scale;
        const char* path;
    } cases[] = {
        {1,   "assets/data/ring.png"     },
        {1.5, "assets/data/ring@1.5x.png"},
        {2,   "assets/data/ring@2x.png"  },
        {3,   "assets/data/ring@4x.png"  },
        {4,   "assets/data/ring@4x.png"  }
    };
    for (const auto& c : cases) {
        Engine::SCALE = c.scale;
        EXPECT_EQ(Joystick::imagePath("ring"), c.path);
    }
    Engine::SCALE = saved;
}

}  // namespace
}  // namespace tindral::test
