// The short-lived effects, the heads-up ammunition buttons and the still elements in the built game.

#include <string>
#include <vector>

#include "ActorsOnLayers.h"
#include "GameFixture.h"
#include "tindral/behavior/Script.h"

namespace tindral::test {

namespace effects_test {

using behavior::Script;
using ActorPtr = std::shared_ptr<models::Actor>;

}  // namespace effects_test

using namespace effects_test;

class EffectsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().frames(2, 10);
    }
};

TEST_F(EffectsTest, EachEffectRemovesItselfAfterItsLifetime) {
    struct Case {
        rt::Int type;
        int lifetimeSteps;
        ActorPtr actor;
    };
    std::vector<Case> cases = {{18, 20, nullptr}, {36, 20, nullptr}, {43, 20, nullptr}, {41, 100, nullptr}};
    for (auto& c : cases) c.actor = createOnLayer(c.type, 30, 30, "Effect");
    for (int step = 1; step <= 102; ++step) {
        game().frames(1, 10);
        for (const auto& c : cases) {
            if (step == c.lifetimeSteps - 1) {
                EXPECT_TRUE(c.actor->isAlive()) << c.type;
            }
            if (step == c.lifetimeSteps + 1) {
                EXPECT_FALSE(c.actor->isAlive()) << c.type;
            }
        }
    }
}

TEST_F(EffectsTest, AnEffectRemovedEarlyIsNotRemovedAgainFromThePool) {
    auto spark = createOnLayer(36, 30, 30, "Effect");
    game().frames(10, 10);
    Script::recycleActor(spark);
    // The pool may hand the same actor out again: the first life's step must not end the second life early.
    auto again = createOnLayer(36, 30, 30, "Effect");
    game().frames(15, 10);
    EXPECT_TRUE(again->isAlive());
    game().frames(10, 10);
    EXPECT_FALSE(again->isAlive());
}

TEST_F(EffectsTest, AmmunitionButtonsMakeRoomForTheOnScreenArrows) {
    const rt::Float w = Script::getScreenWidth();
    struct Case {
        rt::Dynamic arrowControl;
        rt::Dynamic arrowMode;
        rt::Float doubleX, tripleX, spreadX;
    };
    // The buttons that stay come first: the pool hands the same actors out case after case.
    const std::vector<Case> cases = {
        {nullptr, nullptr, w - 42, w - 28, w - 14},
        {false, 3, w - 42, w - 28, w - 14},
        {true, 0, w - 42, w - 28, w - 14},
        {true, 1, 4, w - 13, w - 27},
        {true, 2, 20, 34, 48},
        {true, 3, 0, 14, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrowControl.toString() + " " + c.arrowMode.toString());
        Script::setGameAttribute("ArrowControl", c.arrowControl);
        Script::setGameAttribute("ArrowMode", c.arrowMode);
        auto dbl = createOnLayer(138, w - 42, 100, "UI");
        auto triple = createOnLayer(136, w - 28, 100, "UI");
        auto spread = createOnLayer(130, w - 14, 100, "UI");
        game().frames(1, 10);
        EXPECT_EQ(dbl->getX(), c.doubleX);
        EXPECT_EQ(triple->getX(), c.tripleX);
        EXPECT_EQ(spread->getX(), c.spreadX);
        EXPECT_EQ(spread->getY(), 100);
        for (const auto& a : {dbl, triple, spread}) Script::recycleActor(a);
        game().frames(2, 10);
    }
}

TEST_F(EffectsTest, StillElementsHaveScriptsThatAnswerNothing) {
    const std::vector<rt::Int> still = {23,  69,  73,  96,  100, 102, 104, 106, 110, 116, 118, 120, 122, 124,
                                        128, 140, 142, 144, 146, 148, 150, 158, 169, 175, 177, 181, 203, 219};
    auto mark = game().mark();
    std::vector<ActorPtr> actors;
    for (rt::Int type : still) actors.push_back(createOnLayer(type, 10, 10, "Menu"));
    auto lives = createOnLayer(28, 10, 10, "UI");
    EXPECT_EQ(lives->getValue("ActorEvents_28", "_Life").toFloat(), 0);
    for (const auto& line : game().tracesSince(mark)) {
        EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }

    // Those that carry no other behaviour stay as they are when told to leave, and nothing is reported.
    for (rt::Int type : {96, 175, 177, 181}) {
        auto actor = createOnLayer(type, 10, 10, "Menu");
        const auto animation = actor->getAnimation();
        mark = game().mark();
        actor->shout("_customEvent_Exit", nullptr);
        game().frames(30, 10);
        EXPECT_TRUE(actor->isAlive()) << type;
        EXPECT_EQ(actor->getAnimation(), animation) << type;
        // The rest of the game runs meanwhile; nothing about this actor is reported.
        for (const auto& line : game().tracesSince(mark)) {
            EXPECT_EQ(line.find("rror"), std::string::npos) << type << ": " << line;
            EXPECT_EQ(line.find("ActorEvents_" + std::to_string(type)), std::string::npos) << line;
        }
    }
}

}  // namespace tindral::test
