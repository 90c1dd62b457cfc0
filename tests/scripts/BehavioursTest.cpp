// The reusable behaviours in the built game: the enemy package, the sound effects by name, the ship movement,
// the screen clamp, the entrance, the animate-in-out elements and the on-screen buttons.

#include <cmath>
#include <string>
#include <vector>

#include "ActorsOnLayers.h"
#include "GameFixture.h"
#include "platform/system/Random.h"
#include "scripts/Design_106_106_VerticleShooterMovement.h"
#include "scripts/Design_22_22_EnemyPackage.h"
#include "scripts/Design_3_3_OnScreenButton.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/SoundChannel.h"

namespace tindral::test {

namespace behaviours_test {

using behavior::Script;
using ActorPtr = std::shared_ptr<models::Actor>;

rt::Float attribute(const std::string& name) {
    return Script::getGameAttribute(name).toFloat();
}

rt::Float sceneValue(const std::string& field) {
    return Script::getValueForScene("SceneEvents_0", field).toFloat();
}

// Every random draw of the game gives r until the end of the scope.
struct FixedRandom {
    explicit FixedRandom(double r) {
        platform::Random::setSource([r] { return r; });
    }
    ~FixedRandom() { platform::Random::setSource({}); }
};
// The draw that makes randomInt(1, 1000) give roll.
double drawFor(rt::Int roll) {
    return (roll - 0.5) / 1000;
}

// The live actors of a type whose top-left corner is at (x, y), rounded.
std::vector<ActorPtr> at(const std::vector<ActorPtr>& actors, rt::Float x, rt::Float y) {
    std::vector<ActorPtr> found;
    for (const auto& a : actors) {
        if (a->getX() == std::floor(x + 0.5) && a->getY() == std::floor(y + 0.5)) found.push_back(a);
    }
    return found;
}

// Attaches a reusable behaviour to an actor under the name given, as the game data would, and starts it unless
// asked not to (then the test sets fields and runs init itself).
std::shared_ptr<behavior::Script> attach(const ActorPtr& actor, const std::string& name, const std::string& cls,
                                         bool start = true) {
    auto b = std::make_shared<behavior::Behavior>(rt::Dynamic(actor), Script::engine, 0, name, "scripts." + cls, true,
                                                  false, std::make_shared<behavior::Behavior::Attributes>(), "actor",
                                                  false);
    actor->addBehavior(b);
    b->initScript(!start);
    return b->script;
}

void say(const std::string& sound) {
    Script::sayToScene("sound", "_customBlock_sounds", rt::DynamicArray::of({sound}));
}

std::shared_ptr<rt::DynamicArray> channelList() {
    return Script::getValueForScene("sound", "_channels").as<rt::DynamicArray>();
}

}  // namespace behaviours_test

using namespace behaviours_test;

class BehavioursTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().frames(2, 10);
    }
    // One logic step per 10 ms frame once the clock has settled.
    void steps(int n) { game().frames(n, 10); }
    // Stage (window) coordinates of a scene point.
    static double stageX(rt::Float x) { return x * Engine::SCALE * Engine::screenScaleX + Engine::screenOffsetX; }
    static double stageY(rt::Float y) { return y * Engine::SCALE * Engine::screenScaleY + Engine::screenOffsetY; }
};

// ---- enemy package

TEST_F(BehavioursTest, AnEnemyFadesInOverAPuffWithItsFullHitPoints) {
    auto bomber = createOnLayer(16, 30, 40, "Main");
    ASSERT_TRUE(bomber);
    EXPECT_EQ(bomber->alpha(), 0);
    EXPECT_EQ(bomber->getValue("EnemyPackage", "_HP").toFloat(), bomber->getValue("EnemyPackage", "_MaxHP").toFloat());
    auto puffs = at(liveActorsOfType(43), bomber->getXCenter() - 6, bomber->getYCenter() - 5);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->getLayerName(), "Effect");
    EXPECT_TRUE(bomber->alwaysSimulates());
    steps(25);
    EXPECT_NEAR(bomber->alpha(), 1, 1e-9);
}

TEST_F(BehavioursTest, AHitThatLeavesTheEnemyAliveFlashesItFor80Ms) {
    auto beamer = createOnLayer(25, 30, 40, "Main");
    beamer->setValue("EnemyPackage", "_HP", 3);
    const auto explosions = liveActorsOfType(18).size();
    beamer->shout("_customEvent_DMG", nullptr);
    beamer->shout("_customEvent_DMG", nullptr);
    EXPECT_EQ(beamer->getValue("EnemyPackage", "_HP").toFloat(), 1);
    ASSERT_TRUE(beamer->bitmapFilters);
    EXPECT_EQ(beamer->bitmapFilters->length(), 2);
    bool hitSound = false;
    for (const auto& channel : *engine().channels) hitSound = hitSound || channel->currentClip == Script::getSound(196);
    EXPECT_TRUE(hitSound);
    EXPECT_TRUE(beamer->isAlive());
    EXPECT_EQ(liveActorsOfType(18).size(), explosions);
    // The first clearing takes both flashes off.
    steps(10);
    EXPECT_TRUE(!beamer->bitmapFilters || beamer->bitmapFilters->length() == 0);
}

TEST_F(BehavioursTest, TheLastHitScoresCountsAndRollsForAPickup) {
    struct Case {
        rt::Int type;
        std::string counter;
        rt::Float enemies;
        rt::Int roll;
        std::string pickup;
    };
    const std::vector<Case> cases = {
        {16, "BomberKills", 4, 992, "ExtraLife"},  // a Bomber drops while four enemies are left
        {16, "BomberKills", 3, 999, ""},           // but not among the last three
        {25, "BeamerKills", 1, 860, "Invert"},     // other kinds drop at any count
        {30, "LancerKills", 2, 859, ""},
        {45, "MinerKills", 9, 930, "DoubleShot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter + " roll " + std::to_string(c.roll));
        Script::setGameAttribute("Score", 100);
        Script::setGameAttribute("LifetimeScore", 1000);
        Script::setGameAttribute("LifetimeKills", 5);
        Script::setGameAttribute(c.counter, 2);
        Script::setValueForScene("SceneEvents_0", "_Kills", 7);
        Script::setValueForScene("SceneEvents_0", "_Enemies", c.enemies);
        auto enemy = createOnLayer(c.type, 30, 40, "Main");
        enemy->setValue("EnemyPackage", "_HP", 1);
        enemy->setValue("EnemyPackage", "_Score", 40);
        const auto explosionsBefore = liveActorsOfType(18).size();
        const auto capsulesBefore = liveActorsOfType(62).size();
        {
            FixedRandom random(drawFor(c.roll));
            enemy->shout("_customEvent_DMG", nullptr);
            // A second hit landing on the destroyed enemy changes nothing.
            enemy->shout("_customEvent_DMG", nullptr);
        }
        EXPECT_FALSE(enemy->isAlive());
        EXPECT_EQ(attribute("Score"), 140);
        EXPECT_EQ(attribute("LifetimeScore"), 1040);
        EXPECT_EQ(attribute("LifetimeKills"), 6);
        EXPECT_EQ(attribute(c.counter), 3);
        EXPECT_EQ(sceneValue("_Kills"), 8);
        EXPECT_EQ(liveActorsOfType(18).size(), explosionsBefore + 1);
        auto capsules = liveActorsOfType(62);
        if (c.pickup.empty()) {
            EXPECT_EQ(capsules.size(), capsulesBefore);
        } else {
            ASSERT_EQ(capsules.size(), capsulesBefore + 1);
            auto capsule = Script::getLastCreatedActor();
            ASSERT_TRUE(capsule && capsule->getType() == Script::getActorType(62));
            EXPECT_EQ(capsule->getAnimation(), c.pickup);
        }
        for (const auto& a : capsules) Script::recycleActor(a);
        steps(30);
    }
}

TEST_F(BehavioursTest, TheDropTableGivesEachPickupItsBand) {
    const std::vector<std::pair<rt::Int, std::string>> cases = {
        {1000, "ExtraLife"},  {992, "ExtraLife"},  {991, "ScatterShot"}, {980, "ScatterShot"}, {979, "TripleShot"},
        {960, "TripleShot"},  {959, "DoubleShot"}, {930, "DoubleShot"},  {929, "FireRateUp"},  {910, "FireRateUp"},
        {909, "SpeedUp"},     {890, "SpeedUp"},    {889, "ShieldPickup"}, {870, "ShieldPickup"}, {869, "Invert"},
        {860, "Invert"},      {859, ""},           {1, ""},
    };
    for (const auto& [roll, pickup] : cases) {
        EXPECT_EQ(scripts::Design_22_22_EnemyPackage::pickupFor(roll), pickup) << roll;
    }
}

// ---- sound effects by name

TEST_F(BehavioursTest, EffectsTakeTheLowestFreeChannelForTheirLength) {
    auto channels = engine().channels;
    Script::setGameAttribute("EffectVolume", 40);
    say("PlayerLaser");
    ASSERT_TRUE(channelList());
    EXPECT_EQ(channelList()->get(2).toString(), "y");
    EXPECT_EQ(channels->get(2)->currentClip, Script::getSoundByName("PlayerLaser"));
    EXPECT_NEAR(channels->get(2)->volume, 0.4, 1e-9);
    // A silent effect still takes its channel.
    Script::setGameAttribute("EffectVolume", 0);
    say("PlayerLaser");
    EXPECT_EQ(channels->get(3)->currentClip, Script::getSoundByName("PlayerLaser"));
    EXPECT_EQ(channels->get(3)->volume, 0);
    // The clip lasts 120 ms; its channel is free again after it.
    steps(15);
    EXPECT_EQ(channelList()->get(2).toString(), "n");
    EXPECT_EQ(channelList()->get(3).toString(), "n");

    // Thirty long effects fill channels 2 to 31; a thirty-first finds none and is dropped.
    for (int i = 0; i < 30; ++i) say("PlayerExplode");
    for (rt::Int i = 2; i < 32; ++i) {
        EXPECT_EQ(channelList()->get(i).toString(), "y") << i;
        EXPECT_EQ(channels->get(i)->currentClip, Script::getSoundByName("PlayerExplode")) << i;
    }
    say("PlayerLaser");
    for (rt::Int i = 0; i < 32; ++i) EXPECT_NE(channels->get(i)->currentClip, Script::getSoundByName("PlayerLaser"));
}

TEST_F(BehavioursTest, AnEffectLeavesAloneAChannelPlayingAnotherSound) {
    auto channels = engine().channels;
    Script::playSoundOnChannel(Script::getSound(133), 2);
    say("LaserHit");
    EXPECT_EQ(channels->get(2)->currentClip, Script::getSound(133));
    EXPECT_EQ(channels->get(3)->currentClip, Script::getSoundByName("LaserHit"));
    EXPECT_EQ(channelList()->get(3).toString(), "y");
}

TEST_F(BehavioursTest, AnUnknownSoundHoldsItsChannelOnlyUntilTheNextStep) {
    say("NoSuchSound");
    EXPECT_EQ(channelList()->get(2).toString(), "y");
    steps(2);
    EXPECT_EQ(channelList()->get(2).toString(), "n");
}

// ---- ship movement and the screen clamp

class MovementTest : public BehavioursTest {
protected:
    void SetUp() override {
        BehavioursTest::SetUp();
        ship = createOnLayer(28, 35, 100, "Main");
        shield = createOnLayer(28, 35, 90, "Main");
        movement = std::dynamic_pointer_cast<scripts::Design_106_106_VerticleShooterMovement>(
            attach(ship, "Movement", "Design_106_106_VerticleShooterMovement"));
        ASSERT_TRUE(movement);
        movement->_Control = true;
    }
    void hold(bool left, bool right) {
        left ? game().keyDown(37) : game().keyUp(37);
        right ? game().keyDown(39) : game().keyUp(39);
        steps(1);
    }
    // One step from a sideways speed of v in the middle of the screen; the speed after it.
    rt::Float stepFrom(rt::Float v) {
        ship->setX(35);
        ship->setXVelocity(v);
        steps(1);
        return ship->getXVelocity();
    }

    ActorPtr ship, shield;
    std::shared_ptr<scripts::Design_106_106_VerticleShooterMovement> movement;
};

TEST_F(MovementTest, KeysPushDampAndCapTheSidewaysSpeed) {
    // What a push of 1 adds to the speed in one step, from a push of the strong kind.
    hold(false, true);
    const rt::Float k = stepFrom(0) / 10.5;
    ASSERT_GT(k, 0);

    struct Case {
        const char* what;
        bool left, right, invert, control;
        rt::Float tilt, speedUp, v0, expected, move;
    };
    const std::vector<Case> cases = {
        {"right", false, true, false, true, 5, 1, 0, 10.5 * k, 1},
        {"left", true, false, false, true, 5, 1, 0, -10.5 * k, -1},
        {"both keys damp", true, true, false, true, 5, 1, 2, 2 * 0.94, 0},
        {"no key damps", false, false, false, true, 5, 1, -2, -2 * 0.94, 0},
        {"inverted right", false, true, true, true, 5, 1, 0, -10.5 * k, -1},
        {"speed-up", false, true, false, true, 5, 2, 0, 21 * k, 1},
        {"capped", false, true, false, true, 5, 1, 10, 4.1, 1},
        {"capped left", true, false, false, true, 5, 1, -10, -4.1, -1},
        {"tilt 10 drifts weakly", false, false, false, true, 10, 1, 0, 5 * k, 0},
        {"tilt 12 drifts strongly", false, false, false, true, 12, 1, 0, 10.5 * k, 0},
        // The ship steers through this same step: a tilt that is no number (a hand-edited save) counts as 0.
        {"tilt NaN counts as 0", false, true, false, true, std::nan(""), 1, 0, 10.5 * k, 1},
        {"no control: no push, damping or cap", false, true, false, false, 5, 1, 6, 6, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Script::setGameAttribute("TiltSensitivity", c.tilt);
        movement->_Invert = c.invert;
        movement->_Control = c.control;
        movement->_SpeedUp = c.speedUp;
        movement->_Move = 0.5;
        hold(c.left, c.right);
        // A capped speed may carry the step's own push on top of the cap.
        const bool capped = std::abs(c.v0) > 4.1;
        EXPECT_NEAR(stepFrom(c.v0), c.expected, capped ? 10.5 * k + 1e-4 : 1e-4);
        EXPECT_EQ(movement->_Move, c.move);
    }
}

TEST_F(MovementTest, TheActorStaysOnScreenAndItsShieldFollows) {
    movement->_Control = false;
    ship->setX(-6);
    ship->setXVelocity(-2);
    steps(1);
    EXPECT_EQ(ship->getX(), 0);
    EXPECT_EQ(ship->getXVelocity(), 0);
    ship->setX(Script::getScreenWidth() - 2);
    ship->setXVelocity(2);
    steps(1);
    EXPECT_EQ(ship->getX(), Script::getScreenWidth() - ship->getWidth());
    EXPECT_EQ(ship->getXVelocity(), 0);

    struct Case {
        rt::Float shieldLevel;
        rt::Float dx;  // the shield's left edge less the actor's
        rt::Float expected;
    };
    // The actor moves at 1; the shield catches up at 10, with 2 pixels of slack on its right only. (Speeds are
    // small: the step reads positions after the physics has moved both by their speeds.)
    const std::vector<Case> cases = {{1, 5, -10}, {1, 3, -10}, {1, 2, 1}, {1, 0, 1}, {1, -1, 10}, {0, -4, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        movement->_ShieldAnchor = shield;
        // Placed first, in a step of their own, so that the following step reads where they are.
        movement->_Shield = 0;
        ship->setX(30);
        shield->setX(30 + c.dx);
        ship->setXVelocity(0);
        shield->setXVelocity(0);
        steps(1);
        movement->_Shield = c.shieldLevel;
        ship->setXVelocity(1);
        shield->setXVelocity(0.2);
        steps(1);
        EXPECT_NEAR(shield->getXVelocity(), c.expected, 1e-4);
    }
    // A shield level with no shield actor moves nothing and fails nothing.
    movement->_ShieldAnchor = nullptr;
    steps(2);
    EXPECT_TRUE(ship->isAlive());
}

TEST_F(BehavioursTest, CannotExitScreenPutsTheActorBackInside) {
    auto actor = createOnLayer(28, 20, 60, "Main");
    attach(actor, "CannotExitScreen", "Design_11_11_CannotExitScreen");
    EXPECT_TRUE(actor->alwaysSimulates());
    const auto y = actor->getY();
    actor->setX(-3);
    actor->setXVelocity(-1);
    steps(1);
    EXPECT_EQ(actor->getX(), 0);
    EXPECT_EQ(actor->getXVelocity(), 0);
    actor->setX(Script::getScreenWidth());
    steps(1);
    EXPECT_EQ(actor->getX(), Script::getScreenWidth() - actor->getWidth());
    EXPECT_EQ(actor->getY(), y);
}

// ---- entrance and animate-in-out

TEST_F(BehavioursTest, TheEntranceFadesTheActorInOverAPuffOnTheMenus) {
    auto actor = createOnLayer(28, 20, 60, "Main");
    attach(actor, "Entrance", "Design_32_32_Entrance");
    EXPECT_EQ(actor->alpha(), 0);
    auto puffs = at(liveActorsOfType(43), actor->getXCenter() - 6, actor->getYCenter() - 5);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->getLayerName(), "Menu");
    steps(25);
    EXPECT_NEAR(actor->alpha(), 1, 1e-9);
}

TEST_F(BehavioursTest, AnElementRestsThenLeavesByItselfAfterItsSelfExitTime) {
    // The pickup label rests 120 ms after its "in", leaves 750 ms later and is gone 120 ms after that.
    auto label = createOnLayer(116, 20, 60, "UI");
    EXPECT_TRUE(label->isAnchoredToScreen());
    const std::string in = label->getAnimation();
    steps(10);
    EXPECT_EQ(label->getAnimation(), in);
    steps(4);
    EXPECT_EQ(label->getAnimation(), "static");
    steps(69);
    EXPECT_EQ(label->getAnimation(), "static");
    steps(6);
    EXPECT_EQ(label->getAnimation(), "exit");
    EXPECT_TRUE(label->isAlive());
    steps(16);
    EXPECT_FALSE(label->isAlive());
}

TEST_F(BehavioursTest, AnElementWithoutSelfExitStaysUntilToldAndAnEarlyExitKeepsLeaving) {
    auto heading = createOnLayer(100, 10, 20, "Menu");
    steps(300);
    EXPECT_EQ(heading->getAnimation(), "static");
    heading->shout("_customEvent_Exit", nullptr);
    EXPECT_EQ(heading->getAnimation(), "exit");
    steps(14);
    EXPECT_FALSE(heading->isAlive());

    // Told to leave before it came to rest, it does not come back to rest on the way out.
    auto early = createOnLayer(100, 10, 20, "Menu");
    steps(2);
    early->shout("_customEvent_Exit", nullptr);
    steps(10);
    EXPECT_EQ(early->getAnimation(), "exit");
    steps(4);
    EXPECT_FALSE(early->isAlive());
}

// ---- on-screen buttons (the left arrow: control "left", "Allow Slide", button name "Left")

class ButtonTest : public BehavioursTest {
protected:
    void SetUp() override {
        BehavioursTest::SetUp();
        button = createOnLayer(8, 10, 100, "Menu");
        ASSERT_TRUE(button);
        steps(1);
        onX = stageX(button->getXCenter());
        onY = stageY(button->getYCenter());
        offX = stageX(60);
        offY = stageY(20);
    }
    void mouseTo(double x, double y) {
        game().mouseMove(x, y);
        steps(2);
    }
    bool held() const { return Script::isKeyDown("left"); }
    std::shared_ptr<rt::DynamicArray> touches() const {
        return scripts::Design_3_3_OnScreenButton::touchMap().get("Left");
    }

    ActorPtr button;
    double onX = 0, onY = 0, offX = 0, offY = 0;
};

TEST_F(ButtonTest, TheMousePressesAndReleasesTheControl) {
    mouseTo(onX, onY);
    EXPECT_EQ(button->getAnimation(), "Hover");
    EXPECT_FALSE(held());
    game().mouseDown(onX, onY);
    steps(2);
    EXPECT_TRUE(held());
    EXPECT_EQ(button->getAnimation(), "Pressed");
    game().mouseUp(onX, onY);
    steps(2);
    EXPECT_FALSE(held());
    EXPECT_EQ(button->getAnimation(), "Hover");

    // Sliding onto the button with the mouse down presses it; sliding off lets go.
    mouseTo(offX, offY);
    game().mouseDown(offX, offY);
    steps(2);
    mouseTo(onX, onY);
    EXPECT_TRUE(held());
    EXPECT_EQ(button->getAnimation(), "Pressed");
    mouseTo(offX, offY);
    EXPECT_FALSE(held());
    EXPECT_EQ(button->getAnimation(), "Normal");
    game().mouseUp(offX, offY);
    steps(2);
}

TEST_F(ButtonTest, WithoutSlidingOnlyAPressOnTheButtonHoldsItAndLeavingReleasesIt) {
    button->setValue("OnScreenButton", "_AllowSlide", false);
    game().mouseDown(offX, offY);
    steps(2);
    mouseTo(onX, onY);
    EXPECT_FALSE(held());
    EXPECT_EQ(button->getAnimation(), "Hover");
    game().mouseUp(onX, onY);
    steps(2);

    // A press that then slides off must not leave the control held.
    game().mouseDown(onX, onY);
    steps(2);
    EXPECT_TRUE(held());
    mouseTo(offX, offY);
    EXPECT_FALSE(held());
    EXPECT_EQ(button->getAnimation(), "Normal");
    EXPECT_FALSE(button->getValue("OnScreenButton", "_Down").toBool());
    game().mouseUp(offX, offY);
    steps(2);
}

TEST_F(ButtonTest, TouchesHoldTheButtonUntilTheyEndOrSlideOff) {
    game().touchBegin(5, onX, onY);
    steps(2);
    EXPECT_TRUE(held());
    EXPECT_EQ(button->getAnimation(), "Pressed");
    ASSERT_TRUE(touches());
    EXPECT_TRUE(touches()->contains(5));
    game().touchEnd(5, onX, onY);
    steps(2);
    EXPECT_FALSE(held());
    EXPECT_EQ(button->getAnimation(), "Normal");
    EXPECT_FALSE(touches()->contains(5));

    // A stale entry of a touch is dropped before the touch counts again, once.
    touches()->push(7);
    game().touchBegin(7, onX, onY);
    steps(2);
    EXPECT_EQ(touches()->indexOf(7), touches()->lastIndexOf(7));
    // A touch that slides off lets go.
    game().touchMove(7, offX, offY);
    steps(2);
    EXPECT_FALSE(held());
    EXPECT_FALSE(touches()->contains(7));
    game().touchEnd(7, offX, offY);

    // So does one that ends off the button without a move in between.
    button->setValue("OnScreenButton", "_AllowSlide", false);
    game().touchBegin(8, onX, onY);
    steps(2);
    EXPECT_TRUE(held());
    game().touchEnd(8, offX, offY);
    steps(2);
    EXPECT_FALSE(held());
    EXPECT_FALSE(touches()->contains(8));
}

TEST_F(ButtonTest, TouchesAreIgnoredWithoutMultiTouchButTheMouseStillWorks) {
    button->setValue("OnScreenButton", "_EnableMultiTouch", false);
    game().touchBegin(11, onX, onY);
    steps(2);
    EXPECT_FALSE(held());
    game().touchEnd(11, onX, onY);
    mouseTo(onX, onY);
    game().mouseDown(onX, onY);
    steps(2);
    EXPECT_TRUE(held());
    game().mouseUp(onX, onY);
    steps(2);
}

TEST_F(ButtonTest, AMobileOnlyButtonLeavesAndPressesNothingAfterwards) {
    auto mobile = createOnLayer(28, 30, 60, "Menu");
    auto script = attach(mobile, "MobileButton", "Design_3_3_OnScreenButton", false);
    script->setFieldByName("_Control", "right");
    script->setFieldByName("_ShowOnlyinMobileGames", true);
    script->init();
    EXPECT_FALSE(mobile->isAlive());
    // Its listeners went with it: a touch on the next actor of its type, there, presses nothing.
    auto next = createOnLayer(28, 30, 60, "Menu");
    ASSERT_TRUE(next);
    game().touchBegin(12, stageX(next->getXCenter()), stageY(next->getYCenter()));
    steps(2);
    EXPECT_FALSE(Script::isKeyDown("right"));
    game().touchEnd(12, stageX(next->getXCenter()), stageY(next->getYCenter()));
    steps(1);
}

}  // namespace tindral::test
