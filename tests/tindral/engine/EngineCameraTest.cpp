/*
 * Plays short stretches of a running game and checks what reaches the screen: camera position,
 * shake, zoom, full screen, the statistics overlay, shader effects and scene fades. Most tests use
 * the fixture whose frames are not drawn, call the engine directly and read its static screen
 * values, which belong to the class and not to one engine object. Where a trace matters, a test
 * takes a mark first and then looks at the lines added since. Effects and fades are judged by the
 * colour of one screen pixel, so they run in a second fixture that draws through GL and skips its
 * tests where no GL context exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Universal.h"
#include "platform/app/App.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/system/Memory.h"
#include "platform/system/Random.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/debug/Stats.h"
#include "tindral/graphics/GLUtil.h"
#include "tindral/graphics/shaders/GrayscaleShader.h"
#include "tindral/graphics/shaders/InvertShader.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Scene.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/scene/Layer.h"

using namespace tindral;

namespace {

using Camera = test::RunningGame;

// Looks for the text anywhere in a line, because traced lines can carry a class and line prefix
// before the message. An empty list gives false.
bool traced(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(Camera, FollowsItsActorAndStaysInsideTheScene) {
    auto& e = engine();
    e.camera = std::make_shared<models::Actor>();
    Engine::SCALE = 4;
    Engine::screenWidth = 80;
    Engine::screenHeight = 130;
    Engine::screenWidthHalf = 40;
    Engine::screenHeightHalf = 65;
    struct Case {
        int sceneW, sceneH;
        double x, y, cameraX, cameraY;
    };
    // The camera is the scene point minus half a screen, times SCALE, kept between 0 and scene
    // size minus screen size. For the first case x is (80 - 40) * 4 = 160 and y is (130 - 65) * 4
    // = 260. Point 500 is held at (160 - 80) * 4 = 320 and (260 - 130) * 4 = 520. A scene smaller
    // than the screen, 40 x 60, leaves no room to move and stays at 0.
    for (Case c : {Case{160, 260, 80, 130, 160, 260}, Case{160, 260, 0, 0, 0, 0}, Case{160, 260, 500, 500, 320, 520},
                   Case{40, 60, 80, 130, 0, 0}}) {
        Engine::sceneWidth = c.sceneW;
        Engine::sceneHeight = c.sceneH;
        e.moveCamera(c.x, c.y);
        EXPECT_EQ(Engine::cameraX, c.cameraX) << c.x;
        EXPECT_EQ(Engine::cameraY, c.cameraY) << c.y;
    }
    auto actor = std::make_shared<models::Actor>();
    // The camera aims at the middle of the actor's cached box, not at its corner: 70 + 20 / 2 = 80
    // and 120 + 20 / 2 = 130, which is the first case above again.
    actor->colX = 70;
    actor->colY = 120;
    actor->cacheWidth = 20;
    actor->cacheHeight = 20;
    Engine::sceneWidth = 160;
    Engine::sceneHeight = 260;
    e.cameraFollow(actor, false, false);
    EXPECT_EQ(e.camera->realX, 80);
    EXPECT_EQ(Engine::cameraY, 260);
    // The arguments go top, left, bottom, right. Each padding gets its own decimal digit in the
    // sum, 1 + 20 + 300 + 4000, so two swapped sides would change the number.
    e.setOffscreenTolerance(1, 2, 3, 4);
    EXPECT_EQ(Engine::paddingTop + Engine::paddingLeft * 10 + Engine::paddingBottom * 100 + Engine::paddingRight * 1000,
              4321);
}

TEST_F(Camera, ShakeMovesTheSceneWithinItsAmplitudeForItsDuration) {
    auto& e = engine();
    // The shake offsets are random; a fixed seed makes the run repeatable.
    platform::Random::seed(3);
    e.shakeScreen(0.1, 0.5);
    EXPECT_EQ(e.shakeTimer, 500);
    // The amplitude is a fraction of the screen, taken in window pixels: with an 80 x 130 screen
    // at scale 4 the reach is 32 across and 52 down.
    const double reachX = 0.1 * Engine::screenWidth * Engine::SCALE,
                 reachY = 0.1 * Engine::screenHeight * Engine::SCALE;
    bool moved = false;
    // 49 steps of 10 ms use up 490 of the 500 ms, so the shake must still be on after each of
    // them. The 50th step, after the loop, ends it and puts the scene back at 0.
    for (int step = 1; step < 50; ++step) {
        e.update(10);
        ASSERT_TRUE(e.isShaking) << step;
        EXPECT_LE(std::abs(e.master->x()), reachX);
        EXPECT_LE(std::abs(e.master->y()), reachY);
        moved = moved || e.master->x() != 0;
    }
    EXPECT_TRUE(moved);
    e.update(10);
    EXPECT_FALSE(e.isShaking);
    EXPECT_EQ(e.master->x(), 0);
    EXPECT_EQ(e.master->y(), 0);
    // Stopping by hand long before the second is over must clear the timer too, not just the flag.
    e.shakeScreen(0.2, 1);
    e.stopShakingScreen();
    EXPECT_FALSE(e.isShaking);
    EXPECT_EQ(e.shakeTimer, 0);
}

TEST_F(Camera, ZoomScalesTheRootAndTheScreenButKeepsTheHud) {
    auto& e = engine();
    const int w = Engine::screenWidth, h = Engine::screenHeight;
    const double sx = Engine::unzoomedScaleX;
    auto mark = game->mark();
    // NaN compares false with every number, so a plain test for "less than or equal to 0" would
    // let it through. It has to be refused like 0 and -1: one trace for each value and the
    // multiplier still 1.
    for (double bad : {0.0, -1.0, std::nan("")}) e.setZoom(bad);
    EXPECT_EQ(game->tracesSince(mark).size(), 3u);
    EXPECT_TRUE(traced(game->tracesSince(mark), "You cannot set Zoom less than or equal to 0"));
    EXPECT_EQ(e.zoomMultiplier, 1);

    // Zooming in shows less of the scene, so the screen size is divided by the zoom while the
    // root's scale is multiplied by it. The HUD layer gets the inverse, 0.5, and 2 * 0.5 = 1 keeps
    // it at its old size. The scroll rectangle is in window pixels, hence the factor SCALE.
    e.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, w / 2);
    EXPECT_EQ(Engine::screenHeight, h / 2);
    EXPECT_EQ(Engine::screenScaleX, sx * 2);
    EXPECT_EQ(e.root->scaleX(), sx * 2);
    EXPECT_EQ(e.hudLayer->scaleX(), 0.5);
    ASSERT_TRUE(e.root->scrollRect());
    EXPECT_EQ(e.root->scrollRect()->width, w / 2 * Engine::SCALE);
    // The size is worked out from the unzoomed screen. Derived from the current one, a second zoom
    // of 2 would halve it again.
    e.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, w / 2);
    // With false as the second argument the scale goes to 4 but the screen size stays as zoom 2
    // left it.
    e.setZoom(4, false);
    EXPECT_EQ(Engine::screenWidth, w / 2);
    EXPECT_EQ(Engine::screenScaleY, Engine::unzoomedScaleY * 4);
}

TEST_F(Camera, FullScreenFollowsTheWindowAndEscape) {
    auto& e = engine();
    auto mark = game->mark();
    e.setFullScreen(true);
    // A repeated request is carried out and traced again, not dropped, so two lines are expected.
    e.setFullScreen(true);
    auto lines = game->tracesSince(mark);
    int sets = 0;
    for (const auto& l : lines) sets += l.find("Set fullScreen: true") != std::string::npos;
    EXPECT_EQ(sets, 2);
    EXPECT_TRUE(e.isFullScreen);
    EXPECT_FALSE(e.ignoreResize);

    // A resize while the screen is rebuilt does not leave full screen; one after it, with the window out of
    // full screen, does.
    e.ignoreResize = true;
    e.onWindowResize(nullptr);
    EXPECT_TRUE(e.isFullScreen);
    e.ignoreResize = false;
    game->stage().window()->setFullscreenFlag(false);
    e.onWindowRestore();
    EXPECT_TRUE(game->stage().window()->fullscreen()) << "restore marks the window full screen again";
    // The restore has just set the window's flag, so it is cleared once more for the resize to
    // find the window out of full screen.
    game->stage().window()->setFullscreenFlag(false);
    e.onWindowResize(nullptr);
    EXPECT_FALSE(e.isFullScreen);

    // Key code 27 is Escape. It leaves full screen but must not enter it, so the first press, made
    // in a window, changes nothing.
    auto escape = std::make_shared<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, true, false, 27, 27);
    e.onKeyDown(escape);
    EXPECT_FALSE(e.isFullScreen);
    e.onWindowFullScreen();
    EXPECT_TRUE(e.isFullScreen);
    e.onKeyDown(escape);
    EXPECT_FALSE(e.isFullScreen);
    e.toggleFullScreen();
    EXPECT_TRUE(e.isFullScreen);
    e.toggleFullScreen();
}

// Full screen in the FULLSCREEN mode widens the screen at the same asset scale: a repeated background is tiled
// again to cover it.
TEST(ScreenReload, ARepeatedBackgroundCoversAScreenResizedAtTheSameScale) {
    test::kit::GameKit kit;
    kit.atlas(0, "Everywhere", {1}, true);
    kit.background(1, "Stars", 40, 40).repeats = true;
    auto& scene = kit.scene(0, "Sky");
    scene.width = 80;
    scene.height = 130;
    scene.layers = {test::kit::mbs::Layer{
        .kind = test::kit::mbs::Layer::ImageBackground, .id = 0, .name = "Stars", .resourceID = 1}};
    test::engine::EngineHarness game(kit, test::engine::EngineHarness::Options{.render = false});
    // The resource is held across the switch to full screen: the new image has to appear in this
    // same object.
    auto stars = Data::get()->resources->get(1).as<models::background::ImageBackground>();
    ASSERT_TRUE(stars && stars->img);
    // The 40 x 40 tile is repeated until it covers the 80 x 130 screen at scale 4, which is 320 x
    // 520 pixels.
    EXPECT_GE(stars->img->width(), 320);
    EXPECT_GE(stars->img->height(), 520);

    Config::scaleMode = 1;
    game.engine().setFullScreen(true);
    // The asset scale is still 4x, so a changed scale cannot be what renews the image. The wider
    // screen alone must cause it, and 480 x 270 at scale 4 needs at least 1920 x 1080 pixels.
    ASSERT_EQ(Engine::IMG_BASE, "4x");
    ASSERT_EQ(Engine::screenWidth, 480);
    ASSERT_TRUE(stars->img);
    EXPECT_GE(stars->img->width(), 480 * 4);
    EXPECT_GE(stars->img->height(), 270 * 4);
}

TEST_F(Camera, TheStatisticsOverlayComesOnceAndGoesWithItsDrawing) {
    auto& e = engine();
    e.setStatsVisible(true);
    // This reference keeps the overlay alive after the engine drops its own, so its cleared
    // drawing can be inspected at the end.
    auto stats = e.stats;
    ASSERT_TRUE(stats);
    e.setStatsVisible(true);
    EXPECT_EQ(e.stats, stats);
    int onStage = 0;
    // Compares addresses and adds each match as 1, so an overlay put on the stage twice would give
    // 2.
    for (int i = 0; i < game->stage().numChildren(); ++i) onStage += game->stage().getChildAt(i).get() == stats.get();
    EXPECT_EQ(onStage, 1);
    EXPECT_EQ(stats->x(), game->stage().stageWidth() - 70);

    // 2 / 9.54e-7 is about 2096436.06, and the conversion to an integer cuts the fraction off.
    // Multiplied back, that would be slightly under 2; one more byte puts it slightly over, so the
    // text reads 2 even if the figure is cut down.
    debug::Stats::totalMemory = [] { return std::uint64_t(2 / 9.54e-7) + 1; };
    // 70 frames of 20 ms make 1.4 seconds of game time before the texts and the graph are read.
    for (int i = 0; i < 70; ++i) game->advance(20);
    EXPECT_EQ(stats->memStr, "MEM: 2");
    EXPECT_EQ(stats->fpsStr.rfind("FPS: ", 0), 0u);
    EXPECT_NE(stats->fpsStr.find(" / 60"), std::string::npos);
    // Memory and peak memory of 2 share row 42, the peak drawn last; 20 ms frames put the frame time at row 40.
    EXPECT_EQ(stats->graph->getPixel(debug::Stats::XPOS, 42), 0xFF0070u);
    EXPECT_EQ(stats->graph->getPixel(debug::Stats::XPOS, 40), 0x00FF00u);
    // The function is static and outlives this test, so the real memory reading is put back.
    debug::Stats::totalMemory = [] { return platform::Memory::totalMemory(); };

    e.setStatsVisible(false);
    EXPECT_EQ(e.stats, nullptr);
    EXPECT_EQ(stats->numChildren(), 0);
    EXPECT_TRUE(stats->graphics()->empty());
}

TEST(StatsFigures, MemoryRowsAndTheTextureLimit) {
    struct Mem {
        double mb;
        int row;
    };
    // The row stops growing at 48, which 1250 and 100000 both reach, while 0 lands below zero at
    // -2. Callers have to expect a negative row.
    for (Mem m : {Mem{0, -2}, Mem{2, 8}, Mem{1250, 48}, Mem{100000, 48}})
        EXPECT_EQ(debug::Stats::normalizeMem(m.mb), m.row) << m.mb;
    struct Limit {
        std::optional<int> reported;
        int limit;
    };
    // The limit is half of the reported size and at most 4096: 16384 / 2 = 8192 is cut to 4096,
    // and 4096 gives 2048. Half of 1 is 0 in whole numbers, the same result as when no size is
    // reported.
    for (Limit l : {Limit{16384, 4096}, Limit{8192, 4096}, Limit{4096, 2048}, Limit{1, 0}, Limit{std::nullopt, 0}})
        EXPECT_EQ(graphics::GLUtil::limitFor(l.reported), l.limit);
}

TEST_F(Camera, TheTextureHelperStartsOnceAndReleasedImagesStayDrawable) {
    // Puts the helper back to its state before any start, so the first call below does the work
    // and traces one line, and the second stays silent.
    graphics::GLUtil::resetStatics();
    rt::TraceCapture traces;
    graphics::GLUtil::initialize();
    graphics::GLUtil::initialize();
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("GL value of MAX_TEXTURE_SIZE: null"), std::string::npos);
    EXPECT_EQ(graphics::GLUtil::textureMaxSize, 0);

    auto image = std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFF0000);
    // With true, the image gives up its readable pixels after the upload. Drawing it into another
    // bitmap must still give its colour.
    graphics::GLUtil::uploadTexture(image, true);
    EXPECT_FALSE(image->readable());
    platform::BitmapData target(2, 2, true, 0);
    target.draw(*image);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
    auto gpu = graphics::GLUtil::createNewTexture(8);
    EXPECT_EQ(gpu->width(), 8);
    EXPECT_FALSE(gpu->readable());
}

TEST_F(Camera, WithoutGlShadersAreUnavailableAndTheGameGoesOn) {
    auto mark = game->mark();
    auto invert = std::make_shared<graphics::shaders::InvertShader>();
    // The refusal is traced at the first attempt; the second one is silent. No effect may be left
    // installed, and a frame must still run.
    invert->enable();
    invert->enable();
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Shaders are not supported on this platform."), std::string::npos);
    EXPECT_TRUE(engine().shaders == nullptr || engine().shaders->empty());
    game->advance(16);
}

// The engine a full reload makes tells the player again why the effects are missing.
TEST_F(Camera, AfterAFullReloadTheNewEngineSaysAgainThatShadersAreUnavailable) {
    std::make_shared<graphics::shaders::InvertShader>()->enable();
    Universal::reloadGame();
    // The mark is taken after the reload, so the message for the old engine is not counted. The
    // two shaders below are separate objects and still give one line, so the message is tied to
    // the engine and not to the shader.
    auto mark = game->mark();
    std::make_shared<graphics::shaders::InvertShader>()->enable();
    std::make_shared<graphics::shaders::InvertShader>()->enable();
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Shaders are not supported on this platform."), std::string::npos);
    game->advance(16);
}

// A game whose frames go through GL: two scenes with a red background.
class ShadedGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (int id : {0, 1}) {
            auto& s = kit.scene(id, id == 0 ? "A" : "B");
            s.width = 80;
            s.height = 130;
            s.layers = {test::kit::mbs::ColorBackground{.color = 0xFF0000}};
        }
        game = std::make_unique<test::engine::EngineHarness>(kit, test::engine::EngineHarness::Options{.gl = true});
        // The harness has to be built first, since it is the running app that knows whether GL
        // came up. A skip here leaves out the test body, but TearDown still runs.
        if (!game->app().shadersAvailable()) GTEST_SKIP() << "no headless GL context on this machine (EGL surfaceless)";
    }
    void TearDown() override { game.reset(); }
    uint32_t centre() {
        const auto s = game->screen();
        // In a 320 x 520 window half the pixel count is the start of row 260, and 160 more is the
        // middle of that row. An empty screen gives 0, which equals none of the opaque colours
        // expected in the tests.
        return s.empty() ? 0 : s[s.size() / 2 + 160];
    }
    test::kit::GameKit kit;
    std::unique_ptr<test::engine::EngineHarness> game;
};

TEST_F(ShadedGame, AnEnabledEffectShowsOnTheScreenAndTheLastPassAlwaysDrawsThere) {
    auto& e = game->engine();
    game->advance(16);
    EXPECT_EQ(centre(), 0xFFFF0000u);
    auto invert = std::make_shared<graphics::shaders::InvertShader>();
    auto grey = std::make_shared<graphics::shaders::GrayscaleShader>();
    invert->combine(grey);
    // Enabling the last effect of the chain installs the whole chain, starting with invert. The
    // order shows in the colour: red inverted is cyan, and its grey is (0.587 + 0.114) * 255 =
    // 178.755, rounded to 179 in each channel.
    grey->enable();
    ASSERT_EQ(e.shaders->length(), 2);
    EXPECT_EQ(e.shaders->get(0), invert->model);
    game->advance(16);
    const uint32_t y = uint32_t(std::lround((0.587 + 0.114) * 255));
    EXPECT_EQ(centre(), 0xFF000000u | y << 16 | y << 8 | y);
    // Enabling the first effect alone installs it alone, and it draws onto the screen, not into grey's pass.
    auto mark = game->mark();
    invert->enable();
    EXPECT_TRUE(traced(game->tracesSince(mark), "Enabling a shader over an existing shader."));
    ASSERT_EQ(e.shaders->length(), 1);
    game->advance(16);
    EXPECT_EQ(centre(), 0xFF00FFFFu);
    invert->disable();
    game->advance(16);
    EXPECT_EQ(centre(), 0xFFFF0000u);
    EXPECT_EQ(e.shaderLayer->numChildren(), 0);
    // A chain cleared before still counts as one being replaced.
    mark = game->mark();
    grey->enable();
    EXPECT_TRUE(traced(game->tracesSince(mark), "Enabling a shader over an existing shader."));
}

TEST_F(ShadedGame, AFadeCoversTheSwitchBetweenTwoScenes) {
    auto& e = game->engine();
    game->advance(16);
    e.sceneToEnter = 1;
    // The fields are filled by hand in place of a call to switchScene. The leaving fade is started
    // here, while the entering one is left to the engine to start at the switch.
    e.leave = std::make_shared<graphics::transitions::FadeOutTransition>(0.25, 0x1F0E1C);
    e.enter = std::make_shared<graphics::transitions::FadeInTransition>(0.25, 0x1F0E1C);
    e.leave->start();
    // 120 of the 250 ms are about half the fade, so the pixel must be neither pure red nor the
    // full fade colour.
    game->advance(120);
    const uint32_t midway = centre();
    EXPECT_NE(midway, 0xFFFF0000u);
    EXPECT_NE(midway, 0xFF1F0E1Cu);
    // Stops in the frame in which the leaving fade is dropped, so the pixel read below is from the
    // switch itself. Ten frames add up to 200 ms, more than the 130 ms that remain.
    for (int i = 0; i < 10 && e.leave; ++i) game->advance(20);
    EXPECT_EQ(e.leave, nullptr);
    ASSERT_TRUE(e.scene);
    EXPECT_EQ(e.scene->ID, 1);
    // Covered at the switch: the fade-in is on before the fade-out leaves. The frame that switched ran two logic
    // steps of it, so the red scene shows through by at most 2 / 25.
    const uint32_t atSwitch = centre();
    // The red channel differs most: 0xFF - 0x1F = 224, and 224 * 2 / 25 is about 17.9, so 19
    // leaves a little for rounding.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((atSwitch >> shift) & 0xFF), int((0x1F0E1Cu >> shift) & 0xFF), 19);
    for (int i = 0; i < 20 && e.enter; ++i) game->advance(20);
    EXPECT_EQ(e.enter, nullptr);
    EXPECT_EQ(centre(), 0xFFFF0000u);
    EXPECT_EQ(e.transitionLayer->numChildren(), 0);
}

}  // namespace
