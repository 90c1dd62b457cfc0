/*
 * Runs the screen transitions in simulated time and checks what they paint, through composed
 * pixels, recorded drawing commands and public fields. The fixture puts a small engine into static
 * state, and the transitions read their screen size and layers from there, so the screen has to be
 * set up before a transition is made. A typical test calls start, moves time on with steps, calls
 * draw for the kinds that repaint themselves, and then reads the result. Cleanup has to take the
 * transition off its layer again, and several tests call it twice to show that a second call does
 * no harm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/system/Random.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/graphics/GraphicsFixtures.h"
#include "tindral/graphics/transitions/BlindsTransition.h"
#include "tindral/graphics/transitions/BubblesTransition.h"
#include "tindral/graphics/transitions/CircleTransition.h"
#include "tindral/graphics/transitions/CrossfadeTransition.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/graphics/transitions/PixelizeTransition.h"
#include "tindral/graphics/transitions/RectangleTransition.h"
#include "tindral/graphics/transitions/SlideTransition.h"
#include "tindral/utils/motion/TweenManager.h"

using namespace tindral;
using namespace tindral::graphics::transitions;
using platform::Graphics;

namespace {

// An engine with its layers and a screen of screenW × screenH logical pixels at scale 2: the colour layer is
// green, the scene a red left half with one blue pixel at (2, 4) of the picture.
class Transitions : public ::testing::Test {
protected:
    void SetUp() override { screen(20, 30, 2); }
    // Replaces the whole engine, so a test may call it again for another size, but only before it
    // makes its transitions: some work out their extent in the constructor. Width and height are
    // logical; 20 × 30 at scale 2 gives 40 × 60 real pixels, the unit of the coordinates passed to
    // pixel().
    void screen(int w, int h, double scale) {
        Engine::screenWidth = w;
        Engine::screenHeight = h;
        Engine::screenWidthHalf = w / 2;
        Engine::screenHeightHalf = h / 2;
        Engine::SCALE = scale;
        engine = std::make_shared<Engine>();
        engine->transitionLayer = std::make_shared<platform::Sprite>();
        engine->colorLayer = std::make_shared<platform::Shape>();
        engine->master = std::make_shared<platform::Sprite>();
        const double W = w * scale, H = h * scale;
        auto& c = *engine->colorLayer->graphics();
        c.beginFill(0x00FF00);
        c.drawRect(0, 0, W, H);
        c.endFill();
        // The bitmap is only half as wide as the screen, so the green layer shows through on the
        // right. One picture thus gives two colours: red says the scene is visible, green says
        // nothing of the scene lies there. On the 40 pixel screen the border is at x = 20.
        auto scene = std::make_shared<platform::BitmapData>(int(W / 2), int(H), true, 0xFFFF0000);
        // The one blue pixel marks an exact position. The pixelize test relies on (2, 4) being the
        // sample point of its first block, so moving it breaks that test.
        scene->setPixel32(2, 4, 0xFF0000FF);
        engine->master->addChild(std::make_shared<platform::Bitmap>(scene));
        Engine::engine = engine;
        // A fixed seed makes the random bubble positions the same on each run.
        platform::Random::seed(7);
    }
    void TearDown() override {
        // Tweens and the engine fields are static and outlive the fixture. A tween left over from
        // one test would otherwise go on moving during the steps of the next.
        utils::motion::TweenManager::resetStatics();
        Engine::engine = nullptr;
        Engine::screenWidth = Engine::screenHeight = Engine::screenWidthHalf = Engine::screenHeightHalf = 0;
        Engine::SCALE = 1;
    }
    // k logic steps of 10 ms, as the engine runs them: tweens first, then the transition.
    static void steps(Transition& t, int k) {
        for (int i = 0; i < k; ++i) {
            // With the tweens moved first, the transition's update sees values that belong to the
            // same 10 ms. The number of steps is the duration in seconds times 100, so 0.25 s
            // takes 25.
            utils::motion::TweenManager::update(10);
            t.update(10);
        }
    }
    // The transition layer over the scene, as the screen shows it.
    uint32_t pixel(int x, int y) {
        // A new transparent bitmap for each call, so nothing from an earlier frame shows through.
        // The layers are drawn from back to front; another order would hide the transition behind
        // the scene.
        platform::BitmapData screen(int(Transition::screenW()), int(Transition::screenH()), true, 0);
        screen.draw(*engine->colorLayer);
        screen.draw(*engine->master);
        screen.draw(*engine->transitionLayer);
        // To look at a transition: TINDRAL_TRANSITION_PNG=folder writes each screen a test reads.
        if (const char* folder = std::getenv("TINDRAL_TRANSITION_PNG")) {
            // The counter is static, so the numbers run on across the tests of one process and no
            // screen overwrites an earlier one. The folder has to exist: the stream does not
            // create it, and a failed open passes silently.
            static int n = 0;
            const auto png = screen.encodePNG();
            std::ofstream(std::string(folder) + "/screen-" + std::to_string(n++) + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        return screen.getPixel32(x, y);
    }

    std::shared_ptr<Engine> engine;
};

// The base class with duration 0 is active and complete straight from the constructor. With
// another duration start() changes neither flag, so making it active is left to the derived kinds.
// reset() clears only the complete flag.
TEST_F(Transitions, BaseTransitionOfZeroIsDoneAtBirthAndOthersNeverStart) {
    Transition zero(0), one(1);
    EXPECT_TRUE(zero.isActive());
    EXPECT_TRUE(zero.isComplete());
    one.start();
    EXPECT_FALSE(one.isActive());
    EXPECT_FALSE(one.isComplete());
    zero.reset();
    EXPECT_FALSE(zero.isComplete());
    EXPECT_TRUE(zero.isActive());
    // The tests below pass directions as plain strings such as "in", so these values are part of
    // the interface.
    EXPECT_EQ(Transition::IN, "in");
    EXPECT_EQ(Transition::THROUGH, "through");
}

// Every coloured kind made without a colour paints opaque black; one given is kept as it is.
TEST_F(Transitions, ColouredKindsDefaultToOpaqueBlack) {
    // GIVEN has a zero top byte on purpose: it must come back unchanged, without an opaque alpha
    // added.
    constexpr rt::Int BLACK = static_cast<rt::Int>(0xFF000000u), GIVEN = 0x123456;
    EXPECT_EQ(FadeOutTransition(0.25).color, BLACK);
    EXPECT_EQ(FadeInTransition(0.25).color, BLACK);
    EXPECT_EQ(BlindsTransition(Transition::OUT, 0.25).color, BLACK);
    EXPECT_EQ(BubblesTransition(Transition::IN, 0.25).color, BLACK);
    EXPECT_EQ(CircleTransition(Transition::IN, 0.25).color, BLACK);
    EXPECT_EQ(RectangleTransition(Transition::OUT, 0.25).color, BLACK);
    EXPECT_EQ(FadeInTransition(0.25, GIVEN).color, GIVEN);
    EXPECT_EQ(BlindsTransition(Transition::IN, 0.25, 4, GIVEN).color, GIVEN);
    EXPECT_EQ(RectangleTransition(Transition::IN, 0.25, GIVEN).color, GIVEN);
    const BubblesTransition bubbles(Transition::OUT, 0.25, 7, GIVEN);
    EXPECT_EQ(bubbles.color, GIVEN);
    EXPECT_EQ(bubbles.numBubbles, 7);
    EXPECT_EQ(bubbles.direction, Transition::OUT);
}

TEST_F(Transitions, FadesRunTheirAlphaOverTheDurationInTenMillisecondSteps) {
    struct Case {
        std::shared_ptr<FadeOutTransition> fade;
        double from, to;
    };
    // The second colour carries an alpha byte of 0x7F, to show that it has no effect on the fill:
    // 0x7F1F0E1C has to paint 0x1F0E1C at alpha 1.
    for (Case c : {Case{std::make_shared<FadeOutTransition>(0.25), 0, 1},
                   Case{std::make_shared<FadeInTransition>(0.25, 0x7F1F0E1C), 1, 0}}) {
        auto& fade = *c.fade;
        fade.start();
        ASSERT_TRUE(fade.rect);
        EXPECT_EQ(engine->transitionLayer->numChildren(), 1);
        EXPECT_DOUBLE_EQ(fade.rect->alpha(), c.from);
        steps(fade, 10);
        // After 10 of 25 steps the fade out stands at 0 + 1 × 0.4 = 0.4 and the fade in at 1 − 0.4
        // = 0.6.
        EXPECT_NEAR(fade.rect->alpha(), c.from + (c.to - c.from) * 10 / 25, 1e-9);
        EXPECT_FALSE(fade.isComplete());
        steps(fade, 15);
        EXPECT_DOUBLE_EQ(fade.rect->alpha(), c.to);
        EXPECT_TRUE(fade.isComplete());
        // The shape overhangs the screen by 4 and fills opaque with the colour's low 24 bits.
        const auto rects = gfx::commandsOf(*fade.rect->graphics(), Graphics::Op::DrawRect);
        ASSERT_EQ(rects.size(), 1u);
        // 20 × 2 + 4 = 44 wide, and 30 × 2 + 4 = 64 high.
        EXPECT_EQ(rects[0].width, 44);
        EXPECT_EQ(rects[0].height, 64);
        const auto fills = gfx::commandsOf(*fade.rect->graphics(), Graphics::Op::BeginFill);
        EXPECT_EQ(fills[0].color, static_cast<uint32_t>(fade.color) & 0xFFFFFF);
        EXPECT_EQ(fills[0].alpha, 1);
        fade.cleanup();
        fade.cleanup();
        EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    }
    EXPECT_EQ(FadeOutTransition(1).color & 0xFFFFFF, 0);
}

// 0.0004 s is 0.4 ms, less than one unit of the millisecond clock, so the fade is complete without
// a single step. A negative duration must not hang either; it is checked after one step.
TEST_F(Transitions, ADurationBelowAMillisecondCompletesInsideStart) {
    auto fade = std::make_shared<FadeOutTransition>(0.0004);
    fade->start();
    EXPECT_TRUE(fade->isComplete());
    auto backwards = std::make_shared<FadeInTransition>(-1);
    backwards->start();
    steps(*backwards, 1);
    EXPECT_TRUE(backwards->isComplete());
}

TEST_F(Transitions, CrossfadeShowsTheOldPictureFadingOverTheLiveScene) {
    auto old = std::make_shared<platform::Sprite>();
    auto blue = std::make_shared<platform::Shape>();
    blue->graphics()->beginFill(0x0000FF);
    blue->graphics()->drawRect(0, 0, 40, 60);
    blue->graphics()->endFill();
    old->addChild(blue);
    auto made = std::make_shared<CrossfadeTransition>(old, 0.1);
    auto& fade = *made;
    fade.start();
    steps(fade, 0);
    // Updates the transition without moving the tweens. The old picture must still be fully
    // opaque, because its alpha comes from the tween and not from update().
    fade.update(10);
    EXPECT_EQ(pixel(30, 30), 0xFF0000FFu);
    steps(fade, 5);
    // The point lies right of the red half, so blue fades over green. At 50 of 100 ms both
    // channels are near half of 255, with a tolerance of 2 for rounding in the blend.
    const uint32_t half = pixel(30, 30);
    EXPECT_NEAR(int(half & 0xFF), 128, 2);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 127, 2);
    steps(fade, 5);
    EXPECT_TRUE(fade.isComplete());
    EXPECT_EQ(pixel(30, 30), 0xFF00FF00u);
    fade.cleanup();
    EXPECT_EQ(fade.oldImg, nullptr);
}

TEST_F(Transitions, BlindsGrowOrNarrowInTheirSlots) {
    // 40 pixels wide, 10 blinds: slots of 4; at half time every blind is 2 wide.
    struct Case {
        const char* direction;
        double firstX;
    };
    // An "out" blind grows from the left edge of its slot, so it covers x 0 and 1 at half time. An
    // "in" blind shrinks towards the right edge and still covers x 2 and 3.
    for (Case c : {Case{"out", 0}, Case{"in", 2}}) {
        SCOPED_TRACE(c.direction);
        auto made = std::make_shared<BlindsTransition>(c.direction, 0.1, 10, 0x123456);
        auto& blinds = *made;
        blinds.start();
        steps(blinds, 5);
        blinds.draw(nullptr);
        const auto rects = gfx::commandsOf(*blinds.graphics, Graphics::Op::DrawRect);
        ASSERT_EQ(rects.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_DOUBLE_EQ(rects[i].x, c.firstX + 4 * i);
            EXPECT_DOUBLE_EQ(rects[i].width, 2);
            EXPECT_DOUBLE_EQ(rects[i].height, 60);
        }
        EXPECT_EQ(pixel(int(c.firstX), 10), 0xFF123456u);
        // For "out" this is x = 2, the open rest of the first slot; for "in" it is x = 4, the
        // opened part of the second. Row 10 stays clear of the blue pixel in row 4.
        EXPECT_EQ(pixel(int(c.firstX) + 2, 10) & 0xFFFFFF, 0xFF0000u);
        steps(blinds, 5);
        EXPECT_TRUE(blinds.isComplete());
        blinds.cleanup();
    }
    // The capture has to exist before the transition, since the message is already written in the
    // constructor. "through" is a constant of the base class, yet blinds reject it and count as
    // complete at once.
    rt::TraceCapture traces;
    BlindsTransition through("through", 1);
    EXPECT_TRUE(through.isComplete());
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("Invalid transition direction: through"), std::string::npos);
}

TEST_F(Transitions, CircleOpensOntoTheLiveScene) {
    screen(80, 130, 4);
    auto made = std::make_shared<CircleTransition>("in", 1);
    auto& in = *made;
    // The screen is 320 × 520, so a corner lies √(160² + 260²) ≈ 305.3 from the centre. Rounded up
    // to 306, the circle reaches past every corner and leaves no covered pixel at the end.
    EXPECT_EQ(in.endRadius, 306);
    EXPECT_EQ(CircleTransition("out", 1).beginRadius, 306);
    in.start();
    in.draw(nullptr);
    EXPECT_EQ(pixel(160, 260), 0xFF000000u) << "covered at the start";
    steps(in, 50);
    in.draw(nullptr);
    EXPECT_EQ(pixel(160, 260), 0xFF00FF00u) << "the scene at the centre";
    // 60 pixels left of the centre, well inside the half-time radius of 153 and within the red
    // half, which ends at x = 159.
    EXPECT_EQ(pixel(100, 260), 0xFFFF0000u);
    EXPECT_EQ(pixel(0, 0), 0xFF000000u) << "radius 153 does not reach the corner";
    steps(in, 50);
    in.draw(nullptr);
    EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
    in.cleanup();
    in.cleanup();
}

TEST_F(Transitions, BubblesLayOutAJitteredGridCentredOnTheScreen) {
    screen(80, 130, 4);
    struct Case {
        int requested, laidOut;
    };
    // The count asked for is an upper bound, as only whole rows and columns are laid out: 50 gives
    // 9 rows of 5, 100 gives 12 rows of 7. One bubble, zero or a negative count give an empty
    // grid, which must still draw and complete.
    for (Case c : {Case{50, 45}, Case{100, 84}, Case{1, 0}, Case{3, 2}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.requested);
        auto made = std::make_shared<BubblesTransition>("out", 1, c.requested, 0x0000FF);
        auto& bubbles = *made;
        bubbles.start();
        EXPECT_EQ(int(bubbles.bubblePositions.size()), c.laidOut);
        bubbles.draw(nullptr);
        steps(bubbles, 100);
        EXPECT_TRUE(bubbles.isComplete());
        bubbles.cleanup();
    }
    auto madeFifty = std::make_shared<BubblesTransition>("in", 1);
    auto& fifty = *madeFifty;
    fifty.start();
    // A cell is 520 / 9 ≈ 57.8 wide, with a diagonal of about 81.7, rounded up to 82. A bubble of
    // that radius covers its whole cell wherever in it the centre falls.
    EXPECT_EQ(fifty.endRadius, 82);
    const double spacing = 520.0 / 9;
    for (size_t i = 0; i < fifty.bubblePositions.size(); ++i) {
        // Positions are stored row by row, five to a row. Five cells take about 288.9 of the 320
        // pixels, which leaves a margin of some 15.5 on each side. The bounds allow for the
        // rounding and hold for any jitter within a cell.
        const double cellX = 15.5 + spacing * (i % 5), cellY = spacing * (i / 5);
        EXPECT_GE(fifty.bubblePositions[i].x, cellX);
        EXPECT_LE(fifty.bubblePositions[i].x, cellX + 58);
        EXPECT_GE(fifty.bubblePositions[i].y, cellY);
        EXPECT_LE(fifty.bubblePositions[i].y, cellY + 58);
    }
    fifty.draw(nullptr);
    EXPECT_EQ(pixel(200, 300), 0xFF000000u) << "\"in\" starts covered";
    steps(fifty, 100);
    fifty.draw(nullptr);
    EXPECT_EQ(pixel(200, 300), 0xFF00FF00u);
}

TEST_F(Transitions, PixelizeSamplesEachBlockAtItsCentre) {
    screen(80, 130, 4);
    auto made = std::make_shared<PixelizeTransition>(1, 15, 1);
    auto& pixelize = *made;
    pixelize.start();
    pixelize.draw(nullptr);
    // Blocks of 15 on 320 × 520 need 22 columns and 35 rows, which cover 330 × 525 and so overhang
    // by 10 and 5. Half of that lies before the screen, so the first block starts at (−5, −3), and
    // its centre, 7 further on, is (2, 4).
    EXPECT_EQ(pixelize.c, 22);
    EXPECT_EQ(pixelize.r, 35);
    EXPECT_EQ(pixelize.xOverflow, 10);
    EXPECT_EQ(pixelize.yOverflow, 5);
    EXPECT_EQ(pixelize.halfSize, 7);
    // The first block takes the scene's pixel (2, 4), the blue one, and fills x 0 to 9 and y 0 to 11.
    EXPECT_EQ(pixelize.displayImg->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixelize.displayImg->getPixel32(9, 11), 0xFF0000FFu);
    EXPECT_EQ(pixelize.displayImg->getPixel32(10, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelize.displayImg->getPixel32(0, 12), 0xFFFF0000u);
    // The last fourteenth shows the scene itself.
    steps(pixelize, 94);
    // At 94 of 100 steps the size is 15 − 14 × 0.94 = 1.84, cut to 1. Each block is then one
    // pixel, so the blue is back at (2, 4) alone.
    pixelize.draw(nullptr);
    EXPECT_EQ(pixelize.displayImg->getPixel32(2, 4), 0xFF0000FFu);
    EXPECT_EQ(pixelize.displayImg->getPixel32(0, 0), 0xFFFF0000u);
    pixelize.cleanup();
    pixelize.cleanup();
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);

    // Sizes below 1 are raised to 1 in the constructor, so the block count never divides by zero.
    auto zero = std::make_shared<PixelizeTransition>(1, 0, -3);
    EXPECT_EQ(zero->beginPixelSize, 1);
    EXPECT_EQ(zero->endPixelSize, 1);
    zero->start();
    zero->draw(nullptr);
    EXPECT_EQ(zero->displayImg->getPixel32(2, 4), 0xFF0000FFu);
}

TEST_F(Transitions, RectangleOpensOrClosesACentredWindowOntoTheScene) {
    // 40 by 60: at half time the opening is 20 by 30 at (10, 15).
    auto made = std::make_shared<RectangleTransition>("in", 0.1, 0x123456);
    auto& in = *made;
    EXPECT_EQ(in.endWidth, 40);
    EXPECT_EQ(in.endHeight, 60);
    in.start();
    EXPECT_EQ(pixel(20, 30), 0xFF123456u) << "covered before the first draw";
    in.draw(nullptr);
    EXPECT_EQ(pixel(20, 30), 0xFF123456u) << "an opening of nothing";
    steps(in, 5);
    in.draw(nullptr);
    const auto rects = gfx::commandsOf(*in.graphics, Graphics::Op::DrawRect);
    // The fill holds two rectangles, and the second is the opening: the scene shows where it lies.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_DOUBLE_EQ(rects[1].x, 10);
    EXPECT_DOUBLE_EQ(rects[1].y, 15);
    EXPECT_DOUBLE_EQ(rects[1].width, 20);
    EXPECT_DOUBLE_EQ(rects[1].height, 30);
    EXPECT_EQ(pixel(10, 15), 0xFFFF0000u);
    // The opening spans x 10 to 29 and y 15 to 44. This is its last pixel, and the two checks
    // below sit just outside its left and right edges.
    EXPECT_EQ(pixel(29, 44), 0xFF00FF00u);
    EXPECT_EQ(pixel(9, 15), 0xFF123456u);
    EXPECT_EQ(pixel(30, 30), 0xFF123456u);
    steps(in, 5);
    in.draw(nullptr);
    EXPECT_TRUE(in.isComplete());
    EXPECT_EQ(pixel(2, 4), 0xFF0000FFu);
    EXPECT_EQ(pixel(39, 59), 0xFF00FF00u);
    in.cleanup();
    in.cleanup();
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);

    auto out = std::make_shared<RectangleTransition>("out", 0.1, 0x123456);
    out->start();
    out->draw(nullptr);
    EXPECT_EQ(pixel(20, 30), 0xFF00FF00u) << "out starts from the scene";
    steps(*out, 10);
    out->draw(nullptr);
    EXPECT_TRUE(out->isComplete());
    EXPECT_EQ(pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(pixel(39, 59), 0xFF123456u);
    out->cleanup();

    rt::TraceCapture traces;
    auto through = std::make_shared<RectangleTransition>("through", 1);
    EXPECT_TRUE(through->isComplete());
    EXPECT_EQ(through->beginWidth + through->endWidth + through->beginHeight + through->endHeight, 0);
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("Invalid transition direction: through"), std::string::npos);
    // A rejected direction still has to survive start and draw. With no size to open, it paints
    // the default black everywhere.
    through->start();
    through->draw(nullptr);
    EXPECT_EQ(pixel(20, 30), 0xFF000000u) << "no opening, the whole screen in the colour";
    through->cleanup();
}

TEST_F(Transitions, SlidePushesTheOldPictureOffAsTheLiveSceneComesIn) {
    // The old picture: green with a red left half. After start the live scene turns blue all over.
    struct Case {
        const char* direction;
        int newX, newY;  // a point the live scene covers at half time
        int oldX, oldY;  // a point the old picture covers then
        uint32_t old;    // what the old picture shows there
    };
    // The direction names the side the live scene comes in from. At half time the shift is 20
    // across or 30 down: for "left", x = 25 shows the old picture's x = 5, red; for "right", x = 5
    // shows its x = 25, green.
    const Case cases[] = {
        {"left", 5, 30, 25, 30, 0xFFFF0000u},
        {"right", 25, 30, 5, 30, 0xFF00FF00u},
        {"up", 5, 10, 5, 40, 0xFFFF0000u},
        {"down", 5, 40, 5, 10, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // Each direction needs a new engine, as the blue shape added below would otherwise stay in
        // the scene and be part of the next old picture.
        TearDown();
        SetUp();
        auto made = std::make_shared<SlideTransition>(engine->master, engine->colorLayer, 0.1, c.direction);
        auto& slide = *made;
        slide.start();
        EXPECT_EQ(pixel(5, 30), 0xFFFF0000u) << "the still picture from the first frame";
        auto blue = std::make_shared<platform::Shape>();
        blue->graphics()->beginFill(0x0000FF);
        blue->graphics()->drawRect(0, 0, 40, 60);
        blue->graphics()->endFill();
        // Changing the scene after start tells the two pictures apart: the old one is a still and
        // keeps its red and green, while the incoming one is live and shows the blue.
        engine->master->addChild(blue);
        steps(slide, 5);
        slide.draw(nullptr);
        EXPECT_EQ(pixel(c.newX, c.newY), 0xFF0000FFu);
        EXPECT_EQ(pixel(c.oldX, c.oldY), c.old);
        steps(slide, 5);
        slide.draw(nullptr);
        EXPECT_TRUE(slide.isComplete());
        EXPECT_EQ(pixel(c.oldX, c.oldY), 0xFF0000FFu) << "the live scene fills the screen";
        slide.cleanup();
        slide.cleanup();
        EXPECT_EQ(slide.sceneSpr, nullptr);
        EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
    }
    rt::TraceCapture traces;
    SlideTransition through(engine->master, engine->colorLayer, 1, "through");
    EXPECT_TRUE(through.isComplete());
    // The rejected direction leaves the live scene without a horizontal offset.
    EXPECT_EQ(through.newSceneMatrix.tx, 0);
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("Invalid slide direction: through"), std::string::npos);
    EXPECT_EQ(SlideTransition::SLIDE_UP, "up");
    EXPECT_EQ(SlideTransition::SLIDE_RIGHT, "right");
}

}  // namespace
