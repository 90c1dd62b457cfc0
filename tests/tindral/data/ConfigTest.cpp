/*
 * Checks how JSON text becomes the static fields of Config, how a later load is compared with the
 * earlier one, and how the scale and mode names map to values. Most tests load a text, then read
 * the fields back directly or by name through the class registry. The state is static and shared,
 * so a fixture resets Config around each of those tests and swaps the live-reload hooks for
 * recorders. Within a test the order of loads matters, since a load is compared with the data the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/assets/BuiltinResources.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/Scale.h"
#include "tindral/graphics/ScaleMode.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/physics/B2DebugDraw.h"

namespace tindral::test {
namespace {

using graphics::Scale;

// Gives each test a reset Config and hooks that only write their name into reactions, so a test
// can check which reactions a load caused and in what order, without a running game.
class ConfigTest : public ::testing::Test {
protected:
    // The hooks are copied after the reset and before they are cleared, so TearDown can put back
    // exactly what stood here. Clearing the whole struct first leaves no earlier hook active
    // beside the six recorders.
    void SetUp() override {
        Config::reset();
        saved = Config::liveReload;
        Config::liveReload = {};
        Config::liveReload.debugDrawChanged = [this] { reactions.push_back("debugDraw"); };
        Config::liveReload.reloadGame = [this] { reactions.push_back("reloadGame"); };
        Config::liveReload.reloadScreen = [this] { reactions.push_back("reloadScreen"); };
        Config::liveReload.loadInputConfig = [this] { reactions.push_back("loadInputConfig"); };
        Config::liveReload.setupTracing = [this] { reactions.push_back("setupTracing"); };
        Config::liveReload.showConsoleChanged = [this] { reactions.push_back("showConsole"); };
    }
    // The recorders capture this, and the fixture object dies after each test. Restoring the saved
    // hooks keeps a later load from calling into a destroyed object.
    void TearDown() override {
        Config::liveReload = saved;
        Config::reset();
    }

    // Returns the key names bound to a control, in list order. A control that is missing or whose
    // value is not an array gives an empty list, so an empty result does not tell the two apart.
    static std::vector<std::string> keyNames(const std::string& control) {
        std::vector<std::string> out;
        if (auto list = Config::keys->get(control).as<rt::DynamicArray>()) {
            for (const auto& key : *list) out.push_back(key.toString());
        }
        return out;
    }

    // Hook names in call order. Tests that load several times clear it between the steps, or
    // earlier reactions would show up in later comparisons.
    std::vector<std::string> reactions;
    Config::LiveReload saved;
};

// Pins the values in the built-in config resource as seen by a Windows build, so editing that
// resource means updating the numbers here.
TEST_F(ConfigTest, TheBuiltInSettingsOnThisBuild) {
    ASSERT_TRUE(platform::BuiltinResources::exists("config_game_config_json"));
    ASSERT_TRUE(platform::BuiltinResources::exists("config_preloadPaths_txt"));
    Config::load();
    EXPECT_EQ(Config::stageWidth, 80);
    EXPECT_EQ(Config::stageHeight, 130);
    EXPECT_EQ(Config::gameScale, 4.0);
    EXPECT_EQ(Config::scaleMode, 3);
    // Comparing shared pointers compares identity: the list must hold the shared Scale constants
    // themselves, not equal copies.
    EXPECT_EQ(Config::scales->items(), (std::vector<std::shared_ptr<Scale>>{Scale::_1X, Scale::_4X}));
    EXPECT_TRUE(Config::forceHiResAssets);
    EXPECT_EQ(Config::initSceneID, 0);
    EXPECT_EQ(Config::physicsMode, 0);
    EXPECT_TRUE(Config::releaseMode);
    EXPECT_FALSE(Config::showConsole);
    EXPECT_FALSE(Config::debugDraw);
    EXPECT_FALSE(Config::antialias);
    EXPECT_FALSE(Config::pixelsnap);
    EXPECT_FALSE(Config::disposeImages);
    EXPECT_FALSE(Config::startInFullScreen);
    // Only the mobile sections set these, and they do not merge here.
    EXPECT_FALSE(Config::landscape);
    EXPECT_FALSE(Config::autorotate);
    EXPECT_FALSE(Config::adPositionBottom);
    EXPECT_FALSE(Config::testAds);
    EXPECT_FALSE(Config::disableBackButton);
    EXPECT_EQ(Config::toolsetInterfaceHost, "localhost");
    EXPECT_EQ(Config::toolsetInterfacePort, rt::Dynamic(-1));
    ASSERT_TRUE(Config::buildConfig.as<rt::Record>());
    EXPECT_EQ(Config::buildConfig.as<rt::Record>()->get("platform"), rt::Dynamic("windows"));

    // The count together with the seven lookups below shows that no other control is bound.
    EXPECT_EQ(Config::keys->count(), 7);
    EXPECT_EQ(keyNames("left"), (std::vector<std::string>{"LEFT", "A"}));
    EXPECT_EQ(keyNames("right"), (std::vector<std::string>{"RIGHT", "D"}));
    EXPECT_EQ(keyNames("fire"), (std::vector<std::string>{"SPACE", "S"}));
    EXPECT_EQ(keyNames("ammo1"), (std::vector<std::string>{"NUMBER_1", "Q"}));
    EXPECT_EQ(keyNames("ammo2"), (std::vector<std::string>{"NUMBER_2", "W"}));
    EXPECT_EQ(keyNames("ammo3"), (std::vector<std::string>{"NUMBER_3", "E"}));
    EXPECT_EQ(keyNames("settings"), (std::vector<std::string>{"ESCAPE"}));

    // Sections never land under their own names.
    for (const auto& name : Config::data->fieldNames()) EXPECT_NE(name.rfind("config-", 0), 0u) << name;
    auto preload = platform::BuiltinResources::getText("config_preloadPaths_txt");
    ASSERT_TRUE(preload);
    // The newline in the searched text makes the path end its line, so a longer name that merely
    // starts the same way would not match.
    EXPECT_NE(preload->find("assets/data/game.mbs\n"), std::string::npos);
}

// A section merges when the word after "config-" fits the build, and sections inside a merged one
// are judged the same way: desktop brings in stageHeight 20 and its nested windows section
// initSceneID 3, while linux, mobile and the empty word bring in nothing. A matching section that
// is not an object, here the 7, adds nothing. Plain "config" has no dash and stays an ordinary
// name.
TEST_F(ConfigTest, SectionsMergeOnlyForTheBuildsPlatformWords) {
    Config::loadFromString(R"({
        "stageWidth": 10,
        "config-desktop": {"stageHeight": 20, "config-windows": {"initSceneID": 3}, "config-linux": {"antialias": true}},
        "config-mobile": {"pixelsnap": true, "config-android": {"debugDraw": true}},
        "config-": {"showConsole": true},
        "config-windows": 7,
        "config": {"kept": 1}
    })");
    EXPECT_EQ(Config::stageWidth, 10);
    EXPECT_EQ(Config::stageHeight, 20);
    EXPECT_EQ(Config::initSceneID, 3);
    EXPECT_FALSE(Config::antialias);
    EXPECT_FALSE(Config::pixelsnap);
    EXPECT_FALSE(Config::debugDraw);
    EXPECT_FALSE(Config::showConsole);
    // Merged names follow in the order they are met, the nested one after its parent's, and names
    // from skipped sections do not reach the data at all.
    EXPECT_EQ(Config::data->fieldNames(),
              (std::vector<std::string>{"stageWidth", "stageHeight", "initSceneID", "config"}));
}

TEST_F(ConfigTest, MissingValuesAndValuesOfTheWrongKindGiveTheDefaults) {
    struct Case {
        const char* json;
        rt::Float gameScale;
        rt::Int stageWidth;
        bool antialias;
        rt::Int scaleMode;
        rt::Int physicsMode;
        // Expected number of entries in the scales list; which scales they are is checked after
        // the loop.
        std::size_t scales;
    };
    // Numbers, booleans and names are not converted into each other: "80" is no width, 1 is no
    // boolean, and the modes are given by name, so the number 3 yields mode 0. Fractions are cut,
    // 80.9 to 80. Large numbers wrap to 32 bits: 1e12 leaves 3567587328 modulo 2^32, which reads
    // as -727379968 when signed.
    const Case cases[] = {
        {R"({})", 0, 0, false, 0, 0, 0},
        {R"({"gameScale": 1, "stageWidth": 80.9, "antialias": true})", 1.0, 80, true, 0, 0, 0},
        {R"({"gameScale": "4", "stageWidth": "80", "antialias": 1})", 0, 0, false, 0, 0, 0},
        {R"({"gameScale": true, "stageWidth": [1], "antialias": "true", "scaleMode": 3, "physicsMode": 1})", 0, 0,
         false, 0, 0, 0},
        {R"({"scaleMode": "STRETCH_TO_FIT", "physicsMode": "MINIMAL_PHYSICS", "scales": ["2x", "4X", 4]})", 0, 0, false,
         2, 2, 3},
        {R"({"scaleMode": "fullscreen", "physicsMode": "simple_physics", "scales": "4x", "keys": [1, 2]})", 0, 0, false,
         0, 0, 0},
        {R"({"stageWidth": 1e12, "keys": null, "scales": null})", 0, -727379968, false, 0, 0, 0},
        {R"([1, 2, 3])", 0, 0, false, 0, 0, 0},
    };
    // There is no reset between cases, so each also shows that values from the case before do not
    // linger: antialias is true in the second and must be false again in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Config::loadFromString(c.json);
        EXPECT_EQ(Config::gameScale, c.gameScale);
        EXPECT_EQ(Config::stageWidth, c.stageWidth);
        EXPECT_EQ(Config::antialias, c.antialias);
        EXPECT_EQ(Config::scaleMode, c.scaleMode);
        EXPECT_EQ(Config::physicsMode, c.physicsMode);
        // Even when scales or keys is null or of the wrong kind, the field holds an empty
        // container rather than a null pointer, so readers can use it without a check.
        ASSERT_TRUE(Config::scales);
        EXPECT_EQ(static_cast<std::size_t>(Config::scales->length()), c.scales);
        ASSERT_TRUE(Config::keys);
        EXPECT_EQ(Config::keys->count(), 0);
    }
    // Unlisted texts give 1x, in list order.
    Config::loadFromString(R"({"scales": ["2x", "4X", 4]})");
    // Matching is exact, so "4X" and the number 4 both fall back to 1x, and the repeated result is
    // kept rather than merged.
    EXPECT_EQ(Config::scales->items(), (std::vector<std::shared_ptr<Scale>>{Scale::_2X, Scale::_1X, Scale::_1X}));
}

TEST_F(ConfigTest, TextsThatAreNotJsonAreTextErrors) {
    for (const char* text : {"", "{", "{\"a\": }", "not json"}) {
        EXPECT_THROW(Config::loadFromString(text), rt::TextError) << text;
    }
    // The brackets balance, so the text is well formed and nothing but its nesting depth can cause
    // the error.
    std::string deep(Config::MAX_DEPTH + 10, '[');
    deep += std::string(Config::MAX_DEPTH + 10, ']');
    EXPECT_THROW(Config::loadFromString("{\"a\": " + deep + "}"), rt::TextError);
}

TEST_F(ConfigTest, LiveReloadTracesAndAppliesChanges) {
    const std::string base = R"({"stageWidth": 80, "physicsMode": "NORMAL_PHYSICS", "keys": {"fire": ["SPACE"]},
                                 "debugDraw": false, "showConsole": false, "releaseMode": true})";
    // The first load after a reset has nothing to compare with, so it sets the fields without any
    // reaction.
    Config::loadFromString(base);
    EXPECT_TRUE(reactions.empty());

    rt::TraceCapture traces;
    // Loading the same text builds new objects for keys, yet nothing is reported, so nested values
    // are compared by content and not by identity.
    Config::loadFromString(base);
    EXPECT_TRUE(traces.lines().empty());
    EXPECT_TRUE(reactions.empty());

    // A game reload wins over a screen reload, and runs once.
    Config::loadFromString(R"({"stageWidth": 90, "physicsMode": "SIMPLE_PHYSICS", "keys": {"fire": ["SPACE"]},
                               "debugDraw": false, "showConsole": false, "releaseMode": true})");
    // The stageWidth change alone would ask for a screen reload, as the last step of this test
    // shows; the physicsMode change asks for the game reload that replaces it.
    EXPECT_EQ(reactions, std::vector<std::string>{"reloadGame"});
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{
                  "com/tindral/Config:102: value of stageWidth changed: 80 -> 90",
                  "com/tindral/Config:102: value of physicsMode changed: NORMAL_PHYSICS -> SIMPLE_PHYSICS"}));
    EXPECT_EQ(Config::stageWidth, 90);

    reactions.clear();
    traces.clear();
    Config::loadFromString(R"({"stageWidth": 100, "physicsMode": "SIMPLE_PHYSICS", "keys": {"fire": ["S"]},
                               "debugDraw": true, "showConsole": true, "releaseMode": false, "added": 1})");
    // The screen reload comes last although stageWidth stands first in the text: the smaller
    // reactions run as their names are met, and the reload waits until the comparison is done.
    // physicsMode is unchanged and so adds neither a trace nor a game reload.
    EXPECT_EQ(reactions, (std::vector<std::string>{"loadInputConfig", "debugDraw", "showConsole", "setupTracing",
                                                   "reloadScreen"}));
    EXPECT_TRUE(Config::debugDraw);
    EXPECT_EQ(traces.lines().size(), 5u);  // "added" is new, and new names are not examined

    // A value that disappears reads as null; asking not to apply changes traces nothing.
    reactions.clear();
    traces.clear();
    Config::loadFromString(R"({"stageWidth": 100})", false);
    EXPECT_TRUE(traces.lines().empty());
    EXPECT_TRUE(reactions.empty());
    // Only stageWidth is reported as gone, which shows that the silent load before did replace the
    // data compared against; otherwise keys, debugDraw and the rest would be listed too.
    Config::loadFromString(R"({})");
    EXPECT_EQ(traces.lines(),
              std::vector<std::string>{"com/tindral/Config:102: value of stageWidth changed: 100 -> null"});
    EXPECT_EQ(reactions, std::vector<std::string>{"reloadScreen"});
}

TEST_F(ConfigTest, DebugDrawOffClearsTheDebugDrawersSprite) {
    Config::debugDraw = false;
    Config::applyDebugDraw();  // no drawer yet: only the switch
    EXPECT_FALSE(Engine::DEBUG_DRAW);

    // The drawer is static and outlives the test unless dropped, hence the reset at the end. The
    // checks in between are EXPECTs, which do not return early, so that reset is reached even when
    // one fails.
    Engine::debugDrawer = std::make_shared<physics::B2DebugDraw>(std::make_shared<platform::Sprite>());
    const auto& drawing = Engine::debugDrawer->GetSprite()->graphics();
    // Something must be drawn first, or the later check for an empty drawing would pass without
    // any clearing.
    drawing->drawRect(0, 0, 4, 4);
    Config::debugDraw = true;
    Config::applyDebugDraw();
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    EXPECT_FALSE(drawing->empty());  // drawing on: what is drawn stays
    Config::debugDraw = false;
    Config::applyDebugDraw();
    EXPECT_FALSE(Engine::DEBUG_DRAW);
    EXPECT_TRUE(drawing->empty());
    Engine::debugDrawer.reset();
}

TEST_F(ConfigTest, StaticsByName) {
    const rt::Class* config = rt::ClassRegistry::find("com.tindral.Config");
    ASSERT_TRUE(config);
    // The default-constructed second argument fills the place of the flag that says whether to
    // apply changes, which the direct C++ calls mostly leave out.
    const std::array<rt::Dynamic, 2> args{rt::Dynamic(R"({"gameScale": 2.5, "stageHeight": 130})"), rt::Dynamic()};
    config->callStatic("loadFromString", args);
    EXPECT_EQ(config->getStatic("gameScale"), rt::Dynamic(2.5));
    EXPECT_EQ(config->getStatic("stageHeight"), rt::Dynamic(130));
    // Writing by name must reach the same storage the C++ code reads, so the loaded 130 becomes 64
    // in the field itself.
    EXPECT_TRUE(config->setStatic("stageHeight", rt::Dynamic(64)));
    EXPECT_EQ(Config::stageHeight, 64);
    // Every static in declaration order, then the loader's operations.
    EXPECT_EQ(config->listStatics(), (std::vector<std::string>{"data",
                                                               "defines",
                                                               "landscape",
                                                               "autorotate",
                                                               "scaleMode",
                                                               "stageWidth",
                                                               "stageHeight",
                                                               "initSceneID",
                                                               "physicsMode",
                                                               "gameScale",
                                                               "forceHiResAssets",
                                                               "antialias",
                                                               "pixelsnap",
                                                               "startInFullScreen",
                                                               "disposeImages",
                                                               "adPositionBottom",
                                                               "testAds",
                                                               "releaseMode",
                                                               "showConsole",
                                                               "debugDraw",
                                                               "disableBackButton",
                                                               "useGciLogging",
                                                               "keys",
                                                               "scales",
                                                               "toolsetInterfaceHost",
                                                               "toolsetInterfacePort",
                                                               "buildConfig",
                                                               "load",
                                                               "loadFromString",
                                                               "loadMap",
                                                               "setStaticFields",
                                                               "asMap"}));
    // These are among the words that decide which "config-" sections merge on this build.
    EXPECT_TRUE(Config::defines->exists("desktop"));
    EXPECT_TRUE(Config::defines->exists("windows"));
}

// Needs no fixture, since it neither loads a config nor reads Config's fields.
TEST(ScaleAndModes, NamesAndTexts) {
    using graphics::ScaleMode;
    struct ModeCase {
        const char* text;
        rt::Int mode;
    };
    // Names match exactly: lower case, a leading space or an empty text all give 0, the same value
    // as no scaling.
    for (const ModeCase& c :
         {ModeCase{"SCALE_TO_FIT_LETTERBOX", 3}, ModeCase{"FULLSCREEN", 1}, ModeCase{"fullscreen", 0},
          ModeCase{" FULLSCREEN", 0}, ModeCase{"", 0}, ModeCase{"SCALE_TO_FIT_FULLSCREEN", 5},
          ModeCase{"STRETCH_TO_FIT", 2}, ModeCase{"SCALE_TO_FIT_FILL", 4}}) {
        EXPECT_EQ(ScaleMode::fromString(c.text), c.mode) << c.text;
    }
    EXPECT_EQ(ScaleMode::toString(5), "SCALE_TO_FIT_FULLSCREEN");
    // Numbers outside the known modes share the text of mode 0, so 6 turned into text and back
    // becomes 0.
    for (rt::Int mode : {0, 6, -1}) EXPECT_EQ(ScaleMode::toString(mode), "NO_SCALING");

    EXPECT_EQ(Scale::fromString("4x"), Scale::_4X);
    EXPECT_EQ(Scale::fromString("1.5x"), Scale::_1_5X);
    for (const char* text : {"4X", "4", "4.0x", " 4x", ""}) EXPECT_EQ(Scale::fromString(text), Scale::_1X) << text;
    EXPECT_EQ(Scale(4).toString(), "4x");
    // A scale without a listed name gives an empty text, and fromString turns that into 1x, so 2.5
    // does not survive the round trip.
    EXPECT_EQ(Scale(2.5).toString(), "");

    using models::PhysicsMode;
    EXPECT_EQ(PhysicsMode::fromString("MINIMAL_PHYSICS"), 2);
    EXPECT_EQ(PhysicsMode::fromString("simple_physics"), 0);
    EXPECT_EQ(PhysicsMode::fromString(""), 0);
    // Out-of-range numbers on either side fall back to the name of mode 0, just as unknown names
    // fall back to 0.
    EXPECT_EQ(PhysicsMode::toString(7), "NORMAL_PHYSICS");
    EXPECT_EQ(PhysicsMode::toString(-1), "NORMAL_PHYSICS");
    EXPECT_EQ(PhysicsMode::toString(1), "SIMPLE_PHYSICS");

    const rt::Class* modes = rt::ClassRegistry::find("com.tindral.graphics._ScaleMode.ScaleMode_Impl_");
    ASSERT_TRUE(modes);
    EXPECT_EQ(modes->getStatic("SCALE_TO_FIT_LETTERBOX"), rt::Dynamic(3));
    const rt::Class* scale = rt::ClassRegistry::find("com.tindral.graphics.Scale");
    ASSERT_TRUE(scale);
    // The lookup by name must give the shared constant that C++ code uses, which matters because
    // scales are compared by pointer.
    EXPECT_EQ(scale->getStatic("_4X"), rt::Dynamic(Scale::_4X));
}

}  // namespace
}  // namespace tindral::test
