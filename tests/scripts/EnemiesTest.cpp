// The enemies and their shots in the built game: how each kind moves, fires, dives and shields itself, and what
// it does to the ship. Draws are scripted (every draw gives the low end of its range), so that times and speeds
// are exact.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/system/Random.h"
#include "runtime/Array.h"
#include "scripts/ActorEvents_16.h"
#include "scripts/ActorEvents_201.h"
#include "scripts/ActorEvents_25.h"
#include "scripts/ActorEvents_30.h"
#include "scripts/ActorEvents_32.h"
#include "scripts/ActorEvents_45.h"
#include "scripts/ActorEvents_56.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/models/Actor.h"

namespace enemies_test {

// Stands in for the ship's own handling of damage: counts what reaches the actor it is put on.
class Probe : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Probe)

    int hits = 0;
    int recharges = 0;
    void _customEvent_DMG() { ++hits; }
    void _customEvent_Recharge() { ++recharges; }
};

}  // namespace enemies_test

TINDRAL_ACTOR_SCRIPT_BEGIN(enemies_test::Probe)
    SCRIPT_EVENT(DMG);
    SCRIPT_EVENT(Recharge);
TINDRAL_SCRIPT_END()

namespace tindral::test {

namespace enemies_test {

using ActorPtr = std::shared_ptr<models::Actor>;
using behavior::Script;
using ::enemies_test::Probe;

constexpr rt::Int SHIP = 0, SHOT = 14, BOMBER = 16, EXPLOSION = 18, BEAMER = 25, LANCER = 30, BEAM = 32,
                  SPARK = 36, MINER = 45, BUBBLE = 56, MINE = 58, SUPER_BEAMER = 134, PLAYER_SHOT = 165,
                  CARRIER = 201;

ActorPtr make(rt::Int type, rt::Float x, rt::Float y, const std::string& layer = "Main") {
    return Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, Script::engine->getLayerByName(layer));
}

template <class S>
std::shared_ptr<S> scriptOf(const ActorPtr& actor) {
    auto list = actor->behaviors->behaviors;
    for (rt::Int i = 0; i < list->length(); ++i) {
        if (auto s = std::dynamic_pointer_cast<S>(list->get(i)->script)) return s;
    }
    return nullptr;
}

std::shared_ptr<Probe> attachProbe(const ActorPtr& actor) {
    Probe::staticClass();
    auto b = std::make_shared<behavior::Behavior>(rt::Dynamic(actor), Script::engine, 9000, "Probe",
                                                  "enemies_test.Probe", true, false,
                                                  std::make_shared<behavior::Behavior::Attributes>(), "actor", false);
    actor->behaviors->add(b);
    b->initScript();
    return std::dynamic_pointer_cast<Probe>(b->script);
}

// The live actors of the type that were not among those before (a pooled actor taken again counts as new).
std::vector<ActorPtr> appeared(const std::vector<ActorPtr>& now, const std::vector<ActorPtr>& before) {
    std::vector<ActorPtr> fresh;
    for (const auto& a : now) {
        if (std::find(before.begin(), before.end(), a) == before.end()) fresh.push_back(a);
    }
    return fresh;
}

// Takes an actor out of play for good, so that the next case gets a new one rather than this one from the pool.
void dismiss(const ActorPtr& a) {
    if (a && a->isAlive()) a->die();
}

rt::Float speedOf(const ActorPtr& a) {
    return std::hypot(a->getXVelocity(), a->getYVelocity());
}

class EnemiesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::Random::setSource([] { return 0.0; });
        // Let the scene settle, so that the frame's accumulator makes one logic step of every 10 ms frame.
        game().frames(3, 10);
    }
    void TearDown() override {
        platform::Random::setSource({});
        GameTest::TearDown();
    }

    // Runs ms of game time in 10 ms logic steps.
    void run(int ms) { game().frames(ms / 10, 10); }

    // A ship at rest near the bottom of the screen (centre (40.5, 115)), with a probe counting its damage.
    ActorPtr ship() {
        auto s = make(SHIP, 34, 110);
        probe = attachProbe(s);
        return s;
    }

    std::vector<ActorPtr> newOfType(rt::Int type, const std::vector<ActorPtr>& before) {
        return appeared(liveActorsOfType(type), before);
    }

    // The live bubbles anchored to the enemy.
    std::vector<ActorPtr> bubblesOf(const ActorPtr& enemy) {
        std::vector<ActorPtr> found;
        for (const auto& b : liveActorsOfType(BUBBLE)) {
            if (b->getValue("ActorEvents_56", "_Anchor") == rt::Dynamic(enemy)) found.push_back(b);
        }
        return found;
    }

    std::shared_ptr<Probe> probe;
};

// Every enemy script is found by the name its actor type gives it, with its attributes in their order.
TEST_F(EnemiesTest, EachTypeRunsItsScriptWithItsAttributesInOrder) {
    struct Case {
        rt::Int type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {BOMBER, {"_Bomb", "_Bomb2"}},
        {BEAMER, {"_FireCooldown", "_StartX", "_Pop", "_Random"}},
        {SUPER_BEAMER, {"_FireCooldown", "_Dodge"}},
        {LANCER, {"_Lancing", "_Cooling"}},
        {BEAM, {"_Anchor", "_Bye"}},
        {MINER, {"_MineX", "_MineY", "_Mining"}},
        {CARRIER, {"_Animation"}},
        {SHOT, {}},
        {BUBBLE, {"_Anchor"}},
        {MINE, {}},
    };
    auto mark = game().mark();
    for (const auto& c : cases) {
        auto actor = make(c.type, 30, 40);
        const std::string name = "ActorEvents_" + std::to_string(c.type);
        auto b = actor->behaviors->cache->get(name);
        ASSERT_TRUE(b && b->script) << name;
        EXPECT_TRUE(b->script->scriptInit) << name;
        auto fields = b->script->listFields();
        fields.resize(c.fields.size());
        EXPECT_EQ(fields, c.fields) << name;
    }
    EXPECT_EQ(scriptOf<scripts::ActorEvents_201>(liveActorsOfType(CARRIER).at(0))->_Animation, "Full");
    for (const auto& line : game().tracesSince(mark)) {
        EXPECT_EQ(line.find("Could not load: scripts.ActorEvents_"), std::string::npos) << line;
    }
}

// A Bomber sways right for 1 s, then 2 s each way, unless it was told to attack (or held by a Carrier) before its
// patrol began.
TEST_F(EnemiesTest, BomberPatrolsUntilToldToAttack) {
    struct Case {
        const char* what;
        bool bombEarly;
        bool heldByCarrier;
        rt::Float at60, at1060, at3060;
    };
    const std::vector<Case> cases = {
        {"patrol", false, false, 0.75, -0.75, 0.75},
        {"told to attack at once", true, false, 0, 0, 0},
        {"held by its Carrier", false, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto bomber = make(BOMBER, 36, 20);
        auto script = scriptOf<scripts::ActorEvents_16>(bomber);
        ASSERT_TRUE(script);
        if (c.heldByCarrier) bomber->setValue("ActorEvents_16", "_Bomb2", true);
        run(10);
        if (c.bombEarly) {
            bomber->shout("_customEvent_Bomb", nullptr);
            // Keep it up here: this case is about the sway only.
            bomber->setYVelocity(0);
        }
        run(50);
        EXPECT_FLOAT_EQ(bomber->getXVelocity(), c.at60) << c.what;
        run(1000);
        EXPECT_FLOAT_EQ(bomber->getXVelocity(), c.at1060) << c.what;
        run(2000);
        EXPECT_FLOAT_EQ(bomber->getXVelocity(), c.at3060) << c.what;
        dismiss(bomber);
    }
}

// Told to attack, a Bomber dives; once its centre is below a quarter of the screen (strictly) it homes on the
// ship at 1.75, then 2.5, 5 and 5; touching the ship hurts it once and ends the Bomber.
TEST_F(EnemiesTest, BomberDivesHomesOnTheShipAndRamsIt) {
    auto target = ship();
    // The quarter line is at 32.5; a Bomber is 11 high.
    struct Case {
        rt::Float top;
        bool homes;
    };
    for (const auto& c : std::vector<Case>{{27, false}, {28, true}}) {
        auto bomber = make(BOMBER, 36, c.top);
        auto script = scriptOf<scripts::ActorEvents_16>(bomber);
        script->_Bomb = true;
        run(20);
        EXPECT_EQ(script->_Bomb2, c.homes) << c.top;
        EXPECT_EQ(bomber->getAnimation() == "Bomb", c.homes) << c.top;
        dismiss(bomber);
    }

    auto bomber = make(BOMBER, 36, 20);
    auto script = scriptOf<scripts::ActorEvents_16>(bomber);
    bomber->shout("_customEvent_Bomb", nullptr);
    EXPECT_TRUE(script->_Bomb);
    EXPECT_FLOAT_EQ(bomber->getYVelocity(), 2.5);
    // The dive from 25.5 to past 32.5 at 0.025 pixels a step.
    int steps = 0;
    while (!script->_Bomb2 && steps < 400) {
        run(10);
        ++steps;
    }
    ASSERT_TRUE(script->_Bomb2);
    EXPECT_NEAR(speedOf(bomber), 1.75, 1e-4);
    EXPECT_GT(bomber->getYVelocity(), 0);
    run(260);
    EXPECT_NEAR(speedOf(bomber), 2.5, 1e-4);
    run(340);
    EXPECT_NEAR(speedOf(bomber), 5, 1e-4);
    // Straight at the ship from there on, until it meets it.
    for (int i = 0; i < 2500 && bomber->isAlive(); ++i) run(10);
    EXPECT_FALSE(bomber->isAlive());
    EXPECT_EQ(probe->hits, 1);
}

// What touches the ship: a Bomber, an enemy shot and a mine hurt it once and vanish (the last two with a spark);
// a lance beam hurts it at every touch and stays.
TEST_F(EnemiesTest, ContactWithTheShipHurtsIt) {
    struct Case {
        rt::Int type;
        bool staysAndRepeats;
        bool spark;
    };
    const std::vector<Case> cases = {
        {BOMBER, false, false},
        {SHOT, false, true},
        {MINE, false, true},
        {BEAM, true, false},
    };
    for (const auto& c : cases) {
        auto target = ship();
        auto sparks = liveActorsOfType(SPARK);
        auto hazard = make(c.type, 39, 112, "Effect");
        hazard->setYVelocity(0);
        run(50);
        EXPECT_EQ(hazard->isAlive(), c.staysAndRepeats) << c.type;
        if (c.staysAndRepeats) {
            EXPECT_GE(probe->hits, 3) << c.type;
        } else {
            EXPECT_EQ(probe->hits, 1) << c.type;
        }
        EXPECT_EQ(newOfType(SPARK, sparks).size(), c.spark ? 1u : 0u) << c.type;
        dismiss(hazard);
        dismiss(target);
        // A dismissed actor keeps its body for the rest of the frame: let it go before the next row's hazard
        // comes, or the hazard could meet the old ship instead of the new one.
        run(10);
    }
}

// The shield protocol of every kind: the bubble sits at the kind's offset in the kind's look, follows its enemy,
// takes one player shot (the shot goes, a spark shows where it struck) and the enemy grows exactly one new bubble
// after its recharge delay.
TEST_F(EnemiesTest, EveryKindShieldsItselfAndRechargesAfterAPop) {
    struct Case {
        rt::Int type;
        rt::Float dx, dy;
        std::string look;
        int rechargeMs;
    };
    const std::vector<Case> cases = {
        {BOMBER, 0, 12, "default", 6000}, {BEAMER, 2, 13, "Beamer", 10000}, {SUPER_BEAMER, 2, 13, "Beamer", 3000},
        {LANCER, 6, 6, "Lancer", 4000},   {MINER, 2, 8, "Miner", 7000},     {CARRIER, 7, 10, "Beamer", 3000},
    };
    for (const auto& c : cases) {
        auto enemy = make(c.type, 30, 30);
        // A SuperBeamer is born shielded; the others are given their bubble.
        if (c.type != SUPER_BEAMER) enemy->shout("_customEvent_Shield", nullptr);
        auto bubbles = bubblesOf(enemy);
        ASSERT_EQ(bubbles.size(), 1u) << c.type;
        auto bubble = bubbles[0];
        EXPECT_EQ(bubble->getAnimation(), c.look) << c.type;
        EXPECT_EQ(bubble->getY(), 30 + c.dy) << c.type;
        EXPECT_NEAR(bubble->getX(), 30 + c.dx, 1) << c.type;

        // It keeps its place under a moving enemy.
        rt::Float offset = bubble->getX(false) - enemy->getX(false);
        enemy->setXVelocity(3);
        enemy->setYVelocity(0);
        run(100);
        EXPECT_FLOAT_EQ(bubble->getXVelocity(), enemy->getXVelocity()) << c.type;
        // The bubble takes up the enemy's velocity in its own step: at most one step behind.
        EXPECT_NEAR(bubble->getX(false) - enemy->getX(false), offset, 0.35) << c.type;

        // A shot from below meets the bubble, not the enemy.
        auto sparks = liveActorsOfType(SPARK);
        auto shot = make(PLAYER_SHOT, bubble->getXCenter() - 1, bubble->getY() + 1);
        shot->setYVelocity(0);
        rt::Float struckY = shot->getYCenter();
        run(30);
        EXPECT_FALSE(shot->isAlive()) << c.type;
        EXPECT_FALSE(bubble->isAlive()) << c.type;
        auto newSparks = newOfType(SPARK, sparks);
        ASSERT_EQ(newSparks.size(), 1u) << c.type;
        EXPECT_NEAR(newSparks[0]->getY(false), struckY - 2, 1) << "the spark shows where the shot struck";
        EXPECT_TRUE(bubblesOf(enemy).empty()) << c.type;

        run(c.rechargeMs - 100);
        EXPECT_TRUE(bubblesOf(enemy).empty()) << c.type;
        run(100);
        EXPECT_EQ(bubblesOf(enemy).size(), 1u) << c.type;
        for (const auto& b : bubblesOf(enemy)) dismiss(b);
        dismiss(enemy);
    }
}

// A bubble goes with its enemy (and without one at all) without any recharge; shots of the enemies neither pop
// bubbles nor shoot down mines, while the ship's laser shoots a mine down and is spent on it.
TEST_F(EnemiesTest, BubblesAndMinesAnswerOnlyThePlayersLaser) {
    auto orphan = make(BUBBLE, 10, 10);
    run(10);
    EXPECT_FALSE(orphan->isAlive());

    auto bomber = make(BOMBER, 20, 20);
    auto probeOnBomber = attachProbe(bomber);
    bomber->shout("_customEvent_Shield", nullptr);
    auto bubble = bubblesOf(bomber).at(0);
    auto mine = make(MINE, 50, 60);
    mine->setYVelocity(0);
    auto greenA = make(SHOT, bubble->getXCenter() - 1, bubble->getY() + 1, "Effect");
    auto greenB = make(SHOT, mine->getX() + 1, mine->getY(), "Effect");
    greenA->setYVelocity(0);
    greenB->setYVelocity(0);
    run(50);
    EXPECT_TRUE(bubble->isAlive());
    EXPECT_TRUE(mine->isAlive());
    EXPECT_TRUE(greenA->isAlive() && greenB->isAlive());

    auto laser = make(PLAYER_SHOT, mine->getX() + 1, mine->getY());
    laser->setYVelocity(0);
    run(30);
    EXPECT_FALSE(laser->isAlive());
    EXPECT_FALSE(mine->isAlive());

    // Two bubbles on one enemy pop one shot at a time, each asking for its own recharge.
    auto beamer = make(BEAMER, 40, 80);
    auto probeOnBeamer = attachProbe(beamer);
    beamer->shout("_customEvent_Shield", nullptr);
    beamer->shout("_customEvent_Shield", nullptr);
    auto pair = bubblesOf(beamer);
    ASSERT_EQ(pair.size(), 2u);
    rt::Float aimX = pair[0]->getXCenter() - 1, aimY = pair[0]->getY() + 1;
    for (size_t popped = 1; popped <= 2; ++popped) {
        auto shot = make(PLAYER_SHOT, aimX, aimY);
        shot->setYVelocity(0);
        run(30);
        EXPECT_EQ(bubblesOf(beamer).size(), 2 - popped);
        EXPECT_EQ(probeOnBeamer->recharges, static_cast<int>(popped));
    }

    // Its enemy gone, the bubble goes and nothing recharges.
    Script::recycleActor(bomber);
    run(10);
    EXPECT_FALSE(bubble->isAlive());
    EXPECT_EQ(probeOnBomber->recharges, 0);
}

// An enemy that dies before its recharge delay runs out gets no new bubble.
TEST_F(EnemiesTest, NoRechargeForAnEnemyThatIsGone) {
    auto beamer = make(BEAMER, 30, 30);
    beamer->shout("_customEvent_Recharge", nullptr);
    run(5000);
    Script::recycleActor(beamer);
    auto before = liveActorsOfType(BUBBLE).size();
    run(6000);
    EXPECT_EQ(liveActorsOfType(BUBBLE).size(), before);
}

// A Beamer fires down when the ship's centre is strictly within 2 pixels of its own, from under its gun on the
// ship's side, unless the ship is protected; then it cools down for 3 s. Both centres are those of bodies, read
// on whole pixels, so the window is the Beamer's centre one pixel either side of the ship's.
TEST_F(EnemiesTest, BeamerFiresWhenTheShipPassesUnder) {
    auto target = ship();
    target->setXVelocity(0);
    const rt::Float shipX = target->getXCenter();
    struct Case {
        const char* where;
        rt::Float offset;  // the Beamer's centre from the ship's
        bool protect;
        bool fires;
        rt::Float shotX;  // the shot's left edge from the ship's centre
    };
    const std::vector<Case> cases = {
        {"over the ship", 0, false, true, -4},    {"a pixel left", -1, false, true, 3},
        {"a pixel right", 1, false, true, -3},    {"two pixels left", -2, false, false, 0},
        {"two pixels right", 2, false, false, 0}, {"over the protected ship", 0, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Script::setGameAttribute("SpawnProtect", c.protect);
        auto shots = liveActorsOfType(SHOT);
        // A Beamer is 14 wide and 12 high.
        auto beamer = make(BEAMER, shipX + c.offset - 7, 30);
        run(10);
        auto fired = newOfType(SHOT, shots);
        ASSERT_EQ(fired.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_NEAR(fired[0]->getX(false), shipX + c.shotX, 1e-3);
            EXPECT_NEAR(fired[0]->getY(false), 30 + 12 - 3, 1e-3);
            EXPECT_FLOAT_EQ(fired[0]->getYVelocity(), 5.5);
        }
        if (c.protect) {
            Script::setGameAttribute("SpawnProtect", false);
            run(10);
            EXPECT_EQ(newOfType(SHOT, shots).size(), 1u) << "the protection was all that held its fire";
        }
        // Falling on, a shot would cost the ship its life and bring the scene's respawn.
        for (const auto& s : newOfType(SHOT, shots)) dismiss(s);
        dismiss(beamer);
        run(10);
    }

    // Cooling down: nothing more until 3 s have passed, then the next shot.
    auto shots = liveActorsOfType(SHOT);
    auto beamer = make(BEAMER, shipX - 7, 30);
    run(10);
    auto first = newOfType(SHOT, shots);
    ASSERT_EQ(first.size(), 1u);
    dismiss(first[0]);
    run(2900);
    EXPECT_TRUE(newOfType(SHOT, shots).empty());
    run(200);
    EXPECT_EQ(newOfType(SHOT, shots).size(), 1u);
    for (const auto& s : newOfType(SHOT, shots)) dismiss(s);
}

// Patrol: it drifts around its starting column, turning right when it is back on it. Pop: from the middle or
// left of it it dashes right, from the right it dashes left; leaving, 20 pixels outside an edge it stops and
// comes back on that side.
TEST_F(EnemiesTest, BeamerPatrolsOrPopsInFromTheSides) {
    auto patrol = make(BEAMER, 30, 30);
    auto ps = scriptOf<scripts::ActorEvents_25>(patrol);
    patrol->shout("_customEvent_Patrol", nullptr);
    run(60);
    EXPECT_EQ(ps->_StartX, 30);
    EXPECT_EQ(ps->_Random, 0);
    EXPECT_FLOAT_EQ(patrol->getXVelocity(), -0.75);
    run(500);
    EXPECT_LT(patrol->getX(), 30);
    EXPECT_FLOAT_EQ(patrol->getXVelocity(), 0.75);
    dismiss(patrol);

    struct Case {
        rt::Float x;
        rt::Float dash;
    };
    for (const auto& c : std::vector<Case>{{40, 6.5}, {41, -9}, {10, 6.5}}) {
        auto beamer = make(BEAMER, c.x, 30);
        beamer->shout("_customEvent_Pop", nullptr);
        run(20);
        EXPECT_FLOAT_EQ(beamer->getXVelocity(), c.dash) << c.x;
        dismiss(beamer);
    }

    for (rt::Float edge : {-20.0, 100.0}) {
        auto beamer = make(BEAMER, edge, 30);
        auto script = scriptOf<scripts::ActorEvents_25>(beamer);
        beamer->setXVelocity(edge < 0 ? -2 : 2);
        script->_Pop = true;
        run(10);
        EXPECT_FALSE(script->_Pop) << edge;
        EXPECT_EQ(beamer->getXVelocity(), 0) << edge;
        run(780);
        EXPECT_FLOAT_EQ(beamer->getXVelocity(), edge < 0 ? 6.5 : -9) << edge;
        dismiss(beamer);
    }
}

// A SuperBeamer chases the ship sideways (at a whole 2 to 4, toward it) and fires when over it, with a 1 s
// cooldown; under spawn protection it holds both its fire and its velocity; a dodge jitters it and ends one run
// after it is over.
TEST_F(EnemiesTest, SuperBeamerChasesFiresAndDodges) {
    auto target = ship();
    const rt::Float shipX = target->getXCenter();
    auto shots = liveActorsOfType(SHOT);
    // A SuperBeamer is 14 wide: its centre a pixel left of the ship's.
    auto boss = make(SUPER_BEAMER, shipX - 1 - 7, 30);
    EXPECT_EQ(bubblesOf(boss).size(), 1u) << "born shielded";
    run(10);
    auto fired = newOfType(SHOT, shots);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(boss->getXVelocity(), 2);
    // Falling on, a shot would cost the ship its life and bring the scene's respawn.
    for (const auto& s : fired) dismiss(s);

    // Protected, it keeps the course it has, and holds its fire over the ship after its cooldown has run out.
    Script::setGameAttribute("SpawnProtect", true);
    boss->setXVelocity(0.05);
    run(1200);
    EXPECT_FLOAT_EQ(boss->getXVelocity(), 0.05);
    EXPECT_EQ(boss->getXCenter(), shipX) << "still over the ship";
    EXPECT_TRUE(newOfType(SHOT, shots).empty());
    Script::setGameAttribute("SpawnProtect", false);
    // Its centre a pixel right of the ship's.
    boss->setX(shipX + 1 - 7);
    boss->setXVelocity(0);
    run(10);
    fired = newOfType(SHOT, shots);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(boss->getXVelocity(), -4);
    for (const auto& s : fired) dismiss(s);

    boss->shout("_customEvent_Dodge", nullptr);
    run(110);
    // Jitter draws give -3, which the chase never gives: 2 toward a ship on the right, -4 toward one on the left.
    EXPECT_FLOAT_EQ(boss->getXVelocity(), -3);
    run(1000);
    EXPECT_EQ(boss->getValue("ActorEvents_134", "_Dodge"), rt::Dynamic(false));
    run(10);
    // The dodge has carried it well left of the ship: it chases right again.
    ASSERT_LT(boss->getXCenter(), shipX - 2);
    EXPECT_EQ(boss->getXVelocity(), 2) << "chasing again";
}

// A Lancer left of the ship slides over to it and, once it is as close as its slide comes, drops its lance
// beam under itself and chases fast.
TEST_F(EnemiesTest, LancerSlidesOverTheShipAndLances) {
    auto target = ship();
    auto beams = liveActorsOfType(BEAM);
    auto lancer = make(LANCER, 30, 20);
    auto script = scriptOf<scripts::ActorEvents_30>(lancer);
    run(10);
    EXPECT_FLOAT_EQ(lancer->getXVelocity(), 0.5);
    EXPECT_EQ(lancer->getAnimation(), "Right");
    for (int i = 0; i < 300 && !script->_Lancing; ++i) run(10);
    ASSERT_TRUE(script->_Lancing);
    EXPECT_LT(std::abs(lancer->getXCenter() - target->getXCenter()), 0.06);
    auto dropped = newOfType(BEAM, beams);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->getValue("ActorEvents_32", "_Anchor"), rt::Dynamic(lancer));
    run(20);
    EXPECT_FLOAT_EQ(std::abs(lancer->getXVelocity()), 1.25);
}

// A Lancer slides toward the ship's column (and keeps its course under spawn protection), drops its lance once it
// is over the ship, chases fast, rests with "Cooling" for 5 s and seeks again; its beam keeps to its column and
// goes on alone once the Lancer is gone.
TEST_F(EnemiesTest, LancerLancesOverTheShipThenRests) {
    auto target = ship();
    const rt::Float shipX = target->getXCenter();
    // A Lancer is 12 wide; this one's centre is a pixel right of the ship's: it seeks toward it.
    auto seeker = make(LANCER, shipX + 1 - 6, 20);
    run(10);
    EXPECT_FALSE(scriptOf<scripts::ActorEvents_30>(seeker)->_Lancing);
    EXPECT_FLOAT_EQ(seeker->getXVelocity(), -0.5);
    EXPECT_EQ(seeker->getAnimation(), "Left");
    Script::setGameAttribute("SpawnProtect", true);
    seeker->setXVelocity(0.3);
    run(30);
    EXPECT_FLOAT_EQ(seeker->getXVelocity(), 0.3);
    Script::setGameAttribute("SpawnProtect", false);
    dismiss(seeker);
    run(10);

    auto beams = liveActorsOfType(BEAM);
    // Four pixels left of the ship. Centres are read on whole pixels, so it is over the ship once its slide of
    // 0.05 pixels a step has brought it 3.5 pixels on: 70 steps.
    auto lancer = make(LANCER, shipX - 4 - 6, 20);
    auto script = scriptOf<scripts::ActorEvents_30>(lancer);
    int steps = 0;
    while (!script->_Lancing && steps < 300) {
        run(10);
        ++steps;
    }
    ASSERT_TRUE(script->_Lancing);
    EXPECT_NEAR(steps, 70, 2);
    auto dropped = newOfType(BEAM, beams);
    ASSERT_EQ(dropped.size(), 1u);
    auto beam = dropped[0];
    EXPECT_EQ(beam->getValue("ActorEvents_32", "_Anchor"), rt::Dynamic(lancer));
    EXPECT_FLOAT_EQ(beam->getYVelocity(), 2);
    run(20);
    EXPECT_FLOAT_EQ(std::abs(lancer->getXVelocity()), 1.25);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(beam->getX(), lancer->getX() + 5) << "step " << i << " of the chase";
        run(10);
    }
    // Its part is done: falling on, it would reach the ship during the Lancer's rest and cost the ship its life.
    dismiss(beam);

    run(2000);
    EXPECT_TRUE(script->_Cooling);
    EXPECT_FALSE(script->_Lancing);
    EXPECT_EQ(lancer->getAnimation(), "Cooling");
    EXPECT_FLOAT_EQ(lancer->getXVelocity(), -0.1);
    run(4880);
    EXPECT_TRUE(script->_Cooling) << "resting still";
    EXPECT_FLOAT_EQ(lancer->getXVelocity(), -0.1);
    run(120);
    EXPECT_FALSE(script->_Cooling);
    EXPECT_NE(lancer->getAnimation(), "Cooling");

    // Rested, it seeks the ship again and drops a new lance.
    beams = liveActorsOfType(BEAM);
    for (int i = 0; i < 300 && !script->_Lancing; ++i) run(10);
    ASSERT_TRUE(script->_Lancing);
    dropped = newOfType(BEAM, beams);
    ASSERT_EQ(dropped.size(), 1u);
    beam = dropped[0];
    run(20);

    // The Lancer gone, the beam falls straight on.
    rt::Float beamX = beam->getX(false);
    Script::recycleActor(lancer);
    run(50);
    ASSERT_TRUE(beam->isAlive());
    EXPECT_EQ(beam->getValue("ActorEvents_32", "_Bye"), rt::Dynamic(true));
    EXPECT_EQ(beam->getX(false), beamX);
    EXPECT_FLOAT_EQ(beam->getYVelocity(), 2);
}

// A Miner stops only when its point is strictly within 5 pixels of its centre on both axes; then it lays a mine
// and drifts; its point's row follows the scene's BigScreen offset.
TEST_F(EnemiesTest, MinerFliesToItsPointAndLaysAMine) {
    struct Case {
        rt::Float dx, dy;
        bool arrives;
    };
    const std::vector<Case> cases = {{4.9, -4.9, true}, {5, 0, false}, {0, -5, false}, {-5, 0, false}};
    for (const auto& c : cases) {
        auto miner = make(MINER, 30, 50);
        auto script = scriptOf<scripts::ActorEvents_45>(miner);
        run(60);
        EXPECT_TRUE(script->_Mining);
        miner->setXVelocity(0);
        miner->setYVelocity(0);
        script->_MineX = miner->getXCenter() + c.dx;
        script->_MineY = miner->getYCenter() + c.dy;
        run(10);
        EXPECT_EQ(!script->_Mining, c.arrives) << c.dx << "," << c.dy;
        dismiss(miner);
    }

    Script::setValueForScene("SceneEvents_0", "_BigScreen", 15);
    auto mines = liveActorsOfType(MINE);
    auto miner = make(MINER, 6, 31);
    auto script = scriptOf<scripts::ActorEvents_45>(miner);
    run(60);
    EXPECT_EQ(script->_MineX, 10);
    EXPECT_EQ(script->_MineY, 35);
    // Its centre (11, 35) is already there.
    run(10);
    EXPECT_FALSE(script->_Mining);
    EXPECT_EQ(miner->getAnimation(), "Mine");
    EXPECT_EQ(miner->getXVelocity(), 0);
    run(260);
    auto laid = newOfType(MINE, mines);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0]->getX(), miner->getX() + 3);
    EXPECT_EQ(laid[0]->getY(), miner->getY() + 8);
    EXPECT_FLOAT_EQ(laid[0]->getYVelocity(), 0.6);
    run(260);
    EXPECT_EQ(miner->getAnimation(), "Idle");
    EXPECT_FLOAT_EQ(miner->getXVelocity(), -0.5);
    run(3000);
    EXPECT_TRUE(script->_Mining);
    dismiss(miner);

    // One killed while it lays lays nothing.
    auto layer = make(MINER, 6, 31);
    run(70);
    EXPECT_EQ(layer->getAnimation(), "Mine");
    Script::recycleActor(layer);
    auto before = liveActorsOfType(MINE);
    run(1000);
    EXPECT_TRUE(newOfType(MINE, before).empty());
}

// Where a shot strikes a Carrier decides what it loses: the right gun leaves "Left", the left gun "Right", the
// last gun "Empty", each with an explosion over that gun; the hull loses nothing. Every hit damages the Carrier
// and spends the shot.
TEST_F(EnemiesTest, CarrierLosesTheGunThatIsShot) {
    struct Case {
        const char* where;
        std::string before;
        rt::Float dx, dy;  // the shot's top-left from the Carrier's
        std::string after;
        bool explosion;
        rt::Float ex;  // the explosion's left edge from the Carrier's (its top is always 6 below)
    };
    const std::vector<Case> cases = {
        {"hull", "Full", 9, 2, "Full", false, 0},
        {"hull", "Left", 9, 2, "Left", false, 0},
        {"right gun", "Full", 19, 8, "Left", true, 16},
        {"right gun", "Right", 19, 8, "Empty", true, 16},
        {"left gun", "Full", 1, 8, "Right", true, 0},
        {"left gun", "Left", 1, 8, "Empty", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " of " + c.before);
        auto carrier = make(CARRIER, 20, 30);
        auto script = scriptOf<scripts::ActorEvents_201>(carrier);
        auto hits = attachProbe(carrier);
        script->_Animation = c.before;
        carrier->setAnimation(c.before);
        run(10);
        auto explosions = liveActorsOfType(EXPLOSION);
        auto shot = make(PLAYER_SHOT, 20 + c.dx, 30 + c.dy);
        shot->setYVelocity(0);
        run(30);
        EXPECT_EQ(script->_Animation, c.after);
        EXPECT_EQ(carrier->getAnimation(), c.after);
        EXPECT_EQ(hits->hits, 1);
        EXPECT_FALSE(shot->isAlive());
        auto blasts = newOfType(EXPLOSION, explosions);
        ASSERT_EQ(blasts.size(), c.explosion ? 1u : 0u);
        if (c.explosion) {
            // The Carrier sways a little meanwhile.
            EXPECT_NEAR(blasts[0]->getX(false), 20 + c.ex, 1);
            EXPECT_NEAR(blasts[0]->getY(false), 36, 1);
        }
        dismiss(carrier);
        dismiss(shot);
        run(10);
    }

    // A shot across the hull and the right gun at once strikes once.
    auto carrier = make(CARRIER, 20, 30);
    auto hits = attachProbe(carrier);
    auto shot = make(PLAYER_SHOT, 36, 38);
    shot->setYVelocity(0);
    run(30);
    EXPECT_EQ(hits->hits, 1);
    EXPECT_FALSE(shot->isAlive());
}

// A lost gun shows in the step the shot strikes, in the Carrier's picture and in what it answers; a launch in the
// next step shows its own picture over it until the launch ends.
TEST_F(EnemiesTest, CarrierShowsALostGunAtOnce) {
    engine().behaviors->cache->get("SceneEvents_0")->enabled = false;
    Script::setGameAttribute("SpawnProtect", false);
    auto carrier = make(CARRIER, 20, 30);
    auto script = scriptOf<scripts::ActorEvents_201>(carrier);
    // The first launch comes 3 s after the Carrier's start: the shot goes in two steps before it.
    run(2980);
    ASSERT_TRUE(liveActorsOfType(BOMBER).empty());
    auto shot = make(PLAYER_SHOT, carrier->getX() + 19, carrier->getY() + 8);
    shot->setYVelocity(0);
    for (int i = 0; i < 3 && shot->isAlive(); ++i) run(10);
    ASSERT_FALSE(shot->isAlive());
    EXPECT_EQ(script->_Animation, "Left");
    EXPECT_EQ(carrier->getAnimation(), "Left") << "in the step of the hit";

    run(10);
    ASSERT_EQ(liveActorsOfType(BOMBER).size(), 1u) << "the launch comes in the step after the hit";
    EXPECT_EQ(carrier->getAnimation(), "SpawnLeft");
    run(1000);
    EXPECT_EQ(carrier->getAnimation(), "Left");
}

// Its guns fire aimed shots at the ship (none without one, none under protection); its bay launches a held
// Bomber that rises and dives 600 ms later, counted among the wave's enemies.
TEST_F(EnemiesTest, CarrierFiresAimedShotsAndLaunchesBombers) {
    // The scene's flow stays out of the way: a wave ending when the Bombers are taken away would bring new ones,
    // and a new ship (the title's, or a respawn after a Bomber rams ours) ends the protection a moment later.
    run(8300);
    for (const auto& s : liveActorsOfType(SHIP)) Script::recycleActor(s);
    engine().behaviors->cache->get("SceneEvents_0")->enabled = false;
    Script::setValueForScene("SceneEvents_0", "_Enemies", 0);
    auto carrier = make(CARRIER, 30, 20);
    auto shots = liveActorsOfType(SHOT);
    run(2100);
    EXPECT_TRUE(newOfType(SHOT, shots).empty()) << "no ship, no shots";

    auto target = ship();
    run(2000);
    auto fired = newOfType(SHOT, shots);
    ASSERT_EQ(fired.size(), 2u);
    for (const auto& shot : fired) {
        EXPECT_NEAR(speedOf(shot), 5, 1e-4);
        auto toShipX = target->getXCenter() - shot->getXCenter();
        EXPECT_EQ(std::signbit(shot->getXVelocity()), std::signbit(toShipX));
        EXPECT_GT(shot->getYVelocity(), 0);
    }

    // The first launch came at 3 s.
    auto bombers = liveActorsOfType(BOMBER);
    ASSERT_GE(bombers.size(), 1u);
    EXPECT_EQ(Script::getValueForScene("SceneEvents_0", "_Enemies").toFloat(), 1);
    for (const auto& b : bombers) Script::recycleActor(b);
    Script::setGameAttribute("SpawnProtect", true);
    run(3100);
    EXPECT_TRUE(liveActorsOfType(BOMBER).empty());
    Script::setGameAttribute("SpawnProtect", false);
    Script::recycleActor(target);

    // A new Carrier's first launch, watched closely.
    dismiss(carrier);
    auto fresh = make(CARRIER, 30, 20);
    run(2990);
    ASSERT_TRUE(liveActorsOfType(BOMBER).empty());
    auto enemies = Script::getValueForScene("SceneEvents_0", "_Enemies").toFloat();
    run(20);
    auto launched = liveActorsOfType(BOMBER);
    ASSERT_EQ(launched.size(), 1u);
    auto bomber = launched[0];
    EXPECT_EQ(Script::getValueForScene("SceneEvents_0", "_Enemies").toFloat(), enemies + 1);
    EXPECT_EQ(fresh->getAnimation(), "SpawnFull");
    EXPECT_FLOAT_EQ(bomber->getYVelocity(), -3);
    EXPECT_EQ(bomber->getXVelocity(), 0) << "a held Bomber does not patrol";
    run(620);
    EXPECT_FLOAT_EQ(bomber->getYVelocity(), 2.5);
    EXPECT_EQ(bomber->getValue("ActorEvents_16", "_Bomb"), rt::Dynamic(true));
    run(400);
    EXPECT_EQ(fresh->getAnimation(), "Full");
}

}  // namespace enemies_test

}  // namespace tindral::test
