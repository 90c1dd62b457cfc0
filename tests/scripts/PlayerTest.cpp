// The player's side of the game: the ship's steering, volleys, pickups and damage, its shield, its laser shot and
// the pickup capsule, played in the built game. The scene script is switched off so that its flow (title, key
// start, respawn) stays out of the way; a recording script stands in for the scene's sound behaviour and hears
// the scene events the ship and shield send.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "scripts/ActorEvents_0.h"
#include "scripts/ActorEvents_60.h"
#include "scripts/ScriptKit.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/actor/ActorType.h"

namespace player_test {

// Stands in for the scene's sound behaviour: records the sounds asked for and the scene events shouted.
class SceneSpy : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SceneSpy)

    std::vector<std::string> sounds;
    int respawns = 0;
    int flashes = 0;

    void _customBlock_sounds(const std::string& name) { sounds.push_back(name); }
    void _customEvent_Respawn() { ++respawns; }
    void _customEvent_ScreenFlash() { ++flashes; }

    int count(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
};

// Stands in for an enemy's package: counts the damage it is sent.
class EnemySpy : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(EnemySpy)

    int hits = 0;
    void _customEvent_DMG() { ++hits; }
};

}  // namespace player_test

TINDRAL_SCENE_SCRIPT_BEGIN(player_test::SceneSpy)
    SCRIPT_BLOCK(sounds);
    SCRIPT_EVENT(Respawn);
    SCRIPT_EVENT(ScreenFlash);
TINDRAL_SCRIPT_END()

TINDRAL_ACTOR_SCRIPT_BEGIN(player_test::EnemySpy)
    SCRIPT_EVENT(DMG);
TINDRAL_SCRIPT_END()

namespace tindral::test {

namespace player_test {

using ::player_test::EnemySpy;
using ::player_test::SceneSpy;
using ActorPtr = std::shared_ptr<models::Actor>;
using behavior::Script;
using scripts::ActorEvents_0;
using scripts::createOnLayer;

constexpr int RIGHT = 39;
constexpr int LEFT = 37;
constexpr int SPACE = 32;
constexpr rt::Float SHIP_X = 33;
constexpr rt::Float SHIP_Y = 110;

std::shared_ptr<behavior::Behavior> behaviorOf(const ActorPtr& actor, const std::string& name) {
    return actor && actor->behaviors ? actor->behaviors->cache->get(name) : nullptr;
}

template <class S>
std::shared_ptr<S> scriptOf(const ActorPtr& actor, const std::string& name) {
    auto b = behaviorOf(actor, name);
    return b ? std::dynamic_pointer_cast<S>(b->script) : nullptr;
}

// Takes a test's actor out of play for good: a recycled one would come back from the pool for the next case.
void retire(const ActorPtr& actor) {
    if (actor && actor->isAlive()) actor->die();
}

rt::Int filterCount(const ActorPtr& actor) { return actor->bitmapFilters ? actor->bitmapFilters->length() : 0; }

rt::Float number(const std::string& gameAttribute) { return Script::getGameAttribute(gameAttribute).toFloat(); }
rt::Float sceneNumber(const std::string& field) { return Script::getValueForScene("SceneEvents_0", field).toFloat(); }

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().frames(2);
        auto scene = engine().behaviors->cache->get("SceneEvents_0");
        ASSERT_TRUE(scene);
        scene->enabled = false;
        auto sound = engine().behaviors->cache->get("sound");
        ASSERT_TRUE(sound);
        spy = std::make_shared<SceneSpy>();
        spy->set_wrapper(sound);
        sound->script = spy;
        sound->enabled = true;
    }

    // A ship in play at (x, y), unprotected unless asked.
    ActorPtr makeShip(rt::Float x = SHIP_X, rt::Float y = SHIP_Y, bool protect = false) {
        auto ship = createOnLayer(0, x, y, "Main");
        script = scriptOf<ActorEvents_0>(ship, "ActorEvents_0");
        EXPECT_TRUE(script);
        Script::setGameAttribute("SpawnProtect", protect);
        return ship;
    }

    // An enemy whose package only counts the damage it is sent.
    std::shared_ptr<EnemySpy> spyOn(const ActorPtr& enemy) {
        auto package = behaviorOf(enemy, "EnemyPackage");
        EXPECT_TRUE(package);
        if (!package) return nullptr;
        auto counting = std::make_shared<EnemySpy>(rt::Dynamic(), enemy);
        counting->set_wrapper(package);
        package->script = counting;
        return counting;
    }

    void hold(int key, int frames) {
        game().keyDown(key);
        game().frames(frames);
        game().keyUp(key);
        game().frames(1);
    }

    std::shared_ptr<SceneSpy> spy;
    std::shared_ptr<ActorEvents_0> script;
};

// A new ship starts its life with the defaults, in single fire, protected for a moment.
TEST_F(PlayerTest, NewShipStartsAFreshLifeUnderProtection) {
    auto ship = createOnLayer(0, SHIP_X, SHIP_Y, "Main");
    auto s = scriptOf<ActorEvents_0>(ship, "ActorEvents_0");
    ASSERT_TRUE(s);
    auto fields = s->listFields();
    fields.resize(11);
    EXPECT_EQ(fields, (std::vector<std::string>{"_Control", "_Move", "_FireBoolean", "_FireCooldown",
                                                         "_SpeedMult", "_SpeedUp", "_Shield", "_Ammo",
                                                         "_ShieldAnchor", "_Invert", "_PickupText"}));
    EXPECT_FALSE(s->_Control);
    EXPECT_EQ(s->_FireCooldown, 0.5);
    EXPECT_EQ(s->_SpeedUp, 1);
    EXPECT_EQ(s->_Shield, 0);
    EXPECT_FALSE(s->_Invert);
    EXPECT_EQ(s->_PickupText, -1);
    EXPECT_EQ(ship->getAnimation(), "Single");
    Script::setGameAttribute("SpawnProtect", true);  // as a respawn leaves it
    game().frames(80);
    EXPECT_TRUE(Script::getGameAttribute("SpawnProtect").toBool()) << "still protected at 1.3 s";
    game().frames(20);
    EXPECT_FALSE(Script::getGameAttribute("SpawnProtect").toBool()) << "protection ends after 1.5 s";
}

// Keys push the ship up to its speed cap, no key (or both) damps it, Invert swaps the keys, SpeedUp raises the
// cap, and without control the keys do nothing and nothing damps.
TEST_F(PlayerTest, SteeringFollowsTheKeys) {
    struct Case {
        const char* name;
        bool left, right, invert, control;
        int speedUps;
        rt::Float startVelocity;
        rt::Float move;  // _Move afterwards
        rt::Float cap;   // the velocity reached; 0: damped below the start instead
    };
    const Case cases[] = {
        {"right", false, true, false, true, 0, 0, 1, 4.5},
        {"left", true, false, false, true, 0, 0, -1, -4.5},
        {"both keys", true, true, false, true, 0, 3, 0, 0},
        {"no key", false, false, false, true, 0, 3, 0, 0},
        {"right inverted", false, true, true, true, 0, 0, -1, -4.5},
        {"left inverted", true, false, true, true, 0, 0, 1, 4.5},
        {"right after two SpeedUps", false, true, false, true, 2, 0, 1, 4.5 * 1.3},
        {"no control", false, true, false, false, 0, 1, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ship = makeShip();
        script->_Invert = c.invert;
        script->_Move = 0.5;
        for (int i = 0; i < c.speedUps; ++i) ship->shout("_customEvent_SpeedUp", nullptr);
        script->_Control = c.control;
        ship->setXVelocity(c.startVelocity);
        if (c.left) game().keyDown(LEFT);
        if (c.right) game().keyDown(RIGHT);
        game().frames(c.cap == 0 ? 4 : 25);
        EXPECT_EQ(script->_Move, c.move);
        if (c.cap != 0) {
            EXPECT_NEAR(ship->getXVelocity(), c.cap, 1e-4);
        } else {
            EXPECT_GT(ship->getXVelocity(), 0);
            EXPECT_LT(ship->getXVelocity(), c.startVelocity * 0.92 + 1e-6);
        }
        game().keyUp(LEFT);
        game().keyUp(RIGHT);
        retire(ship);
        game().frames(1);
    }
}

// A ship past either edge is put back on the screen, stopped; the clamp runs without control too.
TEST_F(PlayerTest, ScreenClampKeepsTheShipInside) {
    struct Case {
        rt::Float x, velocity, expectedX;
    };
    const rt::Float w = Script::getScreenWidth();
    for (const Case& c : {Case{-5, -3, 0}, Case{w - 5, 3, w - 13}}) {
        SCOPED_TRACE(c.x);
        auto ship = makeShip(c.x);
        ship->setXVelocity(c.velocity);
        game().frames(3);
        EXPECT_EQ(ship->getX(), c.expectedX);
        EXPECT_EQ(ship->getXVelocity(), 0);
        retire(ship);
        game().frames(1);
    }
}

// The shield moves with the ship, catches up when it lags (2 pixels of slack on its right side, none on its left),
// and is left alone while the ship has no shield strength.
TEST_F(PlayerTest, ShieldFollowsTheShipSideways) {
    struct Case {
        rt::Float shieldDx, strength, expectedVelocity;
    };
    for (const Case& c : {Case{5, 1, -10}, Case{-3, 1, 10}, Case{1, 2, 2}, Case{5, 0, 0}}) {
        SCOPED_TRACE(c.shieldDx);
        auto ship = makeShip();
        auto shield = createOnLayer(60, SHIP_X + c.shieldDx, SHIP_Y - 6, "Main");
        script->_ShieldAnchor = shield;
        script->_Shield = c.strength;
        ship->setXVelocity(2);
        game().frames(1);
        EXPECT_NEAR(shield->getXVelocity(), c.expectedVelocity, 1e-4);
        retire(shield);
        retire(ship);
        game().frames(1);
    }
}

// Each mode's volley: its shots' offsets from the ship and velocities, and what it spends. The volley that uses
// the last unit fires in full and ends the mode, taking its heads-up button away; an empty count cannot go below
// zero.
TEST_F(PlayerTest, EachModeFiresItsVolleyAndSpendsItsAmmunition) {
    struct Shot {
        rt::Float dx, dy, vx, vy;
    };
    struct Case {
        const char* mode;
        const char* count;
        rt::Int button;
        rt::Float before, after;
        const char* modeAfter;
        std::vector<Shot> shots;
    };
    const std::vector<Shot> triple = {{6, 1, 0, -14}, {1, 5, 0, -14}, {11, 5, 0, -14}};
    const std::vector<Shot> spread = {
        {6, 1, 0, -14}, {1, 6, -1.8, -13}, {3, 4, -0.9, -14}, {11, 6, 1.8, -13}, {9, 4, 0.9, -14}};
    const Case cases[] = {
        {"Single", "_DoubleAmmo", 138, 7, 7, "Single", {{6, 1, 0, -14}}},
        {"Double", "_DoubleAmmo", 138, 5, 4, "Double", {{1, 5, 0, -14}, {11, 5, 0, -14}}},
        {"Double", "_DoubleAmmo", 138, 1, 0, "Single", {{1, 5, 0, -14}, {11, 5, 0, -14}}},
        {"Double", "_DoubleAmmo", 138, 0, 0, "Single", {{1, 5, 0, -14}, {11, 5, 0, -14}}},
        {"Triple", "_TripleAmmo", 136, 2, 1, "Triple", triple},
        {"Spread", "_SpreadAmmo", 130, 1, 0, "Single", spread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " with " + std::to_string(c.before));
        auto ship = makeShip();
        ship->setAnimation(c.mode);
        Script::setValueForScene("SceneEvents_0", c.count, c.before);
        auto button = createOnLayer(c.button, 40, 111, "Main");
        ship->shout(std::string("_customEvent_") + c.mode, nullptr);

        // Pooled shots come back in any order: compare them by place.
        auto shots = liveActorsOfType(165);
        auto expected = c.shots;
        std::sort(shots.begin(), shots.end(), [](const ActorPtr& a, const ActorPtr& b) {
            return std::make_pair(a->getX(), a->getY()) < std::make_pair(b->getX(), b->getY());
        });
        std::sort(expected.begin(), expected.end(),
                  [](const Shot& a, const Shot& b) { return std::make_pair(a.dx, a.dy) < std::make_pair(b.dx, b.dy); });
        ASSERT_EQ(shots.size(), expected.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->getX(), ship->getX() + expected[i].dx) << i;
            EXPECT_EQ(shots[i]->getY(), ship->getY() + expected[i].dy) << i;
            EXPECT_NEAR(shots[i]->getXVelocity(), expected[i].vx, 1e-5) << i;
            EXPECT_NEAR(shots[i]->getYVelocity(), expected[i].vy, 1e-5) << i;
        }
        EXPECT_EQ(sceneNumber(c.count), c.after);
        EXPECT_EQ(ship->getAnimation(), c.modeAfter);
        bool ended = std::string(c.mode) != "Single" && std::string(c.modeAfter) == "Single";
        EXPECT_EQ(button->recycled, ended);

        for (auto& shot : shots) retire(shot);
        retire(button);
        retire(ship);
        game().frames(1);
    }
}

// Holding "fire" gives a volley at once and one each time the cooldown has run; releasing does not shorten it;
// without control nothing fires and no cooldown starts.
TEST_F(PlayerTest, FireKeyGivesOneVolleyPerCooldown) {
    struct Case {
        const char* name;
        bool control;
        rt::Float cooldown;
        bool tapTwice;
        std::size_t volleys;
    };
    const Case cases[] = {
        {"held 0.6 s", true, 0.5, false, 2},
        {"tapped twice within the cooldown", true, 0.5, true, 1},
        {"held 0.6 s after five FireRateUps", true, 0.5 * std::pow(0.85, 5), false, 3},
        {"held 0.6 s without control", false, 0.5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ship = makeShip();
        script->_Control = c.control;
        script->_FireCooldown = c.cooldown;
        if (c.tapTwice) {
            hold(SPACE, 2);
            game().frames(10);
            hold(SPACE, 2);
        } else {
            hold(SPACE, 37);
        }
        auto shots = liveActorsOfType(165);
        EXPECT_EQ(shots.size(), c.volleys);
        if (!c.control) {
            EXPECT_FALSE(script->_FireBoolean);
        }
        for (auto& shot : shots) retire(shot);
        retire(ship);
        game().frames(40);
    }
}

// An ammunition pickup adds to its mode's count; an empty count first brings the mode's button, which is
// selected (and the ship switched to the mode) only while the ship fires single shots.
TEST_F(PlayerTest, AmmunitionPickupsAddAmmunitionAndBringTheirButton) {
    struct Case {
        const char* pickup;
        const char* modeBefore;
        const char* count;
        rt::Float before, after;
        rt::Int button;
        rt::Float buttonFromRight;
        bool buttonMade;
        const char* modeAfter;
    };
    const Case cases[] = {
        {"DoubleShot", "Single", "_DoubleAmmo", 0, 25, 138, 42, true, "Double"},
        {"DoubleShot", "Triple", "_DoubleAmmo", 0, 25, 138, 42, true, "Triple"},
        {"DoubleShot", "Single", "_DoubleAmmo", 10, 35, 138, 42, false, "Single"},
        {"TripleShot", "Single", "_TripleAmmo", 0, 20, 136, 28, true, "Triple"},
        {"ScatterShot", "Spread", "_SpreadAmmo", 3, 18, 130, 14, false, "Spread"},
        {"ScatterShot", "Single", "_SpreadAmmo", 0, 15, 130, 14, true, "Spread"},
    };
    const rt::Float w = Script::getScreenWidth(), h = Script::getScreenHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pickup) + " in " + c.modeBefore + " with " + std::to_string(c.before));
        auto ship = makeShip();
        ship->setAnimation(c.modeBefore);
        Script::setValueForScene("SceneEvents_0", c.count, c.before);
        spy->sounds.clear();
        ship->shout(std::string("_customEvent_") + c.pickup, nullptr);

        EXPECT_EQ(sceneNumber(c.count), c.after);
        EXPECT_EQ(ship->getAnimation(), c.modeAfter);
        EXPECT_EQ(spy->sounds, std::vector<std::string>{"AmmoPickup"});
        auto buttons = liveActorsOfType(c.button);
        ASSERT_EQ(buttons.size(), c.buttonMade ? 1u : 0u);
        if (c.buttonMade) {
            bool selected = std::string(c.modeBefore) == "Single";
            EXPECT_EQ(buttons[0]->getX(), w - c.buttonFromRight);
            EXPECT_EQ(buttons[0]->getY(), std::floor(h - (0.66 * sceneNumber("_BigScreen") + 19) + 0.5));
            EXPECT_DOUBLE_EQ(buttons[0]->alpha(), selected ? 0.45 : 0.15);
            if (selected) {
                EXPECT_EQ(buttons[0]->getAnimation(), "on");
            }
            retire(buttons[0]);
        }
        retire(ship);
        game().frames(1);
    }
}

// Every pickup flashes the ship for a moment; FireRateUp lowers the cooldown down to its limit and pays score
// beyond it; SpeedUp has no limit.
TEST_F(PlayerTest, FireRateAndSpeedPickupsImproveTheShipUpToTheirLimits) {
    auto ship = makeShip();
    Script::setGameAttribute("Score", 100);
    Script::setGameAttribute("LifetimeScore", 1000);
    const rt::Float cooldowns[] = {0.425, 0.36125, 0.3070625, 0.261003125, 0.22185265625, 0.22185265625};
    for (rt::Float expected : cooldowns) {
        ship->shout("_customEvent_FireRateUp", nullptr);
        EXPECT_NEAR(script->_FireCooldown, expected, 1e-12);
    }
    EXPECT_EQ(number("Score"), 120) << "only the sixth pays";
    EXPECT_EQ(number("LifetimeScore"), 1000);
    EXPECT_EQ(spy->count("AmmoPickup"), 6);

    for (int i = 0; i < 4; ++i) ship->shout("_customEvent_SpeedUp", nullptr);
    EXPECT_NEAR(script->_SpeedUp, 1.6, 1e-12);
    EXPECT_GT(filterCount(ship), 0);
    game().frames(10);
    EXPECT_EQ(filterCount(ship), 0) << "the flash is gone after 120 ms";
}

// Shield pickups build the shield up to strength 3 just above the ship; a fourth pays score instead, silently.
TEST_F(PlayerTest, ShieldPickupsBuildTheShieldUpToThree) {
    auto ship = makeShip();
    Script::setGameAttribute("Score", 0);
    Script::setGameAttribute("LifetimeScore", 0);
    ship->shout("_customEvent_ShieldPickup", nullptr);
    auto shield = script->_ShieldAnchor;
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->getType()->ID, 60);
    EXPECT_EQ(shield->getX(), ship->getX() + 1);
    EXPECT_EQ(shield->getY(), ship->getY() - 6);
    EXPECT_EQ(shield->getAnimation(), "1");
    EXPECT_EQ(shield->getValue("ActorEvents_60", "_Anchor").as<models::Actor>(), ship);
    EXPECT_EQ(script->_Shield, 1);
    for (const char* strength : {"2", "3"}) {
        ship->shout("_customEvent_ShieldPickup", nullptr);
        EXPECT_EQ(script->_ShieldAnchor, shield);
        EXPECT_EQ(shield->getAnimation(), strength);
    }
    EXPECT_EQ(script->_Shield, 3);
    ship->shout("_customEvent_ShieldPickup", nullptr);
    EXPECT_EQ(script->_Shield, 3);
    EXPECT_EQ(number("Score"), 20);
    EXPECT_EQ(number("LifetimeScore"), 20);
    EXPECT_EQ(spy->count("ShieldPickup"), 3);
    EXPECT_EQ(liveActorsOfType(60).size(), 1u);
}

// ExtraLife adds a life up to five (a missing count gives one) and pays score at five; its sound plays either
// way, its label only with a new life.
TEST_F(PlayerTest, ExtraLifeAddsALifeUpToFive) {
    struct Case {
        rt::Dynamic before;
        rt::Float after, bonus;
        bool label;
    };
    for (const Case& c : {Case{rt::Dynamic(), 1, 0, true}, Case{4, 5, 0, true}, Case{5, 5, 250, false}}) {
        SCOPED_TRACE(c.before.toString());
        auto ship = makeShip();
        Script::setGameAttribute("Lives", c.before);
        Script::setGameAttribute("Score", 10);
        Script::setGameAttribute("LifetimeScore", 10);
        spy->sounds.clear();
        ship->shout("_customEvent_ExtraLife", nullptr);
        game().frames(2);
        EXPECT_EQ(number("Lives"), c.after);
        EXPECT_EQ(number("Score"), 10 + c.bonus);
        EXPECT_EQ(number("LifetimeScore"), 10 + c.bonus);
        EXPECT_EQ(spy->sounds, std::vector<std::string>{"LifePickup"});
        EXPECT_EQ(liveActorsOfType(126).size(), c.label ? 1u : 0u);
        for (auto& label : liveActorsOfType(126)) retire(label);
        retire(ship);
        game().frames(1);
    }
}

// Labels of pickups taken together follow each other a second apart, each placed against the ship as it then
// is; the queue is empty again a second after the last. Invert swaps the steering and shakes the screen, twice
// back to normal.
TEST_F(PlayerTest, PickupLabelsFollowEachOtherASecondApart) {
    auto ship = makeShip();
    ship->shout("_customEvent_SpeedUp", nullptr);
    ship->shout("_customEvent_Invert", nullptr);
    EXPECT_TRUE(script->_Invert);
    EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0.005);
    ship->shout("_customEvent_Invert", nullptr);
    EXPECT_FALSE(script->_Invert);
    EXPECT_EQ(script->_PickupText, 2);
    game().frames(2);
    auto speed = liveActorsOfType(122);
    ASSERT_EQ(speed.size(), 1u);
    EXPECT_NEAR(speed[0]->getX(), ship->getXCenter() - 18, 1);
    EXPECT_EQ(speed[0]->getY(), ship->getY() - 10);
    EXPECT_TRUE(liveActorsOfType(158).empty());

    ship->setX(50);
    game().frames(66);  // about 1.09 s
    auto invert = liveActorsOfType(158);
    ASSERT_EQ(invert.size(), 1u);
    EXPECT_NEAR(invert[0]->getX(), ship->getXCenter() - 18, 1);
    EXPECT_EQ(invert[0]->getY(), ship->getY() - 16);
    EXPECT_EQ(script->_PickupText, 1);
    game().frames(94);  // about 2.5 s: two labels have had their second
    EXPECT_EQ(script->_PickupText, 0);
    game().frames(62);
    EXPECT_EQ(script->_PickupText, -1);
    EXPECT_EQ(spy->count("ControlsInverted"), 2);
}

// Unprotected damage destroys the ship and its shield, explodes and hands the lost life to the scene once;
// protected damage changes nothing.
TEST_F(PlayerTest, DamageCostsTheShipUnlessProtected) {
    struct Case {
        const char* name;
        bool protect;
        rt::Float shield;
        int hits;
    };
    const Case cases[] = {
        {"protected", true, 0, 1},
        {"no shield", false, 0, 1},
        {"shield of two", false, 2, 1},
        {"two hits in one step", false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ship = makeShip(SHIP_X, SHIP_Y, c.protect);
        ActorPtr shield;
        if (c.shield > 0) {
            for (int i = 0; i < c.shield; ++i) ship->shout("_customEvent_ShieldPickup", nullptr);
            shield = script->_ShieldAnchor;
        }
        spy->sounds.clear();
        spy->respawns = 0;
        rt::Float x = ship->getX(), y = ship->getY();
        for (int i = 0; i < c.hits; ++i) ship->shout("_customEvent_DMG", nullptr);

        auto explosions = liveActorsOfType(18);
        if (c.protect) {
            EXPECT_TRUE(ship->isAlive());
            EXPECT_TRUE(explosions.empty());
            EXPECT_EQ(spy->respawns, 0);
            EXPECT_TRUE(spy->sounds.empty());
            retire(ship);
        } else {
            EXPECT_TRUE(ship->recycled);
            ASSERT_EQ(explosions.size(), 1u);
            EXPECT_EQ(explosions[0]->getX(), x);
            EXPECT_EQ(explosions[0]->getY(), y);
            EXPECT_EQ(spy->respawns, 1);
            EXPECT_TRUE(Script::getGameAttribute("SpawnProtect").toBool());
            EXPECT_EQ(spy->count("PlayerExplode"), 1);
            if (shield) {
                EXPECT_TRUE(shield->recycled);
                EXPECT_EQ(spy->count("ShieldHit"), 1);
            }
        }
        for (auto& e : explosions) retire(e);
        game().frames(1);
    }
}

// The shield takes enemy shots and mines and removes enemies that ram it, one strength per hit, flashing and
// shaking the screen each time; the ship's own shots pass; its last hit removes it with its sound.
TEST_F(PlayerTest, ShieldAbsorbsThreeHits) {
    auto ship = makeShip();
    Script::setGameAttribute("Score", 0);
    const rt::Float sx = 30, sy = 50;
    auto shield = createOnLayer(60, sx, sy, "Main");
    shield->setAnimation("3");
    shield->setValue("ActorEvents_60", "_Anchor", ship);
    script->_Shield = 3;
    script->_ShieldAnchor = shield;

    auto passing = createOnLayer(165, sx + 5, sy, "Main");
    game().frames(3);
    EXPECT_TRUE(passing->isAlive());
    EXPECT_EQ(shield->getAnimation(), "3");
    retire(passing);

    struct Hit {
        rt::Int type;
        rt::Float dx, dy;
        const char* shown;
    };
    int flashes = 0;
    for (const Hit& hit : {Hit{14, 5, 0, "2"}, Hit{58, 4, -1, "1"}, Hit{16, 2, -8, ""}}) {
        SCOPED_TRACE(hit.type);
        auto other = createOnLayer(hit.type, shield->getX() + hit.dx, shield->getY() + hit.dy,
                                   hit.type == 16 ? "Main" : "Effect");
        engine().shakeIntensity = 0;
        game().frames(3);
        EXPECT_FALSE(other->isAlive());
        EXPECT_EQ(spy->flashes, ++flashes);
        EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0.015);
        if (*hit.shown) {
            EXPECT_EQ(shield->getAnimation(), hit.shown);
        }
        EXPECT_FALSE(liveActorsOfType(36).empty()) << "a spark where it struck";
    }
    EXPECT_TRUE(shield->recycled);
    EXPECT_EQ(script->_Shield, 0);
    EXPECT_EQ(spy->count("ShieldHit"), 1);
    EXPECT_EQ(number("Score"), 0) << "a rammed enemy scores nothing";
}

// The ship's shot damages an enemy once and vanishes with a spark where it was. On a Carrier the shot does
// nothing of its own: the Carrier's script takes it (one hit, the shot gone, no spark of the shot's). Each shot
// flickers at its own pace.
TEST_F(PlayerTest, ShotDamagesEnemiesButNotCarriers) {
    struct Case {
        rt::Int enemy;
        rt::Float dx, dy;
        bool spark;
    };
    // The Carrier's shot strikes its hull, so no gun goes either.
    for (const Case& c : {Case{201, 9, -1, false}, Case{16, 3, 3, true}}) {
        SCOPED_TRACE(c.enemy);
        auto enemy = createOnLayer(c.enemy, 30, 40, "Main");
        auto counting = spyOn(enemy);
        ASSERT_TRUE(counting);
        auto sparks = liveActorsOfType(36);
        auto explosions = liveActorsOfType(18);
        auto shot = createOnLayer(165, enemy->getX() + c.dx, enemy->getY() + c.dy, "Main");
        rt::Float x = shot->getX(), y = shot->getY();
        auto durations = shot->currAnimation->getFrameDurations();
        for (rt::Int frame = 0; frame < 3; ++frame) {
            EXPECT_GE(durations->get(frame), 40);
            EXPECT_LE(durations->get(frame), 60);
        }
        game().frames(4);
        EXPECT_EQ(counting->hits, 1);
        EXPECT_FALSE(shot->isAlive());
        std::vector<ActorPtr> fresh;
        for (const auto& s : liveActorsOfType(36)) {
            if (std::find(sparks.begin(), sparks.end(), s) == sparks.end()) fresh.push_back(s);
        }
        ASSERT_EQ(fresh.size(), c.spark ? 1u : 0u);
        if (c.spark) {
            EXPECT_EQ(fresh[0]->getX(), x);
            EXPECT_EQ(fresh[0]->getY(), y);
            retire(fresh[0]);
        }
        EXPECT_EQ(liveActorsOfType(18).size(), explosions.size());
        retire(shot);
        retire(enemy);
        game().frames(1);
    }
}

// A capsule fades in and starts falling; the ship collects it (getting the pickup its animation names), nothing
// else does.
TEST_F(PlayerTest, CapsuleGivesTheShipItsPickup) {
    auto ship = makeShip();
    Script::setGameAttribute("Lives", 2);
    auto bomber = createOnLayer(16, 20, 40, "Main");
    auto missed = createOnLayer(62, 21, 42, "Effect");
    missed->setAnimation("ExtraLife");
    game().frames(3);
    EXPECT_TRUE(missed->isAlive()) << "only the ship collects";
    retire(missed);
    retire(bomber);

    auto capsule = createOnLayer(62, 20, 20, "Effect");
    capsule->setAnimation("ExtraLife");
    EXPECT_EQ(capsule->alpha(), 0);
    game().frames(10);
    EXPECT_NEAR(capsule->alpha(), 1, 1e-9);
    EXPECT_GE(capsule->getYVelocity(), 3);
    EXPECT_LT(capsule->getYVelocity(), 4.5);
    EXPECT_EQ(number("Lives"), 2);
    capsule->setY(ship->getY() + 3);
    capsule->setX(ship->getX() + 3);
    capsule->setYVelocity(0);
    game().frames(3);
    EXPECT_TRUE(capsule->recycled);
    EXPECT_EQ(number("Lives"), 3);
}

// A capsule and an enemy shot that reach the ship in the same step: the ship is lost, but the pickup it touched
// first is taken all the same.
TEST_F(PlayerTest, CapsuleTakenAsTheShipIsHitStillCounts) {
    auto ship = makeShip();
    Script::setGameAttribute("Lives", 2);
    auto capsule = createOnLayer(62, ship->getX() + 3, ship->getY() + 3, "Effect");
    capsule->setAnimation("ExtraLife");
    auto shot = createOnLayer(14, ship->getX() + 2, ship->getY() + 2, "Effect");
    for (const auto& a : {capsule, shot}) a->setYVelocity(0);
    game().frames(3);
    EXPECT_TRUE(ship->recycled);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(spy->respawns, 1);
    EXPECT_TRUE(capsule->recycled);
    EXPECT_EQ(number("Lives"), 3);
}

// A hit on a shield of three and a ShieldPickup in the same step: the strength is three again and so is what
// the shield shows, and it takes three more hits.
TEST_F(PlayerTest, ShieldPickupInTheStepOfAHitShowsTheStrengthItGives) {
    auto ship = makeShip();
    for (int i = 0; i < 3; ++i) ship->shout("_customEvent_ShieldPickup", nullptr);
    auto shield = script->_ShieldAnchor;
    ASSERT_TRUE(shield);
    ASSERT_EQ(shield->getAnimation(), "3");
    const auto shoot = [&] {
        auto shot = createOnLayer(14, shield->getX() + 5, shield->getY(), "Effect");
        shot->setYVelocity(0);
        return shot;
    };
    auto shot = shoot();
    auto capsule = createOnLayer(62, ship->getX() + 3, ship->getY() + 3, "Effect");
    capsule->setAnimation("ShieldPickup");
    capsule->setYVelocity(0);
    game().frames(3);
    ASSERT_FALSE(shot->isAlive());
    ASSERT_TRUE(capsule->recycled);
    EXPECT_EQ(script->_Shield, 3);
    EXPECT_EQ(shield->getAnimation(), "3");

    for (const char* shown : {"2", "1", ""}) {
        SCOPED_TRACE(shown);
        shot = shoot();
        game().frames(3);
        EXPECT_FALSE(shot->isAlive());
        EXPECT_EQ(shield->recycled, !*shown);
        if (*shown) {
            EXPECT_EQ(shield->getAnimation(), shown);
        }
    }
    EXPECT_EQ(script->_Shield, 0);
}

}  // namespace player_test

}  // namespace tindral::test
