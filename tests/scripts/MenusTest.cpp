// The menu and interface actors of the built game: buttons, options rows, key remapping, prompts, links and the
// animated elements. The scene script is stood in for by a probe under its name, which records the events the
// buttons send and holds the attributes they read and write, so that the screens the real scene would build do
// not get in the way; a second probe stands in for the sound behaviour.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "generated/GameIds.h"
#include "platform/net/URLOpener.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "scripts/MenuKit.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/RegularLayer.h"

namespace menus_test {

// The scene script as the interface sees it: the attributes it reads and writes, and the events it is sent.
class SceneProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SceneProbe)

    rt::Float _BigScreen = 0;
    std::string _SliderText;
    bool _CustomActive = false;
    bool _Game = false;

    std::vector<std::string> heard;

    void _customEvent_Resume() { heard.push_back("Resume"); }
    void _customEvent_About() { heard.push_back("About"); }
    void _customEvent_Return() { heard.push_back("Return"); }
    void _customEvent_AdForLife() { heard.push_back("AdForLife"); }
    void _customEvent_PlayAgain() { heard.push_back("PlayAgain"); }
    void _customEvent_Stats() { heard.push_back("Stats"); }
    void _customEvent_ReturnToTitle() { heard.push_back("ReturnToTitle"); }
    void _customEvent_ExitToTitle() { heard.push_back("ExitToTitle"); }
    void _customEvent_Menu() { heard.push_back("Menu"); }
    // The step arrives through the text the slider wrote just before.
    void _customEvent_Slider() { heard.push_back("Slider " + _SliderText); }
};

// The sound behaviour: the names it is asked to play.
class SoundProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SoundProbe)

    std::vector<std::string> played;

    void _customBlock_sounds(const std::string& name) { played.push_back(name); }
};

}  // namespace menus_test

TINDRAL_SCENE_SCRIPT_BEGIN(menus_test::SceneProbe)
    SCRIPT_ATTRIBUTE("BigScreen", _BigScreen, 0);
    SCRIPT_ATTRIBUTE("SliderText", _SliderText, "");
    SCRIPT_ATTRIBUTE("CustomActive", _CustomActive, false);
    SCRIPT_ATTRIBUTE("Game", _Game, false);
    SCRIPT_EVENT(Resume);
    SCRIPT_EVENT(About);
    SCRIPT_EVENT(Return);
    SCRIPT_EVENT(AdForLife);
    SCRIPT_EVENT(PlayAgain);
    SCRIPT_EVENT(Stats);
    SCRIPT_EVENT(ReturnToTitle);
    SCRIPT_EVENT(ExitToTitle);
    SCRIPT_EVENT(Menu);
    SCRIPT_EVENT(Slider);
TINDRAL_SCRIPT_END()

TINDRAL_SCENE_SCRIPT_BEGIN(menus_test::SoundProbe)
    SCRIPT_BLOCK(sounds);
TINDRAL_SCRIPT_END()

namespace tindral::test {

namespace menus_test {

using ::menus_test::SceneProbe;
using ::menus_test::SoundProbe;
using behavior::Script;
using ActorPtr = std::shared_ptr<models::Actor>;
using Strings = std::vector<std::string>;

// A new actor's corner is cut to whole pixels, a pooled one's is placed as given.
bool placedAt(rt::Float actual, rt::Float expected) {
    return std::abs(actual - expected) < 1e-3 || std::abs(actual - std::trunc(expected)) < 1e-3;
}

// One created effect: its type, top-left corner and layer when it appeared.
struct Created {
    rt::Int type;
    rt::Float x, y;
    rt::Int layer;
};

class MenusTest : public GameTest {
protected:
    void SetUp() override {
        platform::URLOpener::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameTest::SetUp();
        game().frames(2, 10);
        engine().behaviors->disableBehavior("SceneEvents_0");
        scene = attach<SceneProbe>("SceneEvents_0", "menus_test.SceneProbe");
        sound = attach<SoundProbe>("sound", "menus_test.SoundProbe");
    }
    void TearDown() override {
        GameTest::TearDown();
        platform::URLOpener::setOpener(nullptr);
    }

    template <class P>
    std::shared_ptr<P> attach(const std::string& name, const std::string& cls) {
        P::staticClass();
        auto self = Script::engine;
        auto b = std::make_shared<behavior::Behavior>(rt::Dynamic(self), self, 900 + engine().behaviors->behaviors->length(),
                                                      name, cls, true, false,
                                                      std::make_shared<behavior::Behavior::Attributes>(), "scene", true);
        engine().behaviors->add(b);
        b->initScript();
        return std::dynamic_pointer_cast<P>(b->script);
    }

    static ActorPtr make(rt::Int type, rt::Float x, rt::Float y, const std::string& layer = "Menu") {
        return scripts::createOnLayer(type, x, y, layer);
    }
    // A click at a point of the scene: the button goes down there in one step and up in the next.
    void clickAt(rt::Float x, rt::Float y) {
        game().mouseDown(stageX(x), stageY(y));
        game().frames(1, 10);
        game().mouseUp(stageX(x), stageY(y));
        game().frames(1, 10);
    }
    // Scene pixels to window pixels (the full-screen toggle changes the scale).
    static double stageX(rt::Float x) { return x * Engine::SCALE * Engine::screenScaleX + Engine::screenOffsetX; }
    static double stageY(rt::Float y) { return y * Engine::SCALE * Engine::screenScaleY + Engine::screenOffsetY; }
    void click(const ActorPtr& a) { clickAt(a->getXCenter(), a->getYCenter()); }
    // Logic time, in 10 ms steps.
    void wait(int ms) { game().frames(ms / 10, 10); }

    bool buttonSoundPlayed() {
        for (rt::Int i = 0; i < engine().channels->length(); ++i) {
            auto channel = engine().channels->get(i);
            if (channel && channel->currentClip && channel->currentClip->ID == scripts::sounds::BUTTON_PRESS)
                return true;
        }
        return false;
    }
    Strings takeHeard() { return std::exchange(scene->heard, {}); }
    Strings takePlayed() { return std::exchange(sound->played, {}); }

    // Records every actor of the types that is created from now on.
    void recordCreated(std::initializer_list<rt::Int> types) {
        for (rt::Int type : types) {
            scene->addWhenTypeGroupCreatedListener(Script::getActorType(type), rt::Function::fromLambda(
                [this, type](rt::Dynamic a, rt::Dynamic) {
                    if (auto actor = a.as<models::Actor>()) {
                        created.push_back({type, actor->getX(false), actor->getY(false), actor->getLayerID()});
                    }
                }));
        }
    }

    void promptLife(rt::Int type, bool inPlay);

    static std::string mapping(const std::string& control) {
        auto config = Script::getGameAttribute("Controls").as<rt::Array<std::string>>();
        if (!config) return "(none)";
        for (rt::Int i = 0; i < config->length(); ++i) {
            if (config->get(i).rfind(control + ";", 0) == 0) return config->get(i);
        }
        return "(missing)";
    }

    Strings opened;
    std::vector<Created> created;
    std::shared_ptr<SceneProbe> scene;
    std::shared_ptr<SoundProbe> sound;
};

// Each button sends its event once per press, in the step the mouse button goes down over it: not when the
// pointer comes over it, nor when it arrives with the button already held, nor while its behaviour is off.
TEST_F(MenusTest, ButtonsSendTheirEventOnlyOnAPressOverThem) {
    struct Row {
        rt::Int type;
        const char* event;
        bool clicks;
    };
    for (const Row& row : {Row{49, "Resume", false}, Row{75, "About", false}, Row{90, "Return", false},
                           Row{112, "AdForLife", false}, Row{114, "PlayAgain", false}, Row{156, "Stats", false},
                           Row{167, "ReturnToTitle", true}}) {
        SCOPED_TRACE(row.type);
        auto button = make(row.type, 20, 60);
        ASSERT_TRUE(button);
        const rt::Float cx = button->getXCenter(), cy = button->getYCenter();
        // Over it, then held down elsewhere and dragged onto it, then released.
        game().mouseMove(stageX(cx), stageY(cy));
        game().frames(2, 10);
        game().mouseDown(stageX(1), stageY(1));
        game().frames(1, 10);
        game().mouseMove(stageX(cx), stageY(cy));
        game().frames(2, 10);
        game().mouseUp(stageX(cx), stageY(cy));
        game().frames(1, 10);
        EXPECT_EQ(takeHeard(), Strings{});

        button->disableBehavior("ActorEvents_" + std::to_string(row.type));
        click(button);
        EXPECT_EQ(takeHeard(), Strings{});
        button->enableBehavior("ActorEvents_" + std::to_string(row.type));

        Script::stopAllSounds();
        click(button);
        EXPECT_EQ(takeHeard(), Strings{row.event});
        EXPECT_EQ(buttonSoundPlayed(), row.clicks);
        EXPECT_DOUBLE_EQ(Script::mpx, cx);
        Script::recycleActor(button);
    }
}

// The two buttons of the return-to-title question ignore the click that brought them up (their first 120 ms)
// and answer only once, to the scene script by name.
TEST_F(MenusTest, ConfirmationButtonsAnswerOnceAfterTheirFirst120ms) {
    for (auto [type, event] : {std::pair<rt::Int, const char*>{171, "ExitToTitle"}, {173, "Menu"}}) {
        SCOPED_TRACE(type);
        auto button = make(type, 20, 60);
        click(button);
        wait(60);
        click(button);
        EXPECT_EQ(takeHeard(), Strings{});
        wait(100);
        click(button);
        click(button);
        EXPECT_EQ(takeHeard(), Strings{event});
        Script::recycleActor(button);
    }
}

// A closing screen sends "Exit" to its actors: these leave at once with an effect at their centre (or corner)
// less the offsets; the others have no exit of their own and stay.
TEST_F(MenusTest, ExitLeavesAnEffectWhereTheActorWasOrLeavesItInPlace) {
    struct Row {
        rt::Int type;
        rt::Int effect;  // 0: the actor stays
        rt::Float dx, dy;
        const char* layer;
        bool fromCorner;
    };
    recordCreated({scripts::actors::EXPLOSION, scripts::actors::SPARK});
    for (const Row& row : {Row{90, 18, 0, 0, "Menu", false}, Row{152, 18, -3, -3, "Menu", false},
                           Row{156, 18, -3, -3, "Menu", false}, Row{167, 18, -1, 0, "Menu", false},
                           Row{235, 18, -3, -3, "Menu", false}, Row{114, 18, -3, -3, "Effect", false},
                           Row{47, 36, 0, 0, "Effect", true}, Row{49, 0, 0, 0, "", false}, Row{112, 0, 0, 0, "", false},
                           Row{194, 0, 0, 0, "", false}, Row{80, 0, 0, 0, "", false}}) {
        SCOPED_TRACE(row.type);
        created.clear();
        auto a = make(row.type, 21, 41);
        ASSERT_TRUE(a);
        const rt::Float x = row.fromCorner ? a->getX() : a->getXCenter();
        const rt::Float y = row.fromCorner ? a->getY() : a->getYCenter();
        a->shout("_customEvent_Exit", nullptr);
        if (!row.effect) {
            wait(200);
            EXPECT_TRUE(scripts::isLive(a));
            EXPECT_TRUE(created.empty());
            Script::recycleActor(a);
            continue;
        }
        EXPECT_TRUE(a->recycled);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].type, row.effect);
        EXPECT_PRED2(placedAt, created[0].x, x + row.dx);
        EXPECT_PRED2(placedAt, created[0].y, y + row.dy);
        EXPECT_EQ(created[0].layer, engine().getLayerByName(row.layer)->ID);
    }
}

// The control-scheme item: a caption strip on top, then three zones that share a pixel at each border. The
// choice lives in the game attributes and brings its own row: the arrow layout, or the tilt setting.
TEST_F(MenusTest, ControlSchemeItemSwitchesSchemesAndTheirRows) {
    Script::setGameAttribute("ArrowControl", false);
    Script::setGameAttribute("TouchControl", false);
    Script::setGameAttribute("ArrowMode", 2);
    scene->_BigScreen = 10;
    auto music = make(51, 12, 100);
    auto item = make(92, 2, 20);
    ASSERT_TRUE(item);
    const rt::Float x = item->getX(), y = item->getY();
    const rt::Float w = Script::getScreenWidth();
    auto tiltSliders = [] {
        int n = 0;
        for (const auto& s : scripts::liveActorsOfType(185)) {
            n += s->getValue("ActorEvents_185", "_ID").toString() == "Tilt";
        }
        return n;
    };

    struct Step {
        rt::Float dx, dy;
        bool sound;
        const char* animation;
        bool arrow, touch;
        size_t selectors, tiltRows;
    };
    // clang-format off
    const Step steps[] = {
        {10,   5,  false, "arrow", false, false, 0, 0},  // the caption strip: nothing
        {10,   13, true,  "arrow", true,  false, 1, 0},  // arrows
        {10,   13, true,  "arrow", true,  false, 1, 0},  // arrows again: only the sound
        {40,   13, true,  "touch", false, true,  0, 0},  // touch
        {65,   13, true,  "tilt",  false, false, 0, 1},  // tilt
        {70,   13, true,  "tilt",  false, false, 0, 1},  // tilt again: still one row
        {10,   13, true,  "arrow", true,  false, 1, 0},  // back to arrows: the tilt row goes
    };
    // clang-format on
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dx);
        clickAt(x + step.dx, y + step.dy);
        EXPECT_EQ(takePlayed(), step.sound ? Strings{"Select1"} : Strings{});
        EXPECT_EQ(item->getAnimation(), step.animation);
        EXPECT_EQ(Script::getGameAttribute("ArrowControl").toBool(), step.arrow);
        EXPECT_EQ(Script::getGameAttribute("TouchControl").toBool(), step.touch);
        EXPECT_EQ(scripts::liveActorsOfType(227).size(), step.selectors);
        EXPECT_EQ(scripts::liveActorsOfType(190).size(), step.tiltRows);
        EXPECT_EQ(tiltSliders(), 2 * static_cast<int>(step.tiltRows));
    }
    // The selector shows the stored layout; the tilt row sat below it; the music row kept its buttons.
    auto selector = scripts::liveActorsOfType(227).at(0);
    EXPECT_EQ(selector->getAnimation(), "2");
    EXPECT_NEAR(selector->getX(false), w * 0.5 - 25, 1e-3);
    EXPECT_NEAR(selector->getY(false), 10 + 32, 1e-3);
    EXPECT_EQ(scripts::liveActorsOfType(185).size(), 2u);
    EXPECT_TRUE(scripts::isLive(music));
}

// The arrow-layout selector: a quarter per layout; its centre lines belong to none.
TEST_F(MenusTest, ArrowLayoutSelectorChoosesByQuarter) {
    Script::setGameAttribute("ArrowMode", 0);
    auto selector = make(227, 10, 40);
    const rt::Float x = selector->getX(), y = selector->getY();
    struct Press {
        rt::Float dx, dy;
        rt::Int mode;
    };
    for (const Press& p : {Press{30, 9, 3}, Press{5, 3, 0}, Press{40, 2, 1}, Press{3, 10, 2}, Press{26, 3, 2},
                           Press{40, 6, 2}}) {
        SCOPED_TRACE(testing::Message() << p.dx << "," << p.dy);
        clickAt(x + p.dx, y + p.dy);
        EXPECT_EQ(takePlayed(), Strings{"Select1"});
        EXPECT_EQ(Script::getGameAttribute("ArrowMode").toInt(), p.mode);
        EXPECT_EQ(selector->getAnimation(), std::to_string(p.mode));
    }
}

// A value row puts its minus and plus buttons at its right; each press names its step to the scene.
TEST_F(MenusTest, ValueRowsButtonsNameTheirStep) {
    rt::Float y = 20;
    for (auto [type, setting] : {std::pair<rt::Int, std::string>{51, "Music"}, {53, "Effect"}, {190, "Tilt"}}) {
        SCOPED_TRACE(type);
        y += 30;
        auto row = make(type, 10, y);
        // A pooled button's place is read back from its body after the next step.
        wait(20);
        auto buttons = scripts::liveActorsOfType(185);
        ASSERT_EQ(buttons.size(), 2u);
        std::sort(buttons.begin(), buttons.end(), [](auto& a, auto& b) { return a->getX() < b->getX(); });
        // The first row's buttons are new actors; where the later rows' pooled ones are read back is not
        // checked here.
        if (type == 51) {
            EXPECT_NEAR(buttons[0]->getX(false), 43, 1e-3);
            EXPECT_NEAR(buttons[1]->getX(false), 55, 1e-3);
            EXPECT_NEAR(buttons[0]->getY(false), y - 1, 1e-3);
        }
        EXPECT_EQ(buttons[0]->getAnimation(), "minus");
        EXPECT_EQ(buttons[1]->getAnimation(), "plus");
        click(buttons[1]);
        click(buttons[0]);
        EXPECT_EQ(takeHeard(), (Strings{"Slider plus" + setting, "Slider minus" + setting}));
        for (const auto& b : buttons) Script::recycleActor(b);
        Script::recycleActor(row);
    }
}

// Remapping: one button waits at a time, the next key becomes its control's only key (taken from the control
// that had it), and the reset gives every control its built-in keys back, the menu key included.
TEST_F(MenusTest, RemapButtonsTakeTheNextKeyAndResetRestoresTheBuiltInKeys) {
    auto left = make(207, 5, 20), fire = make(211, 30, 20), reset = make(221, 9, 60);
    click(fire);
    EXPECT_EQ(fire->getAnimation(), "on");
    EXPECT_TRUE(scene->_CustomActive);
    EXPECT_EQ(reset->getAnimation(), "on");
    // While one waits, the others and the reset take no press.
    click(left);
    click(reset);
    EXPECT_EQ(left->getAnimation(), "off");
    EXPECT_FALSE(buttonSoundPlayed());

    game().keyDown(37);
    game().frames(1, 10);
    game().keyUp(37);
    game().frames(1, 10);
    EXPECT_EQ(fire->getAnimation(), "off");
    EXPECT_FALSE(scene->_CustomActive);
    EXPECT_TRUE(Script::getGameAttribute("CustomControls").toBool());
    EXPECT_EQ(mapping("fire"), "fire;37");
    EXPECT_EQ(mapping("left"), "left;65");
    EXPECT_EQ(reset->getAnimation(), "off");
    EXPECT_EQ(reset->getCurrentFrame(), 1);

    // A held key (its repeats too) is taken once; Escape is a key like any other.
    click(left);
    game().keyDown(27);
    game().frames(1, 10);
    game().keyDown(27);
    game().frames(1, 10);
    game().keyUp(27);
    game().frames(1, 10);
    EXPECT_EQ(mapping("left"), "left;27");
    EXPECT_EQ(mapping("settings"), "settings;");
    EXPECT_EQ(left->getAnimation(), "off");

    click(reset);
    EXPECT_TRUE(buttonSoundPlayed());
    EXPECT_FALSE(Script::getGameAttribute("CustomControls").toBool());
    EXPECT_EQ(reset->getCurrentFrame(), 0);
    // clang-format off
    for (const char* entry : {"left;37,65", "fire;32,83", "right;39,68", "ammo1;49,81", "ammo2;50,87", "ammo3;51,69",
                              "settings;27"}) {
        // clang-format on
        const std::string text = entry;
        EXPECT_EQ(mapping(text.substr(0, text.find(';'))), text);
    }
}

// One prompt's life: it pauses the game at 200 ms, takes no key before 1200 ms, and then lets the game run on as
// it was when it paused.
void MenusTest::promptLife(rt::Int type, bool inPlay) {
    scene->_Game = inPlay;
    auto prompt = make(type, 0, 40);
    const std::string script = "ActorEvents_" + std::to_string(type);
    auto key = [this] {
        game().keyDown(32);
        game().frames(1, 10);
        game().keyUp(32);
        game().frames(1, 10);
    };
    wait(100);
    key();
    wait(140);
    EXPECT_TRUE(engine().isPaused());
    EXPECT_FALSE(scene->_Game);
    key();
    wait(500);
    EXPECT_TRUE(engine().isPaused());
    EXPECT_FALSE(prompt->getValue(script, "_Tap").toBool());
    wait(500);
    EXPECT_TRUE(prompt->getValue(script, "_Tap").toBool());
    key();
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(scene->_Game, inPlay);
}

TEST_F(MenusTest, ShootingPromptPausesThenLetsTheGameGoOn) {
    promptLife(223, true);
}

// A prompt that comes up when no game is in play (a respawn, a game over) does not switch one on.
TEST_F(MenusTest, AmmunitionPromptLeavesAGameThatWasNotInPlayAsItWas) {
    promptLife(225, false);
}

// The two toggles flip their attribute and picture; the full-screen one switches the window and saves at once.
// The reset-tutorials button clears the three tutorial flags and lights for 100 ms.
TEST_F(MenusTest, TogglesFlipTheirOptionAndTheResetMakesTutorialsDue) {
    auto vibrate = make(183, 10, 20), full = make(205, 10, 40), tutorials = make(192, 10, 60);
    Script::setGameAttribute("Vibrate", rt::Dynamic());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Script::stopAllSounds();
        click(vibrate);
        EXPECT_TRUE(buttonSoundPlayed());
        EXPECT_EQ(Script::getGameAttribute("Vibrate").toBool(), on);
        EXPECT_EQ(vibrate->getAnimation(), on ? "on" : "off");

        click(full);
        EXPECT_EQ(Script::getGameAttribute("FullScreen").toBool(), on);
        EXPECT_EQ(full->getAnimation(), on ? "on" : "off");
        EXPECT_EQ(engine().isFullScreen, on);
        // What was saved comes back over a changed attribute.
        Script::setGameAttribute("FullScreen", rt::Dynamic(std::string("changed")));
        Script::loadGame("mySave");
        EXPECT_EQ(Script::getGameAttribute("FullScreen"), rt::Dynamic(on));
    }

    for (const char* flag : {"ControlsTutorial", "MoreOptionsTutorial", "ToggleAmmoTutorial"}) {
        Script::setGameAttribute(flag, true);
    }
    Script::stopAllSounds();
    click(tutorials);
    EXPECT_TRUE(buttonSoundPlayed());
    EXPECT_EQ(tutorials->getAnimation(), "1");
    for (const char* flag : {"ControlsTutorial", "MoreOptionsTutorial", "ToggleAmmoTutorial"}) {
        EXPECT_EQ(Script::getGameAttribute(flag), rt::Dynamic(false)) << flag;
    }
    wait(100);
    EXPECT_EQ(tutorials->getAnimation(), "0");
}

// Every link opens its own fixed page, the one the game data lists for it; a plain link on every press, the
// store link once per flash.
TEST_F(MenusTest, LinksOpenTheirOwnPages) {
    std::ifstream file(std::string(TINDRAL_BUILT_ASSETS) + "/assets/data/links.json");
    const std::string links((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (rt::Int type : {80, 82, 84, 86, 94, 231, 233}) {
        SCOPED_TRACE(type);
        auto link = make(type, 20, 60);
        click(link);
        click(link);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0], opened[1]);
        EXPECT_NE(links.find("\"" + std::to_string(type) + "\": \"" + opened[0] + "\""), std::string::npos) << opened[0];
        opened.clear();
        Script::recycleActor(link);
    }

    auto store = make(235, 20, 60, "Main");
    click(store);
    EXPECT_EQ(store->getAnimation(), "flash");
    click(store);
    EXPECT_EQ(takePlayed(), Strings{"LifePickup"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(links.find("\"235\": \"" + opened[0] + "\""), std::string::npos) << opened[0];
    wait(150);
    EXPECT_EQ(store->getAnimation(), "static");
    click(store);
    EXPECT_EQ(opened.size(), 2u);
}

// The labels of the results and the extra life: the start-up picture, "static" after 120 ms, and on "Exit" the
// exit picture for 120 ms before they go. The extra-life label sends itself away 750 ms after it settled; an
// early "Exit" of the kills label is followed by its start-up step all the same.
TEST_F(MenusTest, LabelsSettleAndLeaveOnTime) {
    auto kills = make(108, 10, 60), life = make(126, 10, 80, "UI");
    EXPECT_EQ(kills->getAnimation(), "default");
    wait(50);
    kills->shout("_customEvent_Exit", nullptr);
    EXPECT_EQ(kills->getAnimation(), "exit");
    wait(80);
    EXPECT_EQ(kills->getAnimation(), "static");
    EXPECT_EQ(life->getAnimation(), "static");
    wait(50);
    EXPECT_TRUE(kills->recycled);

    wait(660);
    EXPECT_EQ(life->getAnimation(), "static");
    wait(40);
    EXPECT_EQ(life->getAnimation(), "exit");
    EXPECT_TRUE(scripts::isLive(life));
    wait(130);
    EXPECT_TRUE(life->recycled);
}

// The arrows come in faint with a puff; the blinker keeps the corner icons in step every 500 ms.
TEST_F(MenusTest, ArrowsFadeInAndTheBlinkerRestartsCornerIcons) {
    recordCreated({scripts::actors::PUFF});
    auto arrow = make(8, 0, 100);
    EXPECT_DOUBLE_EQ(arrow->alpha(), 0);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_PRED2(placedAt, created[0].x, arrow->getXCenter() - 6);
    EXPECT_PRED2(placedAt, created[0].y, arrow->getYCenter() - 5);
    EXPECT_EQ(created[0].layer, engine().getLayerByName("Menu")->ID);
    wait(250);
    EXPECT_NEAR(arrow->alpha(), 0.15, 1e-6);

    auto icon = make(47, 70, 2), blinker = make(179, 14, 58);
    wait(450);
    icon->setCurrentFrame(1);
    wait(20);
    EXPECT_EQ(icon->getCurrentFrame(), 1);
    wait(50);
    EXPECT_EQ(icon->getCurrentFrame(), 0);
}

// The info card fades in and out, each time among fifteen explosions and fifteen sparks over it, within 200 ms,
// on the card's layer.
TEST_F(MenusTest, InfoCardFadesWithBurstsOverIt) {
    recordCreated({scripts::actors::EXPLOSION, scripts::actors::SPARK});
    auto card = scripts::menus::createOnLayerId(237, 8, 50, 1);
    ASSERT_TRUE(card);
    EXPECT_DOUBLE_EQ(card->alpha(), 0);
    auto check = [&] {
        wait(210);
        int explosions = 0, sparks = 0;
        for (const Created& c : created) {
            explosions += c.type == scripts::actors::EXPLOSION;
            sparks += c.type == scripts::actors::SPARK;
            EXPECT_GE(c.x, card->getX());
            EXPECT_LE(c.x, card->getX() + card->getWidth());
            EXPECT_GE(c.y, card->getY());
            EXPECT_LE(c.y, card->getY() + card->getHeight());
            EXPECT_EQ(c.layer, 1);
        }
        EXPECT_EQ(explosions, 15);
        EXPECT_EQ(sparks, 15);
        created.clear();
    };
    check();
    EXPECT_DOUBLE_EQ(card->alpha(), 1);
    card->shout("_customEvent_Exit", nullptr);
    check();
    EXPECT_DOUBLE_EQ(card->alpha(), 0);
    EXPECT_TRUE(scripts::isLive(card));
}

}  // namespace menus_test

}  // namespace tindral::test
