#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ApplicationMain.h"
#include "ManifestResources.h"
#include "ProgramRun.h"
#include "Universal.h"
#include "platform/app/App.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Record.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/models/Scene.h"

namespace tindral::test {
namespace {

TEST(Startup, WindowAndContextAttributesAndTheConfigRecord) {
    kit::GameKit kit;
    kit.scene(0, "Empty");
    kit.install();
    Config::load();
    ApplicationMain::host.makeApp = [] { return platform::App::createHeadless(); };
    ApplicationMain::host.run = [](platform::App&) { return 0; };
    auto config = rt::Record::make({{"width", 640}, {"vsync", false}, {"neither", 1}});
    ApplicationMain::create(config);
    const auto& window = *ApplicationMain::app->window();
    EXPECT_EQ(window.attributes().width, 640);
    EXPECT_EQ(window.attributes().height, 520);
    EXPECT_EQ(window.attributes().frameRate, 65);
    EXPECT_EQ(window.attributes().title, "Ember Vigil");
    EXPECT_FALSE(window.attributes().resizable);
    EXPECT_FALSE(window.context().vsync);
    EXPECT_EQ(window.context().antialiasing, 0);
    EXPECT_TRUE(window.context().stencil);
    EXPECT_EQ(platform::App::meta().get("company"), "Tindral");
    EXPECT_EQ(platform::App::meta().get("file"), "Ember Vigil");
    EXPECT_EQ(platform::App::meta().get("version"), "1.0.0");
    // The library "default" was registered when the list was expanded: its paths are marked.
    auto library = platform::Assets::getLibrary("default");
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->preload["assets/data/game.mbs"]);
    ASSERT_TRUE(Engine::engine);
    ApplicationMain::shutdown();
    ApplicationMain::host = {};
    Config::reset();
    kit::GameKit::uninstall();
}

// At start no library is registered: "default" is loaded by name, and the preload list is marked in it then, so
// the pictures of the chosen scale are decoded before the engine starts and none is decoded on a frame.
TEST(Startup, ALibraryLoadedByNameTakesThePreloadList) {
    auto kit = kit::GameKit::sample();
    kit.write();
    kit::GameKit::uninstall();
    Config::load();
    ApplicationMain::host.makeApp = [] { return platform::App::createHeadless(); };
    ApplicationMain::host.run = [](platform::App&) { return 0; };
    ApplicationMain::create(rt::Record::make({{"rootPath", kit.folder().string() + "/"}}));
    auto library = platform::Assets::getLibrary("default");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Engine::engine);
    const std::string sheet = "assets/graphics/" + Engine::IMG_BASE + "/sprite-1-1.png";
    EXPECT_TRUE(library->isCached(sheet));
    const auto decoded = platform::AssetLibrary::decodeCount();
    EXPECT_TRUE(platform::Assets::getBitmapData(sheet, false));
    ApplicationMain::app->runFrames(10);
    EXPECT_EQ(platform::AssetLibrary::decodeCount(), decoded);
    ApplicationMain::shutdown();
    ApplicationMain::host = {};
    Config::reset();
    kit::GameKit::uninstall();
}

TEST(Startup, ThePreloadList) {
    platform::AssetLibrary library;
    ApplicationMain::markPreloads("a/IMG_BASE/x-IMG_BASE.png\n\nsound.ogg\r\nlast\n", "4x", library);
    EXPECT_EQ(library.preload,
              (std::map<std::string, bool>{{"a/4x/x-4x.png", true}, {"sound.ogg\r", true}, {"last", true}}));
}

TEST(Startup, TheFatalReportsText) {
    auto text = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return ApplicationMain::errorText(std::current_exception());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(text([] { throw rt::TextError("Data - Could not load game."); }), "Data - Could not load game.");
    EXPECT_EQ(text([] { throw rt::ValueError(rt::Dynamic()); }), "null");
    EXPECT_EQ(text([] { throw rt::ValueError(rt::Dynamic(7)); }), "7");
    EXPECT_EQ(text([] { throw 3; }), "null");
    EXPECT_EQ(ApplicationMain::errorText(nullptr), "null");
}

// The program in a child process over a folder whose manifest lists no game data.
TEST(Startup, WithoutGameDataTheProgramEndsOnTheFatalPath) {
    auto folder = std::filesystem::temp_directory_path() / ("ember-vigil-fatal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "manifest");
    std::ofstream(folder / "manifest/default.json") << R"({"name": "default", "assets": []})";
    auto [code, output] = runProgram(folder, "--headless --frames 3");
    EXPECT_EQ(code, 255);  // -1
    EXPECT_NE(output.find("Error: Data - Could not load game. Check your logs for a possible cause."),
              std::string::npos)
        << output;
    std::filesystem::remove_all(folder);
}

TEST(Startup, AHeadlessRunOverAGameWritesItsLastFrame) {
    kit::GameKit kit;
    kit.scene(0, "Empty");
    const auto folder = kit.write();
    auto [code, output] = runProgram(folder, "--headless --frames 5 --frame-ms 20 --screenshot shot.png");
    EXPECT_EQ(code, 0) << output;
    ASSERT_TRUE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_GT(std::filesystem::file_size(folder / "shot.png"), 8u);
    EXPECT_EQ(runProgram(folder, "--frames 2").first, 2);  // options without --headless
}

// The command line is read before any game starts: help is an answer, a bad argument a usage error (status 2).
TEST(Startup, TheCommandLineIsCheckedBeforeTheGameRuns) {
    kit::GameKit kit;
    kit.scene(0, "Empty");
    const auto folder = kit.write();
    struct Case {
        const char* arguments;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: ember-vigil"},
        {"--headless --frames 0 --screenshot shot.png", 2, "--frames takes a whole number from 1"},
        {"--headless --frames -3", 2, "--frames takes a whole number from 1"},
        {"--headless --frames ten", 2, "--frames takes a whole number from 1"},
        {"--headless --frame-ms 0", 2, "--frame-ms takes a positive number"},
        {"--headless --screenshot", 2, "--screenshot needs a value"},
        {"--headless --fast", 2, "unknown option --fast"},
        {"--headless --seed x", 2, "--seed takes a whole number from 0"},
        {"--headless --seed -1", 2, "--seed takes a whole number from 0"},
        {"--headless --audio", 2, "--audio needs a value"},
        {"--headless --play missing.play", 2, "cannot read missing.play"},
        {"--headless --play bad.play --screenshot shot.png", 2, "bad.play:3: unknown key \"JUMP\""},
    };
    std::ofstream(folder / "bad.play") << "# a bad line\n0 down SPACE\n10 down JUMP\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        auto [code, output] = runProgram(folder, c.arguments);
        EXPECT_EQ(code, c.code);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_NE(output.find("usage: ember-vigil [--headless"), std::string::npos) << output;
        EXPECT_EQ(output.find("Could not write"), std::string::npos) << output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

// By name the class has its three fields and its four operations in declaration order; the framework application
// is the program's own and reads as null.
TEST(Startup, TheProgramsClassByName) {
    const rt::Class& cls = ApplicationMain::staticClass();
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"app", "universal", "reloadListeners", "main", "reloadGame",
                                                           "create", "uncaughtErrorHandler"}));
    EXPECT_TRUE(cls.hasStatic("app"));
    EXPECT_TRUE(cls.getStatic("app").isNull());
    EXPECT_FALSE(cls.setStatic("app", rt::Dynamic(1)));
}

// Every start-up error reaches the "Error" box and exits -1: one thrown while the classes register (nothing else
// runs then), one before the window exists. The box is the test's; nothing is traced for either.
TEST(Startup, StartUpErrorsReachTheErrorBox) {
    const bool tracing = rt::traceEnabled();
    std::vector<std::pair<std::string, std::string>> shown;
    ApplicationMain::host.errorBox = [&](const std::string& caption, const std::string& text) {
        shown.emplace_back(caption, text);
    };
    int windows = 0;
    ApplicationMain::host.makeApp = [&]() -> std::unique_ptr<platform::App> {
        ++windows;
        throw rt::TextError("No display for the window");
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ApplicationMain::entry([] { throw rt::TextError("Two classes under one name"); }), -1);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(ApplicationMain::entry([] {}), -1);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Error", "Two classes under one name"},
                                                                       {"Error", "No display for the window"}}));
    EXPECT_FALSE(ApplicationMain::app);
    ApplicationMain::host = {};
    Config::reset();
    rt::setTraceEnabled(tracing);
}

// The box of the program itself needs no window: without a display (here SDL's offscreen driver) it prints the
// report, and it leaves the video system as it found it.
TEST(Startup, TheErrorBoxWithoutAWindowOrADisplayPrints) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string driver = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // never a real box, whatever display the run has
    ::testing::internal::CaptureStderr();
    ApplicationMain::showErrorBox("Error", "null");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: null\n");
    if (before) {
        ::setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
    }
}

TEST(Reload, ListenersFirstThenAFreshEngineAtTheInitialScene) {
    kit::GameKit kit;
    kit.scene(0, "Empty");
    engine::EngineHarness game(kit, {.render = false});
    auto oldEngine = Engine::engine;
    auto oldRoot = ApplicationMain::universal;
    int calls = 0;
    Universal::addReloadListener(rt::Function::fromLambda([]() { throw rt::TextError("listener failed"); }));
    Universal::addReloadListener(rt::Function::fromLambda([&calls]() { ++calls; }));
    Engine::SCALE = 2;
    const auto mark = game.mark();
    Universal::reloadGame();
    EXPECT_EQ(calls, 1);
    auto lines = game.tracesSince(mark);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("ApplicationMain:", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find(": listener failed"), std::string::npos);
    ASSERT_TRUE(Engine::engine);
    EXPECT_NE(Engine::engine, oldEngine);
    EXPECT_NE(ApplicationMain::universal, oldRoot);
    EXPECT_EQ(oldRoot->parent(), nullptr);
    EXPECT_EQ(Engine::SCALE, 4);  // the new root sprite chose the asset scale anew
    EXPECT_EQ(Engine::engine->scene->ID, 0);
    EXPECT_EQ(game.app().window()->width(), 320);
    game.advance(16);
}

}  // namespace
}  // namespace tindral::test
