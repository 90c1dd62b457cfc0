#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ScriptApiFixture.h"
#include "StaticsOrder.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/Random.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptFlow.h"
#include "tindral/graphics/transitions/BlindsTransition.h"
#include "tindral/graphics/transitions/BubblesTransition.h"
#include "tindral/graphics/transitions/CircleTransition.h"
#include "tindral/graphics/transitions/ColoredTransition.h"
#include "tindral/graphics/transitions/CrossfadeTransition.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/graphics/transitions/PixelizeTransition.h"
#include "tindral/graphics/transitions/RectangleTransition.h"
#include "tindral/graphics/transitions/SlideTransition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Scene.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptFlow;
using rt::Dynamic;
namespace tr = graphics::transitions;

constexpr rt::Int FACTORY_BLACK = static_cast<rt::Int>(0xFF000000);
const std::string CANNOT_PAUSE = "com/tindral/Engine:3201: Cannot pause while scene is transitioning.";

// The sample game with a second scene, "Level 2", four screens wide and two high.
class ScriptFlowGame : public ScriptApiGame {
protected:
    void prepare(kit::GameKit& k) override {
        auto& wide = k.scene(1, "Level 2");
        wide.width = 320;
        wide.height = 260;
        wide.tileWidth = wide.tileHeight = 16;
        wide.layers = {kit::mbs::Layer{.id = 0, .name = "Main", .order = 0}};
        wide.actors = {{.aid = 0, .typeID = 2, .x = 300, .y = 240, .z = 0, .groupID = 0}};
    }
    // Logic steps until the test holds, at most limit of them; whether it came to hold.
    bool stepUntil(const std::function<bool()>& test, int limit = 300) {
        for (int i = 0; i < limit && !test(); ++i) steps(1);
        return test();
    }
    bool inScene(rt::Int id) { return engine().scene && engine().scene->ID == id && !engine().leave; }
    std::vector<std::shared_ptr<models::Actor>> actors() {
        std::vector<std::shared_ptr<models::Actor>> out;
        for (const auto& a : engine().allActors->values())
            if (a) out.push_back(a);
        return out;
    }
    // The pause listeners' calls, as the engine makes them.
    std::vector<bool> pauseCalls;
    void listenForPause() { engine().whenPausedListeners->push(recorder(pauseCalls)); }
};

TEST_F(ScriptFlowGame, TheCurrentSceneAndScenesByName) {
    EXPECT_EQ(ScriptFlow::getScene(), engine().scene);
    EXPECT_EQ(ScriptFlow::getCurrentScene(), 0);
    EXPECT_EQ(ScriptFlow::getCurrentSceneName(), "Level 1");
    EXPECT_EQ(ScriptFlow::getSceneWidth(), 80);
    EXPECT_EQ(ScriptFlow::getSceneHeight(), 128);
    EXPECT_EQ(ScriptFlow::getIDForScene("Level 2"), 1);
    EXPECT_EQ(ScriptFlow::getIDForScene("Level 1"), 0);
    // Unknown names answer 0, which is also the first scene's ID; names compare whole, by case.
    for (const char* unknown : {"Nowhere", "", "level 2", "Level"}) EXPECT_EQ(ScriptFlow::getIDForScene(unknown), 0);
    EXPECT_EQ(callByName("getIDForScene", {Dynamic("Level 2")}), Dynamic(1));
    EXPECT_EQ(callByName("getCurrentSceneName"), Dynamic("Level 1"));
}

// A switch with fades: the request during the leaving fade, and a reload during the entering one, are ignored;
// pausing is refused while either runs, and the flag-only pause is not.
TEST_F(ScriptFlowGame, SwitchingWithFadesIgnoresRequestsAndRefusesPauseWhileTransitioning) {
    listenForPause();
    auto mark = game->mark();
    ScriptFlow::switchScene(1, ScriptFlow::createFadeOut(0.1), ScriptFlow::createFadeIn(0.2));
    EXPECT_TRUE(ScriptFlow::isTransitioning());
    ScriptFlow::switchScene(0);
    ScriptFlow::reloadCurrentScene();
    EXPECT_EQ(engine().sceneToEnter, 1);
    EXPECT_EQ(game->tracesSince(mark), std::vector<std::string>{"com/tindral/Engine:0: Switching to scene 1"});

    mark = game->mark();
    ScriptFlow::pause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_EQ(game->tracesSince(mark), std::vector<std::string>{CANNOT_PAUSE});
    ScriptFlow::pauseAll();
    EXPECT_TRUE(Engine::paused);
    ScriptFlow::unpauseAll();
    EXPECT_FALSE(Engine::paused);

    steps(5);
    EXPECT_EQ(ScriptFlow::getCurrentScene(), 0);  // still fading out
    ASSERT_TRUE(stepUntil([&] { return inScene(1); }, 20));
    EXPECT_EQ(ScriptFlow::getCurrentSceneName(), "Level 2");
    EXPECT_EQ(ScriptFlow::getSceneWidth(), 320);
    EXPECT_TRUE(ScriptFlow::isTransitioning());  // fading in over the new scene

    mark = game->mark();
    ScriptFlow::reloadCurrentScene(ScriptFlow::createFadeOut(0.1), nullptr);
    ScriptFlow::pause();
    EXPECT_EQ(game->tracesSince(mark), std::vector<std::string>{CANNOT_PAUSE});
    EXPECT_FALSE(Engine::paused);
    EXPECT_TRUE(pauseCalls.empty());

    ASSERT_TRUE(stepUntil([] { return !ScriptFlow::isTransitioning(); }, 30));
    EXPECT_EQ(ScriptFlow::getCurrentScene(), 1);
    ScriptFlow::pause();
    EXPECT_TRUE(Engine::paused);
}

// Without transitions the switch completes on the next frame; the engine's stand-in for the entering one never
// runs, so nothing is transitioning afterwards. A reload builds the scene anew.
TEST_F(ScriptFlowGame, ReloadingBuildsTheSceneAgainAndKeepsTheGameAttributes) {
    ScriptFlow::switchScene(1);
    EXPECT_TRUE(ScriptFlow::isTransitioning());
    steps(1);
    ASSERT_TRUE(inScene(1));
    EXPECT_FALSE(ScriptFlow::isTransitioning());

    auto oldCamera = ScriptFlow::getCamera();
    auto oldActors = actors();
    ASSERT_TRUE(oldCamera);
    engine().setGameAttribute("Best", Dynamic(4321));
    auto mark = game->mark();
    callByName("reloadCurrentScene", {Dynamic(ScriptFlow::createFadeOut(0.05)), Dynamic()});
    ASSERT_TRUE(stepUntil([&] { return inScene(1) && ScriptFlow::getCamera() != oldCamera; }, 20));
    EXPECT_EQ(game->tracesSince(mark).front(), "com/tindral/Engine:0: Switching to scene 1");
    for (const auto& a : actors())
        EXPECT_TRUE(std::find(oldActors.begin(), oldActors.end(), a) == oldActors.end()) << a->ID;
    EXPECT_EQ(engine().getGameAttribute("Best"), Dynamic(4321));
}

TEST_F(ScriptFlowGame, PauseStopsTheActorsAndTellsTheListenersWhilePauseAllOnlySetsTheFlag) {
    listenForPause();
    ASSERT_FALSE(actors().empty());
    ScriptFlow::pauseAll();
    EXPECT_TRUE(Engine::paused);
    for (const auto& a : actors()) EXPECT_FALSE(a->isPaused()) << a->ID;
    ScriptFlow::unpauseAll();
    EXPECT_FALSE(Engine::paused);
    EXPECT_TRUE(pauseCalls.empty());

    callByName("pause");
    EXPECT_TRUE(Engine::paused);
    for (const auto& a : actors()) EXPECT_TRUE(a->isPaused()) << a->ID;
    ScriptFlow::unpauseAll();  // the flag only: the actors stay paused
    for (const auto& a : actors()) EXPECT_TRUE(a->isPaused()) << a->ID;
    callByName("unpause");
    EXPECT_FALSE(Engine::paused);
    for (const auto& a : actors()) EXPECT_FALSE(a->isPaused()) << a->ID;
    EXPECT_EQ(pauseCalls, (std::vector<bool>{true, false}));
}

// The camera's edge and centre in scene pixels, the camera kept inside the scene.
TEST_F(ScriptFlowGame, TheViewFollowsTheCameraInsideTheScene) {
    ScriptFlow::switchScene(1);
    steps(1);
    ASSERT_TRUE(inScene(1));
    ASSERT_EQ(Engine::SCALE, 4);
    EXPECT_EQ(ScriptFlow::getScreenWidth(), 80);
    EXPECT_EQ(ScriptFlow::getScreenHeight(), 130);
    EXPECT_EQ(ScriptFlow::getCamera(), engine().camera);
    struct Case {
        double x, y;  // where the camera is asked to centre
        double left, top;
    };
    const Case cases[] = {
        {60, 65, 20, 0},       // the left edge at scene x 20
        {100, 200, 60, 130},   // the view's bottom at the scene's
        {0, 0, 0, 0},          // held at the top-left corner
        {1000, 1000, 240, 130},  // and at the bottom-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        engine().moveCamera(c.x, c.y);
        EXPECT_EQ(Engine::cameraX, c.left * 4);
        EXPECT_EQ(ScriptFlow::getScreenX(), c.left);
        EXPECT_EQ(ScriptFlow::getScreenY(), c.top);
        EXPECT_EQ(ScriptFlow::getScreenXCenter(), c.left + 40);
        EXPECT_EQ(ScriptFlow::getScreenYCenter(), c.top + 65);
    }
    // Following the ship in the bottom-right corner.
    auto ship = actors().front();
    engine().cameraFollow(ship);
    EXPECT_EQ(callByName("getScreenX"), Dynamic(240));
    EXPECT_EQ(callByName("getScreenY"), Dynamic(130));

    EXPECT_EQ(ScriptFlow::getStageWidth(), game->stage().stageWidth());
    EXPECT_EQ(ScriptFlow::getStageHeight(), game->stage().stageHeight());
    EXPECT_EQ(ScriptFlow::getStageWidth(), 320);
    EXPECT_EQ(ScriptFlow::getTopLayer(), 0);
    EXPECT_EQ(ScriptFlow::getMiddleLayer(), 0);
    EXPECT_EQ(ScriptFlow::getBottomLayer(), 0);
}

TEST_F(ScriptFlowGame, TheLayerStackOfTheFirstScene) {
    // Layers "Ground" (ID 0, order 1) and "Actors" (ID 1, order 2) under the background "Sky".
    EXPECT_EQ(ScriptFlow::getTopLayer(), 0);
    EXPECT_EQ(ScriptFlow::getBottomLayer(), 1);
    EXPECT_EQ(callByName("getMiddleLayer"), Dynamic(ScriptFlow::getMiddleLayer()));
}

TEST_F(ScriptFlowGame, FullScreenTogglesEachWay) {
    int told = 0;
    engine().fullscreenListeners->push(rt::Function::fromLambda([&told] { ++told; }));
    callByName("toggleFullScreen");
    EXPECT_TRUE(engine().isFullScreen);
    ScriptFlow::toggleFullScreen();
    EXPECT_FALSE(engine().isFullScreen);
    EXPECT_EQ(told, 2);
}

TEST_F(ScriptFlowGame, ShakingUsesItsDefaultsAndStops) {
    callByName("startShakingScreen");
    EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0.05);
    EXPECT_EQ(engine().shakeTimer, 500);
    ScriptFlow::startShakingScreen(Dynamic(0.2));
    EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0.2);
    EXPECT_EQ(engine().shakeTimer, 500);
    ScriptFlow::startShakingScreen(Dynamic(0), Dynamic(2));  // zero is a value, not a missing argument
    EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0);
    EXPECT_EQ(engine().shakeTimer, 2000);

    platform::Random::seed(5);
    ScriptFlow::startShakingScreen(Dynamic(0.1), Dynamic(1));
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        steps(1);
        moved = moved || engine().master->x() != 0 || engine().master->y() != 0;
    }
    EXPECT_TRUE(moved);
    callByName("stopShakingScreen");
    EXPECT_FALSE(engine().isShaking);
    EXPECT_EQ(engine().master->x(), 0);
    EXPECT_EQ(engine().master->y(), 0);
}

TEST_F(ScriptFlowGame, OffscreenToleranceTakesWholePixelsTopLeftBottomRight) {
    ScriptFlow::setOffscreenTolerance(10.9, 0, 0, 0);
    EXPECT_EQ(Engine::paddingTop, 10);
    callByName("setOffscreenTolerance", {Dynamic(1.5), Dynamic(2), Dynamic(-3.7), Dynamic(40)});
    EXPECT_EQ(Engine::paddingTop, 1);
    EXPECT_EQ(Engine::paddingLeft, 2);
    EXPECT_EQ(Engine::paddingBottom, -3);
    EXPECT_EQ(Engine::paddingRight, 40);
}

// Each factory by name, with a missing colour and with one given: the kind, its fixed parameters, not started.
TEST_F(ScriptFlowGame, TransitionFactoriesPassTheirFixedParameters) {
    struct Case {
        const char* name;
        const std::type_info& kind;
        std::string direction;
        bool coloured;
        std::function<void(const std::shared_ptr<tr::Transition>&)> check;
    };
    auto& e = engine();
    // A slide keeps its direction as the offset the old scene's picture leaves by (the screen is 320 x 520).
    const auto slideOf = [&e](double tx, double ty) {
        return [&e, tx, ty](const std::shared_ptr<tr::Transition>& t) {
            auto s = std::dynamic_pointer_cast<tr::SlideTransition>(t);
            EXPECT_EQ(s->sceneSpr, e.master);
            EXPECT_EQ(s->sceneCol, e.colorLayer);
            EXPECT_EQ(s->tx, tx);
            EXPECT_EQ(s->ty, ty);
        };
    };
    const auto blinds = [](const std::shared_ptr<tr::Transition>& t) {
        EXPECT_EQ(std::dynamic_pointer_cast<tr::BlindsTransition>(t)->numBlinds, 10);
    };
    const auto bubbles = [](const std::shared_ptr<tr::Transition>& t) {
        EXPECT_EQ(std::dynamic_pointer_cast<tr::BubblesTransition>(t)->numBubbles, 50);
    };
    const auto pixels = [](rt::Int from, rt::Int to) {
        return [from, to](const std::shared_ptr<tr::Transition>& t) {
            auto p = std::dynamic_pointer_cast<tr::PixelizeTransition>(t);
            EXPECT_EQ(p->beginPixelSize, from);
            EXPECT_EQ(p->endPixelSize, to);
        };
    };
    const auto none = [](const std::shared_ptr<tr::Transition>&) {};
    const Case cases[] = {
        {"createFadeOut", typeid(tr::FadeOutTransition), "", true, none},
        {"createFadeIn", typeid(tr::FadeInTransition), "", true, none},
        {"createCrossfadeTransition", typeid(tr::CrossfadeTransition), "", false,
         [&e](const std::shared_ptr<tr::Transition>& t) {
             EXPECT_EQ(std::dynamic_pointer_cast<tr::CrossfadeTransition>(t)->oldImg, e.root);
         }},
        {"createBlindsOut", typeid(tr::BlindsTransition), "out", true, blinds},
        {"createBlindsIn", typeid(tr::BlindsTransition), "in", true, blinds},
        {"createBubblesOut", typeid(tr::BubblesTransition), "out", true, bubbles},
        {"createBubblesIn", typeid(tr::BubblesTransition), "in", true, bubbles},
        {"createCircleOut", typeid(tr::CircleTransition), "out", true, none},
        {"createCircleIn", typeid(tr::CircleTransition), "in", true, none},
        {"createRectangleOut", typeid(tr::RectangleTransition), "out", true, none},
        {"createRectangleIn", typeid(tr::RectangleTransition), "in", true, none},
        {"createPixelizeOut", typeid(tr::PixelizeTransition), "", false, pixels(1, 15)},
        {"createPixelizeIn", typeid(tr::PixelizeTransition), "", false, pixels(15, 1)},
        {"createSlideUpTransition", typeid(tr::SlideTransition), "", false, slideOf(0, 520)},
        {"createSlideDownTransition", typeid(tr::SlideTransition), "", false, slideOf(0, -520)},
        {"createSlideLeftTransition", typeid(tr::SlideTransition), "", false, slideOf(320, 0)},
        {"createSlideRightTransition", typeid(tr::SlideTransition), "", false, slideOf(-320, 0)},
    };
    // The rectangle keeps its colour in a field of its own; every other coloured kind has the base's.
    const auto colorOf = [](const std::shared_ptr<tr::Transition>& t) -> rt::Int {
        if (auto r = std::dynamic_pointer_cast<tr::RectangleTransition>(t)) return r->color;
        auto coloured = std::dynamic_pointer_cast<tr::ColoredTransition>(t);
        EXPECT_TRUE(coloured) << "a coloured kind";
        return coloured ? coloured->color : 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is a colour, or a pixel size that changes nothing.
        for (const Dynamic& second : {Dynamic(), Dynamic(rt::Int(0xFF336699)), Dynamic(30)}) {
            auto t = callByName(c.name, {Dynamic(0.5), second}).as<tr::Transition>();
            ASSERT_TRUE(t);
            const tr::Transition& held = *t;
            EXPECT_EQ(typeid(held), c.kind);
            EXPECT_EQ(t->duration, 0.5);
            EXPECT_FALSE(t->isActive());
            EXPECT_FALSE(t->isComplete());
            if (!c.direction.empty()) {
                EXPECT_EQ(t->direction, c.direction);
            }
            if (c.coloured) {
                EXPECT_EQ(colorOf(t), second.isNull() ? FACTORY_BLACK : second.toInt());
            }
            c.check(t);
        }
    }
    auto slide = ScriptFlow::createSlideTransition(0.3, "left");
    slideOf(320, 0)(slide);
    EXPECT_EQ(slide->duration, 0.3);
    EXPECT_FALSE(engine().isTransitioning());  // nothing was started
}

// The one place that ends the process.
TEST(ScriptFlowExit, ExitGameEndsTheProcessWithCodeZero) {
    // In a process of its own: a fork would carry over no thread an earlier case started (the web worker), and
    // the leak check at exit would take what those threads hold for leaks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(callByName("exitGame"), ::testing::ExitedWithCode(0), "");
}

TEST(ScriptFlowTable, TheOperationsAreReachedByNameInDeclarationOrder) {
    const std::vector<std::string> expected = {
        "getScene",           "getCurrentScene",       "getCurrentSceneName",       "getIDForScene",
        "getSceneWidth",      "getSceneHeight",        "switchScene",               "reloadCurrentScene",
        "isTransitioning",    "exitGame",              "toggleFullScreen",          "createFadeOut",
        "createFadeIn",       "createCrossfadeTransition", "createBlindsOut",      "createBlindsIn",
        "createBubblesOut",   "createBubblesIn",       "createCircleOut",           "createCircleIn",
        "createRectangleOut", "createRectangleIn",     "createPixelizeOut",         "createPixelizeIn",
        "createSlideTransition", "createSlideUpTransition", "createSlideDownTransition",
        "createSlideLeftTransition", "createSlideRightTransition", "getCamera",      "getScreenX",
        "getScreenY",         "getScreenXCenter",      "getScreenYCenter",          "getScreenWidth",
        "getScreenHeight",    "getStageWidth",         "getStageHeight",            "getTopLayer",
        "getMiddleLayer",     "getBottomLayer",        "startShakingScreen",        "stopShakingScreen",
        "setOffscreenTolerance", "pause",              "unpause",                   "pauseAll",
        "unpauseAll"};
    expectStaticsRun(expected);
}

}  // namespace
}  // namespace tindral::test
