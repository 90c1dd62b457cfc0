#include <algorithm>
#include <cmath>
#include <limits>

#include "SceneScriptAccess.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Font.h"

namespace tindral::test {

class SceneHudTest : public SceneScriptTest {
protected:
    // The x at which a figure in font 20 is centred on the actor.
    static double centredOn(const std::shared_ptr<models::Actor>& a, const std::string& text) {
        auto f = behavior::Script::getFont(20);
        return a->getXCenter() - f->font->getTextWidth(text, f->letterSpacing) / Engine::SCALE / 2;
    }
};

// During play: the score at the left edge, the lives beside their icon, and each special ammunition's stock
// centred on its button at the button's alpha; what follows is at alpha 1 again. A missing score reads 0.
TEST_F(SceneHudTest, PlayShowsScoreLivesAndStocks) {
    auto& s = scene();
    s._Game = true;
    s._DoubleAmmo = 5;
    s._SpreadAmmo = 12;
    s._TripleAmmo = 3;  // no button in play: no figure
    s._IncomingDraw = true;
    s._Wave = 7;
    setAttribute("Lives", 2);
    create(23, 3, 2, "UI");
    create(28, 49, 1, "UI");
    auto dbl = create(138, 38, 111, "UI");
    dbl->setAlpha(0.15);
    auto spread = create(130, 66, 111, "UI");
    spread->setAlpha(0.45);
    create(41, 13, 43, "UI");

    const std::vector<std::pair<rt::Dynamic, std::string>> scores{
        {rt::Dynamic(1200), "1200"}, {rt::Dynamic(0), "0"}, {rt::Dynamic(), "0"}, {rt::Dynamic(2.5), "2.5"}};
    for (const auto& [score, text] : scores) {
        setAttribute("Score", score);
        const std::vector<Drawn> expected{
            {text, 25, 2, 20, 1},
            {"2", 61, 2, 20, 1},
            {"5", centredOn(dbl, "5"), 115, 20, 0.15},
            {"12", centredOn(spread, "12"), 115, 20, 0.45},
            {"7", 47, 43, 66, 1},
        };
        EXPECT_EQ(drawScene(), expected) << score.toString();
    }
}

// Paused, the play figures give way to the option rows: the volumes in tenths, the tilt as it is. The wave
// banner's number goes too, though the banner's time waits out the pause with the game.
TEST_F(SceneHudTest, PauseShowsTheSettingsInsteadOfPlay) {
    auto& s = scene();
    s._Game = true;
    s._Pause = true;
    s._IncomingDraw = true;
    s._Wave = 1;
    create(23, 3, 2, "UI");
    create(41, 13, 43, "UI");
    create(51, 12, 66);
    create(53, 12, 58);
    create(190, 12, 90);
    setAttribute("MusicVolume", 70);
    setAttribute("EffectVolume", rt::Dynamic());
    setAttribute("TiltSensitivity", 5);
    const std::vector<Drawn> expected{{"7", 51, 66, 20, 1}, {"0", 51, 58, 20, 1}, {"5", 51, 90, 20, 1}};
    EXPECT_EQ(drawScene(), expected);
}

// The game-over rows, each beside every live label of its kind; a game lost in wave 1 cleared 0 waves.
TEST_F(SceneHudTest, GameOverFigures) {
    auto& s = scene();
    s._KillsDraw = s._WavesDraw = s._ScoreDraw = true;
    s._Kills = 14;
    s._Wave = 1;
    setAttribute("MostKills", 30);
    setAttribute("HighestWave", 4);
    setAttribute("Score", 150);
    setAttribute("TopScore", 900);
    create(108, 10, 59);
    create(110, 22, 67);
    create(102, 11, 59);
    create(102, 11, 80);
    create(104, 13, 67);
    create(23, 26, 46);
    create(106, 16, 53);
    const std::vector<Drawn> expected{
        {"14", 59, 59, 20, 1}, {"30", 59, 67, 20, 1},  {"0", 59, 59, 20, 1},   {"0", 59, 80, 20, 1},
        {"4", 59, 67, 20, 1},  {"150", 48, 46, 20, 1}, {"900", 48, 53, 20, 1},
    };
    EXPECT_EQ(drawScene(), expected);
}

// The statistics screen: the lifetime totals on their panel, each enemy's kill count under its icon (in
// thousands above 100000, none for an icon still at "?"), the best results at the bottom; all in the figures'
// font, which the lifetime block sets for the blocks after it.
TEST_F(SceneHudTest, StatisticsFigures) {
    auto& s = scene();
    s._LifetimeStatsDraw = s._TopStatsDraw = true;
    s._BomberKillsDraw = s._BeamerKillsDraw = s._MinerKillsDraw = s._LancerKillsDraw = s._CarrierKillsDraw =
        s._SuperBeamerKillsDraw = true;
    setAttribute("LifetimeKills", 321);
    setAttribute("LifetimeWavesCleared", 40);
    setAttribute("LifetimeGames", 9);
    setAttribute("LifetimeScore", 12345);
    setAttribute("HighestWave", 12);
    setAttribute("MostKills", 88);
    setAttribute("TopScore", 4321);
    create(140, 11, 4);
    struct Icon {
        const char* animation;
        const char* attribute;
        rt::Float kills;
        const char* text;  // nullptr: no figure
        double dy;
    };
    const std::vector<Icon> icons{
        {"Bomber", "BomberKills", 100000, "100000", 15}, {"Beamer", "BeamerKills", 100001, "100K", 15},
        {"Miner", "MinerKills", 149500, "150K", 13},     {"Lancer", "LancerKills", 1, "1", 12},
        {"?", "CarrierKills", 0, nullptr, 14},           {"SuperBeamer", "SuperBeamerKills", 7, "7", 15},
    };
    std::vector<Drawn> expected{
        {"321", 39, 13, 20, 1}, {"40", 39, 19, 20, 1}, {"9", 39, 25, 20, 1}, {"12345", 39, 31, 20, 1}};
    std::vector<std::shared_ptr<models::Actor>> made;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto icon = create(152, 9 + 22 * static_cast<double>(i % 3), 45 + 22 * static_cast<double>(i / 3));
        icon->setAnimation(icons[i].animation);
        setAttribute(icons[i].attribute, icons[i].kills);
        made.push_back(icon);
    }
    // Kill counts come enemy by enemy in the order of the screen's flags, whatever the order of the icons.
    for (const char* enemy : {"Bomber", "Beamer", "Miner", "Lancer", "Carrier", "SuperBeamer"}) {
        for (std::size_t i = 0; i < icons.size(); ++i) {
            if (std::string(icons[i].attribute) != std::string(enemy) + "Kills" || !icons[i].text) continue;
            expected.push_back(
                {icons[i].text, centredOn(made[i], icons[i].text) + 1, made[i]->getY() + icons[i].dy, 20, 1});
        }
    }
    expected.insert(expected.end(), {{"12", 28, 109, 20, 1}, {"88", 28, 115, 20, 1}, {"4321", 28, 121, 20, 1}});
    EXPECT_EQ(drawScene(), expected);
}

// A hand-edited save's statistics are read back as play could have left them: whole numbers from 0, each no
// longer than its place on screen holds; what is no number at all counts as none. Kept at their caps, the
// figures of the statistics screen and of the results end 2 pixels short of the right edge, the lifetime totals
// inside their panel, and each kill count within its icon's column.
TEST_F(SceneHudTest, SavedStatisticsAreKeptToWhatPlayCanReach) {
    struct Case {
        const char* name;
        rt::Dynamic saved, expected;
    };
    const rt::Float inf = std::numeric_limits<rt::Float>::infinity();
    const std::vector<Case> cases{
        {"LifetimeKills", rt::Dynamic(-5.5), rt::Dynamic(0)},
        {"HighestWave", rt::Dynamic(-3), rt::Dynamic(0)},
        {"LifetimeScore", rt::Dynamic(1e300), rt::Dynamic(9999999)},
        {"TopScore", rt::Dynamic(99999999999.0), rt::Dynamic(9999999)},
        {"BomberKills", rt::Dynamic("lots"), rt::Dynamic(0)},
        {"LifetimeGames", rt::Dynamic(12.75), rt::Dynamic(12)},
        {"MostKills", rt::Dynamic(std::nan("")), rt::Dynamic(0)},
        {"SuperBeamerKills", rt::Dynamic(inf), rt::Dynamic(9999499)},
        {"CarrierKills", rt::Dynamic(true), rt::Dynamic(0)},
        {"LancerKills", rt::Dynamic(-inf), rt::Dynamic(0)},
        {"LifetimeWavesCleared", rt::Dynamic(40), rt::Dynamic(40)},
        {"BeamerKills", rt::Dynamic(150000), rt::Dynamic(150000)},
    };
    for (const auto& c : cases) setAttribute(c.name, c.saved);
    behavior::Script::saveGame("mySave");
    reboot();
    for (const auto& c : cases) {
        EXPECT_EQ(attribute(c.name), c.expected) << c.name << " saved as " << c.saved.toString();
    }

    // Every statistic at its cap, on the screens that show it, where the flow places their labels.
    for (const char* name :
         {"LifetimeKills", "LifetimeWavesCleared", "LifetimeGames", "LifetimeScore", "TopScore", "HighestWave",
          "MostKills", "BomberKills", "BeamerKills", "MinerKills", "LancerKills", "CarrierKills", "SuperBeamerKills"}) {
        setAttribute(name, 1e300);
    }
    behavior::Script::saveGame("mySave");
    reboot();
    auto& s = scene();
    s._LifetimeStatsDraw = s._TopStatsDraw = s._KillsDraw = s._WavesDraw = s._ScoreDraw = true;
    s._BomberKillsDraw = s._BeamerKillsDraw = s._MinerKillsDraw = s._LancerKillsDraw = s._CarrierKillsDraw =
        s._SuperBeamerKillsDraw = true;
    create(140, 11, 4);
    const char* enemies[] = {"Bomber", "Miner", "Lancer", "Beamer", "Carrier", "SuperBeamer"};
    for (int i = 0; i < 6; ++i) {
        create(152, 80 * (0.2 + 0.3 * (i % 3)) - 7, 130 * 0.35 + 22 * (i / 3))->setAnimation(enemies[i]);
    }
    create(110, 22, 67);
    create(104, 13, 67);
    create(106, 16, 53);
    auto f = behavior::Script::getFont(20);
    const auto drawn = drawScene();
    EXPECT_EQ(drawn.size(), 4u + 6u + 3u + 3u);
    for (const auto& d : drawn) {
        // A figure's measure ends with the blank column that follows its last glyph.
        const double ink = f->font->getTextWidth(d.text, f->letterSpacing) / Engine::SCALE - 1;
        // The lifetime totals stay inside their panel's border, one pixel clear of it.
        const double right = d.x == 39 ? 11 + 58 - 2 : 78;
        EXPECT_LE(d.x + ink, right) << d;
        if (d.text.back() == 'K') {
            EXPECT_LE(ink, 22) << d << " under its icon, 24 pixels from the next";
        }
    }
}

// Nothing is drawn while no flag is set, whatever anchors are on screen.
TEST_F(SceneHudTest, NoFlagNoFigure) {
    for (int type : {23, 28, 138, 41, 108, 140, 152, 51}) create(type, 20, 20);
    EXPECT_TRUE(drawScene().empty());
}

// The Stats button's screen opens only from the main menu and without an advertisement. It builds up step by
// step; after a press the step under way keeps its wait and the rest follow at once. On a tall screen the top
// block moves down and the bottom block up by the margin, the icons stay; a ship stays only while paused.
TEST_F(SceneHudTest, StatisticsScreenBuildsUp) {
    auto& s = scene();
    create(0, 34, 100, "Main");
    create(156, 61, 113, "Main");
    for (auto [ad, mainMenu] : {std::pair{true, true}, std::pair{false, false}}) {
        s._Ad = ad;
        s._MainMenu = mainMenu;
        s._customEvent_Stats();
        EXPECT_FALSE(s._Stats);
        EXPECT_EQ(liveActorsOfType(156).size(), 1u);
        EXPECT_EQ(liveActorsOfType(0).size(), 1u);
    }
    s._Ad = false;
    setAttribute("BomberKills", 3);
    setAttribute("LancerKills", 1);
    setAttribute("CarrierKills", rt::Dynamic());
    const std::initializer_list<int> screen{140, 144, 146, 148, 23, 152, 142, 150, 90};
    // The icons change animation once placed, and with it their size: they are checked by animation.
    const std::initializer_list<int> placedByCorner{140, 144, 146, 148, 23, 142, 150, 90};
    for (double B : {0.0, 15.0}) {
        const bool paused = B > 0;
        clearTypes(screen);
        if (liveActorsOfType(0).empty()) create(0, 34, 100, "Main");
        s._MainMenu = true;
        s._Pause = paused;
        s._BigScreen = B;
        s._customEvent_Stats();
        EXPECT_TRUE(s._Stats);
        EXPECT_FALSE(s._MainMenu);
        EXPECT_EQ(s._StatSkip, 1);
        EXPECT_TRUE(liveActorsOfType(156).empty());
        EXPECT_EQ(liveActorsOfType(0).size(), paused ? 1u : 0u);

        s._StatSkip = 0;  // a press
        wait(200);
        EXPECT_TRUE(placed(screen).empty()) << "the first step keeps its wait";
        wait(500);
        const double H = 130;
        expectPlaced(placedByCorner,
                     {{140, 11, B + 4},
                      {144, 21, B + 13},
                      {146, 16, B + 19},
                      {148, 16, B + 25},
                      {23, 17, B + 31},
                      {142, 5, H - (B + 30)},
                      {150, 8, H - (B + 21)},
                      {144, 10, H - (B + 15)},
                      {23, 6, H - (B + 9)},
                      {90, 54, H - (B + 30)}},
                     "B " + std::to_string(B));
        std::vector<std::string> icons;
        for (auto& a : liveActorsOfType(152)) icons.push_back(a->getAnimation());
        std::sort(icons.begin(), icons.end());
        EXPECT_EQ(icons, (std::vector<std::string>{"?", "?", "?", "?", "Bomber", "Lancer"}));
        for (bool flag : {s._LifetimeStatsDraw, s._BomberKillsDraw, s._BeamerKillsDraw, s._MinerKillsDraw,
                          s._LancerKillsDraw, s._CarrierKillsDraw, s._SuperBeamerKillsDraw, s._TopStatsDraw}) {
            EXPECT_TRUE(flag);
        }
        s._Stats = false;
    }
}

}  // namespace tindral::test
