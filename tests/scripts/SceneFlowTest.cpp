#include <algorithm>
#include <cmath>
#include <limits>

#include "SceneFixture.h"
#include "platform/system/MainThreadQueue.h"
#include "platform/system/Random.h"
#include "runtime/Map.h"
#include "tindral/Input.h"
#include "tindral/models/scene/RegularLayer.h"

namespace tindral::test {

namespace scene_flow_test {

struct Spot {
    rt::Int type;
    rt::Float x, y;
};

}  // namespace scene_flow_test

using scene_flow_test::Spot;

class SceneFlowTest : public SceneGameTest {
protected:
    // Each listed type has exactly one live actor, with its top-left there.
    void expectActors(const std::vector<Spot>& spots) {
        for (const auto& spot : spots) {
            auto live = liveActorsOfType(spot.type);
            ASSERT_EQ(live.size(), 1u) << "type " << spot.type;
            EXPECT_NEAR(live[0]->getX(false), spot.x, 1.0) << "type " << spot.type;
            EXPECT_NEAR(live[0]->getY(false), spot.y, 1.0) << "type " << spot.type;
        }
    }
    bool fireDown() { return Script::isKeyDown("fire"); }
    // From the complete title, a game started by the start key, with the ship under control.
    void startByKey() {
        untilTitle();
        key(KEY_SPACE);
        run(1600);
        ASSERT_TRUE(scene()._Game);
    }
    std::shared_ptr<models::Actor> place(rt::Int type, rt::Float x, rt::Float y) {
        return Script::createRecycledActorOnLayer(Script::getActorType(type), x, y,
                                                  engine().getLayerByName("Main"));
    }
};

// The script's state starts from its table's defaults; the start-up lays out the slots and builds the title, and
// nothing answers the start key, a tap or the menu key before the title is complete.
TEST_F(SceneFlowTest, StartsUpIntoTheTitleAndIgnoresInputUntilItIsComplete) {
    untilLaidOut();
    auto& s = scene();
    auto fields = s.listFields();
    ASSERT_GE(fields.size(), 61u);
    EXPECT_EQ(fields.front(), "_Bomb");
    EXPECT_EQ(fields[60], "_dummy");
    EXPECT_EQ(s._Wave, 1);
    EXPECT_EQ(s._SlideX, -5);
    ASSERT_TRUE(s._Cost4);
    EXPECT_EQ(s._Cost4->join(","), "SideBeamer,MinerS,Bomber5S");
    EXPECT_EQ(s._Cost8->join(","), "CarrierS");
    EXPECT_EQ(s._GridPoints->get("2X").toString(), ".5");
    EXPECT_TRUE(s._GridPoints->get("1Y").isNumber());
    EXPECT_EQ(s._GridPoints->get("1Y").toFloat(), 16);
    EXPECT_EQ(s._GridPoints->get("6Y").toFloat(), 42);
    expectActors({{203, 0, 49}});

    key(KEY_SPACE);
    key(KEY_ESCAPE);
    tap(40, 60);
    EXPECT_FALSE(s._MainMenu || s._Game || s._Pause);

    untilTitle();
    EXPECT_TRUE(s._MainMenu);
    EXPECT_FALSE(s._Game);
    expectActors({{0, 34, 59}, {69, 2, 16}, {75, 2, 114}, {235, -3, -3}, {156, 61, 113}, {73, 9, 93}, {47, 73, 2}});
}

// Taller screens move the interface and the spawn rows down by a margin.
TEST_F(SceneFlowTest, TallScreensGetAMarginAndTheSpawnRowsMoveDown) {
    struct Case {
        rt::Int height;
        rt::Float margin, backRow, frontRow;
    };
    const Case cases[] = {{159, 0, 16, 42}, {160, 10, 26, 52}, {169, 10, 26, 52}, {170, 15, 31, 57}};
    for (const auto& c : cases) {
        reboot();
        Engine::screenHeight = c.height;
        untilLaidOut();
        auto& s = scene();
        EXPECT_EQ(s._BigScreen, c.margin) << c.height;
        for (const char* key : {"1Y", "2Y", "3Y"}) EXPECT_EQ(s._GridPoints->get(key).toFloat(), c.backRow) << c.height;
        for (const char* key : {"4Y", "5Y", "6Y"}) EXPECT_EQ(s._GridPoints->get(key).toFloat(), c.frontRow) << c.height;
        Engine::screenHeight = 130;
    }
}

// On the title only the open field starts a game; the corner icon opens the options, and the link and the
// bottom buttons' zones leave the title alone.
TEST_F(SceneFlowTest, TitlePressesByZone) {
    untilTitle();
    auto& s = scene();
    tap(16, 10);
    tap(40, 120);
    EXPECT_TRUE(s._MainMenu);
    EXPECT_FALSE(s._Pause);

    tap(40, 60);
    EXPECT_FALSE(s._MainMenu);
    run(250 + 1050 + 50);
    EXPECT_TRUE(s._Game);
    EXPECT_EQ(attr("Lives"), 3);
    EXPECT_EQ(attr("Score"), 0);
    EXPECT_EQ(attr("LifetimeGames"), 1);
    expectActors({{0, 34, 98}});
}

TEST_F(SceneFlowTest, TheCornerIconOpensTheOptionsOfTheTitleAndResumeRebuildsIt) {
    untilTitle();
    auto& s = scene();
    tap(78, 2);
    EXPECT_TRUE(s._Pause);
    EXPECT_FALSE(s._MainMenu);
    EXPECT_TRUE(engine().isPaused());
    EXPECT_TRUE(liveActorsOfType(0).empty());
    EXPECT_TRUE(liveActorsOfType(167).empty()) << "no return to the title from the title";
    expectActors({{49, 49, 102}, {53, 12, 58}, {205, 12, 81}});
    EXPECT_EQ(liveActorsOfType(205)[0]->getAnimation(), "off");

    key(KEY_ESCAPE);
    EXPECT_FALSE(s._Pause);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_TRUE(liveActorsOfType(49).empty());
    untilTitle();
    EXPECT_TRUE(s._MainMenu);
    expectActors({{0, 34, 59}, {47, 73, 2}});
}

// During play: the top-right corner pauses, the open field fires while held, the bottom band does neither, and a
// click never cuts off fire held on the keyboard.
TEST_F(SceneFlowTest, PressesDuringPlayFireOrPause) {
    startByKey();
    auto& s = scene();
    expectActors({{0, 31, 100}});
    EXPECT_EQ(attr("Lives"), 3);
    EXPECT_EQ(attr("LifetimeGames"), 1);

    game().mouseDown(40 * 4, 60 * 4);
    run(30);
    EXPECT_TRUE(fireDown());
    game().mouseUp(40 * 4, 60 * 4);
    run(30);
    EXPECT_FALSE(fireDown());

    tap(40, 126);
    EXPECT_FALSE(fireDown());
    EXPECT_FALSE(s._Pause);

    game().keyDown(KEY_SPACE);
    run(30);
    tap(40, 126);
    EXPECT_TRUE(fireDown()) << "a click released the fire key held on the keyboard";
    game().keyUp(KEY_SPACE);
    run(30);

    tap(78, 2);
    EXPECT_TRUE(s._Pause);
    EXPECT_FALSE(fireDown());
    EXPECT_TRUE(engine().isPaused());
    expectActors({{49, 49, 102}, {167, 7, 102}, {219, 6, 4}, {207, 13, 13}, {211, 33, 17}, {221, 9, 42}});

    s._CustomActive = true;
    key(KEY_ESCAPE);
    EXPECT_TRUE(s._Pause) << "the menu key waits while a key is being remapped";
    s._CustomActive = false;
    key(KEY_ESCAPE);
    EXPECT_FALSE(s._Pause);
    EXPECT_FALSE(engine().isPaused());
    run(150);
    EXPECT_TRUE(s._Game);

    game().focusLost();
    run(30);
    EXPECT_TRUE(s._Pause);
    game().focusGained();
    key(KEY_ESCAPE);
    EXPECT_FALSE(s._Pause);
}

// The key that ends a remap is the remap's, even the menu key: the menu stays open, and a later press of the menu
// key closes it as before.
TEST_F(SceneFlowTest, TheKeyThatEndsARemapLeavesTheMenuAlone) {
    untilTitle();
    auto& s = scene();
    struct Case {
        int key;
        bool menuKeyAfter;  // the menu key still has a key of its own, and a press of it closes the menu
    };
    for (const Case c : {Case{88, true}, Case{KEY_ESCAPE, false}}) {
        const std::string what = "remapped to " + std::to_string(c.key);
        tap(78, 2);
        ASSERT_TRUE(s._Pause) << what;
        tap(40, 22);  // the remap button of "fire"
        ASSERT_TRUE(s._CustomActive) << what;
        key(c.key);
        EXPECT_FALSE(s._CustomActive) << what;
        EXPECT_TRUE(s._Pause) << what;
        EXPECT_FALSE(liveActorsOfType(211).empty()) << what;
        auto fireKeys = Input::getKeys("fire");
        ASSERT_TRUE(fireKeys) << what;
        EXPECT_EQ(fireKeys->join(","), std::to_string(c.key)) << what;
        if (!c.menuKeyAfter) break;
        key(KEY_ESCAPE);
        EXPECT_FALSE(s._Pause) << what;
        untilTitle();
    }
}

// Three lives give four ships: each loss with lives left brings a new ship 3 s later, clearing what would meet
// it; the last loss ends the game, writes the records and shows the results; playing again starts afresh.
TEST_F(SceneFlowTest, LivesRespawnsGameOverRecordsAndPlayingAgain) {
    allTutorialsSeen();
    startByKey();
    auto& s = scene();
    Script::setGameAttribute("Lives", rt::Dynamic(1));
    for (const auto& ship : liveActorsOfType(0)) Script::recycleActor(ship);
    // A shield bubble lives with the Bomber it covers.
    auto shielded = [&](rt::Float x, rt::Float y) {
        place(16, x, y)->shout("_customEvent_Shield", nullptr);
        return Script::getLastCreatedActor();
    };
    auto lowBubble = shielded(60, 90);
    auto highBubble = shielded(30, 20);
    auto idleBomber = place(16, 50, 30);
    s._customEvent_Respawn();
    EXPECT_FALSE(s._Game);
    EXPECT_EQ(attr("Lives"), 0);
    EXPECT_TRUE(Script::getGameAttribute("SpawnProtect").toBool());

    key(KEY_ESCAPE);
    game().focusLost();
    run(30);
    game().focusGained();
    tap(78, 2);
    EXPECT_FALSE(s._Pause) << "nothing pauses while the next ship is on its way";

    run(3050);
    EXPECT_TRUE(s._Game);
    expectActors({{0, 31, 98}});
    EXPECT_TRUE(lowBubble->recycled);
    EXPECT_FALSE(highBubble->recycled);
    EXPECT_FALSE(idleBomber->recycled);

    Script::setGameAttribute("Score", rt::Dynamic(120));
    Script::setGameAttribute("TopScore", rt::Dynamic(100));
    Script::setGameAttribute("MostKills", rt::Dynamic(9));
    s._Wave = 3;
    s._Kills = 7;
    for (const auto& ship : liveActorsOfType(0)) Script::recycleActor(ship);
    s._customEvent_Respawn();
    EXPECT_TRUE(s._GameOver);
    EXPECT_FALSE(s._Game);
    run(3050);
    EXPECT_EQ(attr("TopScore"), 120);
    EXPECT_EQ(attr("HighestWave"), 2);
    EXPECT_EQ(attr("MostKills"), 9);
    expectActors({{100, 6, 13.5}});
    key(KEY_ESCAPE);
    EXPECT_FALSE(s._Pause);

    run(6000);
    expectActors({{114, 52, 72}, {167, 8, 72}});
    // The results' save holds the records.
    Script::setGameAttribute("TopScore", rt::Dynamic(0));
    Script::loadGame("mySave");
    EXPECT_EQ(attr("TopScore"), 120);

    const rt::Float games = attr("LifetimeGames");
    s._customEvent_PlayAgain();
    run(1550 + 1100);
    expectActors({{0, 34, 98}});
    EXPECT_TRUE(s._Game);
    EXPECT_FALSE(s._GameOver);
    EXPECT_EQ(attr("Lives"), 3);
    EXPECT_EQ(attr("Score"), 0);
    EXPECT_EQ(s._Wave, 1);
    EXPECT_EQ(s._Kills, 0) << "a new game counts its own kills";
    EXPECT_EQ(attr("LifetimeGames"), games + 1);
}

// In a game the return to the title asks first; confirming reloads the scene, whose script starts over.
TEST_F(SceneFlowTest, ReturnToTitleAsksInAGameAndExitReloadsTheScene) {
    startByKey();
    auto* before = &scene();
    key(KEY_ESCAPE);
    before->_customEvent_ReturnToTitle();
    platform::MainThreadQueue::settle();  // the question follows the save, whose outcome comes once it is written
    expectActors({{169, 4, 39}, {171, 11, 78}, {173, 42, 78}});
    EXPECT_TRUE(liveActorsOfType(49).empty());

    before->_customEvent_ExitToTitle();
    EXPECT_FALSE(engine().isPaused());
    run(1200);
    auto& after = scene();
    EXPECT_NE(&after, before);
    EXPECT_FALSE(after._Game || after._Pause || after._MainMenu);
    untilTitle();
    EXPECT_TRUE(scene()._MainMenu);
}

// The enemies go at once at game over and explode a little later where they were, not where the pool keeps
// recycled actors.
TEST_F(SceneFlowTest, GameOverExplodesTheEnemiesWhereTheyWere) {
    untilLaidOut();
    auto bomber = place(16, 30, 40);
    const rt::Float x = bomber->getXCenter() - 3, y = bomber->getYCenter() - 3;
    // Every draw at its low end: the enemy's explosion comes at 2.25 s, the random ones at (0, 0).
    platform::Random::setSource([] { return 0.0; });
    scene()._customEvent_GameOver();
    EXPECT_TRUE(bomber->recycled);
    run(2300);
    platform::Random::setSource({});
    auto explosions = liveActorsOfType(18);
    EXPECT_TRUE(std::any_of(explosions.begin(), explosions.end(), [&](const auto& e) {
        return std::abs(e->getX(false) - x) < 1 && std::abs(e->getY(false) - y) < 1;
    }));
    for (const auto& e : explosions) EXPECT_LT(e->getX(false), 1000);
}

// A saved key mapping that is not a list of mapping texts is left out: the start-up goes on and the built-in
// keys stay.
TEST_F(SceneFlowTest, ACorruptSavedKeyMappingLeavesTheBuiltInKeys) {
    untilLaidOut();
    auto mapping = std::make_shared<rt::DynamicArray>();
    mapping->push(rt::Dynamic(3));
    mapping->push(rt::Dynamic("fire;70"));
    Script::setGameAttribute("CustomControls", rt::Dynamic(true));
    Script::setGameAttribute("Controls", rt::Dynamic(mapping));
    Script::saveGame("mySave");
    reboot();
    untilTitle();
    ASSERT_TRUE(scene()._MainMenu);
    key(KEY_SPACE);
    EXPECT_FALSE(scene()._MainMenu);
}

// Every save of a game holds the records of the score shown so far: a game left from the pause menu (or a
// program closed there) no longer keeps the top score of the last wave's start.
TEST_F(SceneFlowTest, AGameLeftFromThePauseMenuKeepsTheScoreShownAsTheTopScore) {
    allTutorialsSeen();
    startByKey();
    run(3000);  // the first wave has started, and its save holds the records as they were then
    const rt::Float recordAtWaveStart = attr("TopScore");
    int killed = 0;
    for (rt::Int type : {16, 25, 30, 45, 134, 201}) {
        for (const auto& enemy : liveActorsOfType(type)) {
            for (int hit = 0; hit < 20 && !enemy->recycled; ++hit) enemy->shout("_customEvent_DMG", nullptr);
            ++killed;
        }
    }
    ASSERT_GT(killed, 0);
    const rt::Float shown = attr("Score");
    ASSERT_GT(shown, recordAtWaveStart);

    key(KEY_ESCAPE);
    scene()._customEvent_ReturnToTitle();
    scene()._customEvent_ExitToTitle();
    run(1200);  // the scene reloads and reads the save again
    EXPECT_EQ(attr("TopScore"), shown);
    Script::setGameAttribute("TopScore", rt::Dynamic(0));
    Script::loadGame("mySave");
    EXPECT_EQ(attr("TopScore"), shown);
}

// A step of game over holds its actor in the life the actor had then: an actor recycled meanwhile and taken
// back from the pool for a new one is not blown up by the old step.
TEST_F(SceneFlowTest, GameOverLeavesAnActorReusedFromThePoolAlone) {
    untilLaidOut();
    auto bomber = place(16, 30, 40);
    run(20);
    platform::Random::setSource([] { return 0.0; });
    scene()._customEvent_GameOver();
    platform::Random::setSource({});
    ASSERT_TRUE(bomber->recycled);
    auto again = place(16, 30, 40);
    ASSERT_EQ(again, bomber) << "the pool gives the same object back";
    run(400);  // the old step was due at 250 ms
    EXPECT_FALSE(again->recycled);
}

// A hand-edited save is outside data: each setting of the options is read back as a value the options can
// give it, and one that is no number (or no flag), or not finite, as it was before the save was read.
TEST_F(SceneFlowTest, SavedSettingsAreKeptToWhatTheOptionsCanSet) {
    struct Case {
        const char* name;
        rt::Dynamic saved, expected;
    };
    const rt::Float inf = std::numeric_limits<rt::Float>::infinity();
    const std::vector<std::vector<Case>> boots{
        {{"EffectVolume", rt::Dynamic(1e308), rt::Dynamic(90)},
         {"MusicVolume", rt::Dynamic("loud"), rt::Dynamic(50)},
         {"TiltSensitivity", rt::Dynamic(-inf), rt::Dynamic(5)},
         {"ArrowMode", rt::Dynamic(2.6), rt::Dynamic(3)},
         {"FullScreen", rt::Dynamic("yes"), rt::Dynamic(false)}},
        {{"EffectVolume", rt::Dynamic(std::nan("")), rt::Dynamic(50)},
         {"MusicVolume", rt::Dynamic(44), rt::Dynamic(40)},
         {"TiltSensitivity", rt::Dynamic(0), rt::Dynamic(1)},
         {"ArrowMode", rt::Dynamic(-4), rt::Dynamic(0)},
         {"Vibrate", rt::Dynamic(true), rt::Dynamic(true)}},
    };
    for (const auto& cases : boots) {
        for (const auto& c : cases) Script::setGameAttribute(c.name, c.saved);
        Script::saveGame("mySave");
        reboot();
        untilLaidOut();
        for (const auto& c : cases) {
            EXPECT_EQ(Script::getGameAttribute(c.name), c.expected) << c.name << " saved as " << c.saved.toString();
        }
    }
}

}  // namespace tindral::test
