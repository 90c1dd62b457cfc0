#include <algorithm>
#include <map>
#include <string>

#include "SceneScriptAccess.h"
#include "runtime/Map.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/SoundChannel.h"

namespace tindral::test {

using behavior::Script;

class SceneOptionsTest : public SceneScriptTest {
protected:
    std::shared_ptr<models::Actor> ship(const std::string& ammo = "Single") {
        auto s = create(0, 34, 100, "Main");
        s->setAnimation(ammo);
        return s;
    }
};

// The heads-up display: score, corner and lives at the top (lower on tall screens), the arrows by the chosen
// layout, and a button for each ammunition in stock, lit for the ship's. The buttons start where the heads-up
// display makes them and then take the place their own start-up gives them beside the arrows, so buttons and
// arrows never overlap; a menu recycles them all, and the next display takes them back from the pool in the
// layout chosen meanwhile.
TEST_F(SceneOptionsTest, InterfaceLayout) {
    auto& s = scene();
    struct Case {
        rt::Dynamic arrows, mode;
        double bigScreen;
        std::vector<Placed> arrowsAt;  // types 10 then 8
        double doubleX, tripleX, spreadX;
    };
    const std::vector<Case> cases{
        {false, 3, 0, {}, 38, 52, 66},
        {true, rt::Dynamic(), 0, {{10, 17, 108}, {8, 0, 108}}, 38, 52, 66},
        {true, 0, 0, {{10, 17, 108}, {8, 0, 108}}, 38, 52, 66},
        {true, 1, 0, {{10, 34, 108}, {8, 18, 108}}, 4, 67, 53},
        {true, 2, 0, {{10, 62, 108}, {8, 0, 108}}, 20, 34, 48},
        {true, 3, 0, {{10, 62, 108}, {8, 45, 108}}, 0, 14, 28},
        {true, 3, 15, {{10, 62, 98.1}, {8, 45, 98.1}}, 0, 14, 28},
    };
    s._SpreadAmmo = 2;
    s._TripleAmmo = 1;
    s._DoubleAmmo = 4;
    for (const auto& c : cases) {
        clearTypes({23, 47, 28, 8, 10, 130, 136, 138});
        setAttribute("ArrowControl", c.arrows);
        setAttribute("ArrowMode", c.mode);
        s._BigScreen = c.bigScreen;
        s._customEvent_UI();
        const std::string what = "arrows " + c.arrows.toString() + " mode " + c.mode.toString();
        const double B = c.bigScreen * 0.66;
        expectPlaced({23, 47, 28}, {{23, 3, B + 2}, {47, 73, B + 2}, {28, 49, B + 1}}, what);
        expectPlaced({10, 8}, c.arrowsAt, what);
        EXPECT_TRUE(placed({130, 136, 138}).empty()) << what << ": no ship, no buttons";

        auto player = ship("Triple");
        s._customEvent_UI();
        const double row = 111 - B;
        const std::vector<Placed> buttons{{138, c.doubleX, row}, {136, c.tripleX, row}, {130, c.spreadX, row}};
        expectPlaced({130, 136, 138}, buttons, what);
        // A menu recycles the heads-up display; the next one takes the buttons back from the pool.
        for (int type : {130, 136, 138}) {
            for (auto& b : liveActorsOfType(type)) Script::recycleActor(b);
        }
        s._customEvent_UI();
        game().frames(1, 10);
        expectPlaced({130, 136, 138}, buttons, what + ", from the pool");
        Script::recycleActor(player);
    }
    auto spread = liveActorsOfType(130).at(0);
    auto triple = liveActorsOfType(136).at(0);
    EXPECT_EQ(spread->getAnimation(), "off");
    EXPECT_DOUBLE_EQ(spread->alpha(), 0.15);
    EXPECT_EQ(triple->getAnimation(), "on");
    EXPECT_DOUBLE_EQ(triple->alpha(), 0.45);
}

// One settings step per call, each within its range; afterwards the music channel plays at the music volume and
// the step is spent, so a second call only applies the volume again.
TEST_F(SceneOptionsTest, SliderSteps) {
    auto& s = scene();
    const rt::Dynamic missing;
    struct Case {
        const char* step;
        const char* attribute;
        rt::Dynamic before, after;
        bool musicStarts;
    };
    const std::vector<Case> cases{
        {"plusMusic", "MusicVolume", 0, 10, true},     {"plusMusic", "MusicVolume", missing, 10, true},
        {"plusMusic", "MusicVolume", 80, 90, false},   {"plusMusic", "MusicVolume", 90, 90, false},
        {"minusMusic", "MusicVolume", 0, 0, false},    {"minusMusic", "MusicVolume", missing, missing, false},
        {"minusMusic", "MusicVolume", 50, 40, false},  {"plusEffect", "EffectVolume", missing, 10, false},
        {"plusEffect", "EffectVolume", 90, 90, false}, {"minusEffect", "EffectVolume", 40, 30, false},
        {"minusEffect", "EffectVolume", 0, 0, false},  {"plusTilt", "TiltSensitivity", missing, 1, false},
        {"plusTilt", "TiltSensitivity", 9, 9, false},  {"minusTilt", "TiltSensitivity", missing, missing, false},
        {"minusTilt", "TiltSensitivity", 1, 1, false}, {"minusTilt", "TiltSensitivity", 5, 4, false},
        {"jump", "MusicVolume", 30, 30, false},
    };
    auto& music = *engine().channels->get(0);
    for (const auto& c : cases) {
        const std::string what = std::string(c.step) + " from " + c.before.toString();
        Script::stopSoundOnChannel(0);
        setAttribute("MusicVolume", 30);
        setAttribute(c.attribute, c.before);
        s._SliderText = c.step;
        s._customEvent_Slider();
        EXPECT_EQ(attribute(c.attribute).toString(), c.after.toString()) << what;
        EXPECT_EQ(music.currentSound != nullptr && music.looping, c.musicStarts) << what;
        EXPECT_DOUBLE_EQ(music.volume, attribute("MusicVolume").toFloat() / 100) << what;
        EXPECT_EQ(s._SliderText, "nullasfk") << what;
        EXPECT_FALSE(s._PlaySound) << what;
        s._customEvent_Slider();
        EXPECT_EQ(attribute(c.attribute).toString(), c.after.toString()) << what << ", again";
    }
}

// Each ammunition key selects its ammunition while it is in stock and goes back to Single when pressed again;
// one button at most is lit.
TEST_F(SceneOptionsTest, AmmunitionKeys) {
    auto& s = scene();
    s._DoubleAmmo = 3;
    s._TripleAmmo = 2;
    auto player = ship();
    s._customEvent_UI();
    auto lit = [&] {
        std::string on;
        for (int type : {138, 136, 130}) {
            for (auto& b : liveActorsOfType(type)) {
                if (b->getAnimation() == "on") on += std::to_string(type);
                EXPECT_DOUBLE_EQ(b->alpha(), b->getAnimation() == "on" ? 0.45 : 0.15) << type;
            }
        }
        return on;
    };
    struct Press {
        const char* ammo;
        bool pressed;
        const char* shipAmmo;
        const char* lit;
    };
    const std::vector<Press> presses{
        {"Double", true, "Double", "138"},   // Double selected
        {"Double", false, "Double", "138"},  // a release does nothing
        {"Triple", true, "Triple", "136"},   // Triple replaces Double
        {"Spread", true, "Triple", "136"},   // no Spread in stock: nothing
        {"Triple", true, "Single", ""},      // Triple again: back to Single, nothing lit
    };
    for (const auto& p : presses) {
        s.ammoKey(scripts::ammunition(p.ammo), p.pressed, !p.pressed);
        EXPECT_EQ(player->getAnimation(), p.shipAmmo) << p.ammo;
        EXPECT_EQ(lit(), p.lit) << p.ammo;
    }
}

// Each special ammunition is one row of one table: the ship's pickup, the scene's stock, its key, its heads-up
// button and the figure on it all name the same ammunition.
TEST_F(SceneOptionsTest, EachAmmunitionIsOneRowForTheShipTheKeyAndTheDisplay) {
    auto& s = scene();
    s._Game = true;
    const std::map<std::string, std::string> pickups{
        {"Double", "DoubleShot"}, {"Triple", "TripleShot"}, {"Spread", "ScatterShot"}};
    for (const auto& ammo : scripts::AMMUNITION) {
        SCOPED_TRACE(ammo.mode);
        clearTypes({0, 130, 136, 138});
        s._DoubleAmmo = s._TripleAmmo = s._SpreadAmmo = 0;
        auto player = ship();
        player->shout("_customEvent_" + pickups.at(ammo.mode), nullptr);
        EXPECT_EQ(s.getFieldByName(ammo.stock).toFloat(), ammo.perPickup);
        EXPECT_EQ(player->getAnimation(), ammo.mode);
        auto buttons = liveActorsOfType(ammo.button);
        ASSERT_EQ(buttons.size(), 1u);
        const auto drawn = drawScene();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
            return d.text == rt::Dynamic(ammo.perPickup).toString() && d.y == buttons[0]->getY() + 4;
        }));
        s.ammoKey(ammo, true, false);
        EXPECT_EQ(player->getAnimation(), "Single");
        EXPECT_EQ(buttons[0]->getAnimation(), "off");
    }
}

// The About screen replaces the main menu, and only the main menu, and only without an advertisement showing.
TEST_F(SceneOptionsTest, AboutScreen) {
    auto& s = scene();
    auto player = ship();
    create(156, 61, 113, "Main");
    for (auto [ad, mainMenu] : {std::pair{true, true}, std::pair{false, false}}) {
        s._Ad = ad;
        s._MainMenu = mainMenu;
        s._customEvent_About();
        EXPECT_FALSE(s._About);
        EXPECT_EQ(liveActorsOfType(156).size(), 1u);
    }
    s._Ad = false;
    s._MainMenu = true;
    s._customEvent_About();
    EXPECT_TRUE(s._About);
    EXPECT_FALSE(s._MainMenu);
    EXPECT_TRUE(liveActorsOfType(0).empty());
    EXPECT_TRUE(liveActorsOfType(156).empty());
    expectPlaced({80, 84, 82, 94, 231, 86, 233, 90, 96},
                 {{80, 8, 8},
                  {84, 32, 8},
                  {82, 56, 8},
                  {94, 50, 67},
                  {231, 48, 34},
                  {86, 8, 34},
                  {233, 5, 65},
                  {90, 30, 101},
                  {96, 3, 125}},
                 "About");
}

// An info card that "infolist" says is due, centred in the upper half with its link below; then a new game.
TEST_F(SceneOptionsTest, InfoCardShowsADueCardThenStartsAGame) {
    auto& s = scene();
    auto list = std::make_shared<rt::StringMap<rt::Dynamic>>();
    list->set("global", 0);
    list->set("rate", 5);
    list->set("kofi", 0);
    list->set("driftwood", 9);
    setAttribute("infolist", rt::toDynamic(list));
    setAttribute("LifetimeGames", 3);
    ship();
    s._customEvent_info();
    EXPECT_TRUE(liveActorsOfType(0).empty());
    auto cards = liveActorsOfType(237);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->getAnimation(), "kofi");
    EXPECT_NEAR(cards[0]->getXCenter(), 40, 1.0);
    EXPECT_NEAR(cards[0]->getYCenter(), 32.5, 1.0);
    auto links = liveActorsOfType(231);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NEAR(links[0]->getXCenter(), 40, 1.0);
    EXPECT_NEAR(links[0]->getYCenter(), 97.5, 1.0);
    EXPECT_EQ(list->get("global").toFloat(), 4);
    EXPECT_EQ(list->get("kofi").toFloat(), 7);
    EXPECT_EQ(list->get("rate").toFloat(), 5);

    wait(5300);
    EXPECT_TRUE(liveActorsOfType(237).empty());
    EXPECT_TRUE(liveActorsOfType(231).empty());
    EXPECT_FALSE(liveActorsOfType(0).empty());
}

// With no card due, or no usable list, the info event shows nothing and starts the game at once instead of
// searching for a card for ever.
TEST_F(SceneOptionsTest, InfoWithoutACardStartsTheGameAtOnce) {
    auto& s = scene();
    auto notDue = std::make_shared<rt::StringMap<rt::Dynamic>>();
    notDue->set("global", 0);
    notDue->set("rate", 10);
    setAttribute("LifetimeGames", 3);
    for (const rt::Dynamic& list : {rt::toDynamic(notDue), rt::Dynamic(42), rt::Dynamic()}) {
        clearTypes({0});
        setAttribute("infolist", list);
        s._customEvent_info();
        EXPECT_TRUE(liveActorsOfType(237).empty()) << list.toString();
        ASSERT_EQ(liveActorsOfType(0).size(), 1u) << list.toString();
        EXPECT_NEAR(liveActorsOfType(0)[0]->getX(false), 31, 0.01);
    }
    EXPECT_EQ(notDue->get("rate").toFloat(), 10);
}

// The tutorials come one per wave in the order shooting, options, ammunition, each after its delay, whatever the
// game is doing by then: in play, between ships, on the title or after game over (a prompt outside a game hands
// back no game: MenusTest).
TEST_F(SceneOptionsTest, TutorialPrompts) {
    auto& s = scene();
    struct State {
        const char* name;
        bool game, mainMenu, gameOver;
    };
    const State play{"in a game", true, false, false}, respawn{"between ships", false, false, false},
        title{"on the title", false, true, false}, over{"after game over", false, false, true};
    struct Case {
        bool controls, moreOptions;
        State state;
        double ms;
        int prompt;  // the actor type expected, 0 for none
        const char* flag;
        std::pair<double, double> at;
    };
    std::vector<Case> cases{{true, false, play, 3000, 179, "MoreOptionsTutorial", {14, 58.5}}};
    for (const State& state : {play, respawn, title, over}) {
        cases.push_back({false, false, state, 1500, 223, "ControlsTutorial", {0, 35}});
        cases.push_back({true, true, state, 4000, 225, "ToggleAmmoTutorial", {0, 35}});
    }
    for (const auto& c : cases) {
        const std::string what = std::string(c.flag) + " " + c.state.name;
        clearTypes({0, 223, 225, 179});
        setAttribute("ControlsTutorial", c.controls);
        setAttribute("MoreOptionsTutorial", c.moreOptions);
        setAttribute("ToggleAmmoTutorial", false);
        s._DoubleAmmo = 1;
        s._Lancer = true;
        ship("Double");
        s._customEvent_Wave2();
        EXPECT_FALSE(s._Lancer);
        s._Game = c.state.game;
        s._MainMenu = c.state.mainMenu;
        s._GameOver = c.state.gameOver;
        wait(c.ms - 100);
        EXPECT_FALSE(attribute(c.flag).toBool()) << what << ": not yet";
        wait(150);
        EXPECT_EQ(attribute(c.flag).toBool(), c.prompt != 0) << what;
        if (c.prompt) {
            auto made = liveActorsOfType(c.prompt);
            ASSERT_EQ(made.size(), 1u) << what;
            EXPECT_NEAR(made[0]->getX(false), c.at.first, 1.0) << what;
            EXPECT_NEAR(made[0]->getY(false), c.at.second, 1.0) << what;
        } else {
            EXPECT_TRUE(liveActorsOfType(223).empty() && liveActorsOfType(225).empty()) << what;
        }
        // A prompt may have paused the game: let the next case run.
        engine().unpause();
    }
}

}  // namespace tindral::test
