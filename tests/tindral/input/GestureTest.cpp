/*
 * Feeds recorded pointer tracks to the gesture recogniser and checks what it dispatches, then
 * checks how its handlers move and scale a sprite. The first half calls the agent directly while
 * advancing the game's clock, so results depend on times as well as positions; listeners turn each
 * gesture into a short text that is compared with a list. The second half goes the other way: it
 * dispatches made-up gesture events at a sprite and reads its position and scale afterwards. Both
 * fixtures detach their agent before the game is torn down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "support/EngineFixture.h"
#include "tindral/ZorvGestureAgent.h"
#include "tindral/ZorvGestureEvent.h"

namespace tindral::test {
namespace {

using E = ZorvGestureEvent;

// One recorded pointer sample: milliseconds after the previous one, the agent's event type, the position and
// whether it is the first touch.
struct Sample {
    // Runs off before the sample is delivered. With 0 no frame runs at all, so the sample shares
    // its time with the one before.
    double after;
    std::string type;
    double x, y;
    // Also picks the touch id in play(): 0 when true, 1 when false, which lets a track tell two
    // touches apart.
    bool primary = true;
};

// A recogniser over a sprite on the running game's stage, fed recorded tracks; logs every gesture it dispatches
// with its extra value ("pan Point(20,0)").
class Gestures : public RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        owner = std::make_shared<platform::Sprite>();
        owner->graphics()->beginFill(0xFF0000);
        // Covers the whole 320 by 520 stage, so the positions in the tracks all lie on the sprite.
        owner->graphics()->drawRect(0, 0, 320, 520);
        game->stage().addChild(owner);
        agent = std::make_shared<ZorvGestureAgent>(owner);
        for (const auto* type : {&E::GESTURE_TAP, &E::GESTURE_LONG_PRESS, &E::GESTURE_PAN, &E::GESTURE_SWIPE,
                                 &E::GESTURE_BEGIN, &E::GESTURE_PINCH, &E::GESTURE_ROTATION, &E::GESTURE_END}) {
            // The same listener body serves all these types and takes the name from the event, so
            // the log keeps the order of dispatch across types.
            owner->addEventListener(*type, rt::Function::fromLambda([this](const std::shared_ptr<platform::Event>& e) {
                auto g = std::static_pointer_cast<ZorvGestureEvent>(e);
                std::string name = g->type.substr(std::string("zorv_gesture_").size());
                // Sample times are seconds of a millisecond clock: speeds are compared to three decimals.
                auto round = [](double v) { return rt::Dynamic(std::round(v * 1000) / 1000 + 0.0).toString(); };
                // The extra value has three shapes: a point for pan and swipe, a number for pinch
                // and rotation, null for the rest, which leaves the bare name.
                if (auto p = g->extra.as<GesturePoint>()) {
                    // Rounding a tiny negative value gives negative zero; the 0.0 added in round
                    // turns it into plain zero, so it cannot upset a comparison of texts.
                    name += " Point(" + round(p->x) + "," + round(p->y) + ")";
                } else if (!g->extra.isNull()) {
                    name += " " + round(g->extra.toFloat());
                }
                gestures.push_back(name);
                last = g;
            }));
        }
    }
    void TearDown() override {
        // The reverse of SetUp: the agent lets go while its sprite is still on the stage and the
        // game still runs.
        agent->detach();
        game->stage().removeChild(owner);
        RunningGame::TearDown();
    }

    void play(const std::vector<Sample>& track) {
        // Time passes first, then the sample arrives. A gap of 150 ms becomes seven frames of 20
        // and one of 10.
        for (const auto& s : track) {
            // Frames of at most 20 ms: the engine steps at most 200 ms of a long frame.
            for (double left = s.after; left > 0; left -= 20) game->advance(std::min(left, 20.0));
            // The platform event's type follows from the agent's, so the two agree; whatever is
            // neither a begin nor an end counts as a move.
            platform::MouseEvent e(s.type == E::TOUCH_BEGIN ? "mouseDown"
                                   : s.type == E::TOUCH_END ? "mouseUp"
                                                            : "mouseMove");
            e.stageX = s.x;
            e.stageY = s.y;
            // Goes straight to the agent, past the stage's own dispatch, so a track can hold a
            // second touch although the events are mouse events.
            agent->handleTouch(s.type, e, s.primary, s.primary ? 0 : 1);
        }
    }

    std::shared_ptr<platform::Sprite> owner;
    std::shared_ptr<ZorvGestureAgent> agent;
    std::vector<std::string> gestures;
    std::shared_ptr<ZorvGestureEvent> last;
};

// Short names for the tracks below. As references they copy nothing from the constants while
// statics are still being initialised.
const std::string& B = E::TOUCH_BEGIN;
const std::string& M = E::TOUCH_MOVE;
const std::string& U = E::TOUCH_END;

// One agent plays all the tracks in turn, so anything a track left behind would show up in the
// next one.
TEST_F(Gestures, RecordedTracksGiveTheirGestures) {
    // A 320 by 520 stage tolerates moves under 4.885 pixels.
    EXPECT_NEAR(ZorvGestureAgent::moveToleSqr, 23.8592, 1e-4);
    struct Case {
        const char* name;
        // The wobble of 4 pixels squares to 16, under 23.8592, and stays a tap; a move of 20
        // squares to 400 and pans.
        std::vector<Sample> track;
        // A pan carries the step since the previous sample, not the distance from the press. The
        // pinch goes from 100 pixels between the touches to 200, hence 2; the rotation takes the
        // second touch a quarter turn round the first, hence π/2 or 1.571. Touches that start on
        // the same spot have a distance of 0 and so no ratio to report, only the end. A second
        // touch is announced by "begin" after a pan, but not when it lands during the press.
        std::vector<std::string> gestures;
    } cases[] = {
        {"tap",                                                      {{0, B, 100, 100}, {50, U, 100, 100}},                                       {"tap"}       },
        {"double tap",                                               {{0, B, 100, 100}, {40, U, 100, 100}, {60, B, 101, 100}, {40, U, 101, 100}}, {"tap", "tap"}},
        {"a wobble under the tolerance is still a tap",
         {{0, B, 100, 100}, {20, M, 104, 100}, {20, U, 104, 100}},
         {"tap"}                                                                                                                                                },
        {"long press, and no tap after it",                          {{0, B, 100, 100}, {1100, U, 100, 100}},                                     {"long_press"}},
        {"swipe right",
         {{0, B, 100, 100}, {20, M, 120, 100}, {20, M, 140, 100}, {20, M, 160, 100}, {20, U, 160, 100}},
         {"pan Point(20,0)", "pan Point(20,0)", "pan Point(20,0)", "swipe Point(250,0)"}                                                                        },
        {"swipe left",
         {{0, B, 200, 100}, {20, M, 180, 100}, {20, M, 160, 100}, {20, U, 160, 100}},
         {"pan Point(-20,0)", "pan Point(-20,0)", "swipe Point(-250,0)"}                                                                                        },
        {"swipe down",
         {{0, B, 100, 100}, {20, M, 100, 120}, {20, M, 100, 140}, {20, U, 100, 140}},
         {"pan Point(0,20)", "pan Point(0,20)", "swipe Point(0,250)"}                                                                                           },
        {"swipe up",
         {{0, B, 100, 200}, {20, M, 100, 180}, {20, M, 100, 160}, {20, U, 100, 160}},
         {"pan Point(0,-20)", "pan Point(0,-20)", "swipe Point(0,-250)"}                                                                                        },
        {"a finger that rests before lifting gives no swipe",
         {{0, B, 100, 100}, {20, M, 120, 100}, {20, M, 140, 100}, {150, U, 140, 100}},
         {"pan Point(20,0)", "pan Point(20,0)"}                                                                                                                 },
        {"press, one move and release: no earlier sample, no swipe",
         {{0, B, 100, 100}, {20, M, 120, 100}, {20, U, 120, 100}},
         {"pan Point(20,0)"}                                                                                                                                    },
        {"samples that share a time give no swipe",
         {{0, B, 100, 100}, {0, M, 120, 100}, {0, M, 140, 100}, {0, U, 140, 100}},
         {"pan Point(20,0)", "pan Point(20,0)"}                                                                                                                 },
        {"pinch: a second touch during the press, then spreading",
         {{0, B, 100, 100}, {10, B, 200, 100, false}, {10, M, 300, 100, false}, {10, U, 300, 100, false}},
         {"pinch 2", "end"}                                                                                                                                     },
        {"rotation around the fixed touch",
         {{0, B, 100, 100}, {10, B, 200, 100, false}, {10, M, 100, 200, false}, {10, U, 100, 200}},
         {"rotation 1.571", "end"}                                                                                                                              },
        {"touches that coincided give no pinch",
         {{0, B, 100, 100},
          {10, B, 100, 100, false},
          {10, M, 100, 100, false},
          {10, M, 150, 100, false},
          {10, U, 150, 100, false}},
         {"end"}                                                                                                                                                },
        {"a second touch while panning begins a gesture",
         {{0, B, 100, 100}, {10, M, 120, 100}, {10, B, 200, 200, false}, {10, U, 200, 200, false}},
         {"pan Point(20,0)", "begin", "end"}                                                                                                                    },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gestures.clear();
        play(c.track);
        EXPECT_EQ(gestures, c.gestures);
        // Whatever the track did, its last release must bring the agent back to rest, ready for
        // the next press.
        EXPECT_EQ(agent->state, ZorvGestureAgent::READY);
        // Tracks start with a gap of 0, so without this pause the next press would share its time
        // with the last release.
        game->advance(100);
    }
}

// Needs no running game: the events are built by hand. With the type alone, positions are 0, the
// extra value is null and the event bubbles.
TEST(GestureEvents, PrintTheirTypePositionsAndExtra) {
    EXPECT_EQ(ZorvGestureEvent(E::GESTURE_TAP).toString(), "zorv_gesture_tap(0): local=(0,0), stage=(0,0), extra=null");
    // Four different coordinates, so that local and stage positions, or x and y, cannot be swapped
    // unnoticed.
    ZorvGestureEvent swipe(E::GESTURE_SWIPE, true, false, 1.5, 2, 3, 4, 0, nullptr,
                           rt::Dynamic(std::make_shared<GesturePoint>(120, -40)));
    EXPECT_EQ(swipe.toString(), "zorv_gesture_swipe(0): local=(1.5,2), stage=(3,4), extra=Point(120,-40)");
    EXPECT_TRUE(ZorvGestureEvent(E::GESTURE_TAP).bubbles);
    EXPECT_EQ(E::TOUCH_ROLL_OUT, "zorv_touch_roll_in");
}

// The handler applies gestures to a sprite inside a parent that is moved and scaled.
class GestureHandler : public RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        parent = std::make_shared<platform::Sprite>();
        parent->setX(10);
        parent->setScaleX(2);
        parent->setScaleY(2);
        game->stage().addChild(parent);
        owner = std::make_shared<platform::Sprite>();
        // On the stage the sprite's origin is at 10 + 2 × 20 = 50 and 2 × 30 = 60.
        owner->setX(20);
        owner->setY(30);
        parent->addChild(owner);
        agent = std::make_shared<ZorvGestureAgent>(owner);
    }
    void TearDown() override {
        agent->detach();
        game->stage().removeChild(parent);
        RunningGame::TearDown();
    }
    // Skips recognition: the event goes to the sprite as if the agent had dispatched it, so only
    // the handlers are under test. The stage position matters to the pinch, which scales around
    // it.
    void send(const std::string& type, rt::Dynamic extra, double sx = 0, double sy = 0) {
        owner->dispatchEvent(std::make_shared<ZorvGestureEvent>(type, true, false, 0, 0, sx, sy, 0, agent, extra));
    }
    static rt::Dynamic point(double x, double y) { return rt::Dynamic(std::make_shared<GesturePoint>(x, y)); }

    std::shared_ptr<platform::Sprite> parent, owner;
    std::shared_ptr<ZorvGestureAgent> agent;
};

TEST_F(GestureHandler, PansPinchesAndSlides) {
    // Each gesture gets a handler of its own, and the flags belong to that handler: PAN_X here
    // does not limit the pinch.
    owner->addEventListener(E::GESTURE_PAN, agent->getHandler(ZorvGestureAgent::PAN_X));
    owner->addEventListener(E::GESTURE_PINCH, agent->getHandler());
    owner->addEventListener(E::GESTURE_SWIPE, agent->getHandler(ZorvGestureAgent::PAN_X));
    // A pan of 10 stage pixels is 5 in the parent's coordinates, and PAN_X keeps y.
    send(E::GESTURE_PAN, point(10, 8));
    // 20 + 10 / 2. Without PAN_X the 8 stage pixels down would have taken y from 30 to 34.
    EXPECT_DOUBLE_EQ(owner->x(), 25);
    EXPECT_DOUBLE_EQ(owner->y(), 30);
    // A pinch centred on the registration point (stage 10 + 2 × 25, 2 × 30) scales in place.
    send(E::GESTURE_PINCH, rt::Dynamic(2.0), 60, 60);
    EXPECT_DOUBLE_EQ(owner->scaleX(), 2);
    // The position is recomputed around the centre of the pinch, so rounding may leave a tiny
    // difference.
    EXPECT_NEAR(owner->x(), 25, 1e-9);
    EXPECT_NEAR(owner->y(), 30, 1e-9);

    // A swipe slides for two seconds in both directions whatever the pan flags; a second swipe stops the first.
    // 10 stage pixels a second slide 20 over the two seconds: 10 in the parent.
    send(E::GESTURE_SWIPE, point(10, 0));
    // One second, half of the slide, in frames short enough to be stepped in full.
    for (int i = 0; i < 10; ++i) game->advance(100);
    const double halfway = owner->x();
    // Only the bounds are checked, 25 at the start and 25 + 10 at the end, so the test does not
    // depend on the slide's easing.
    EXPECT_GT(halfway, 25);
    EXPECT_LT(halfway, 35);
    send(E::GESTURE_SWIPE, point(0, 10));
    // Three seconds outlast the second slide. Had the first one kept running, x would have gone on
    // to 35; y ends at 30 + 10.
    for (int i = 0; i < 30; ++i) game->advance(100);
    EXPECT_NEAR(owner->x(), halfway, 1e-9);
    EXPECT_NEAR(owner->y(), 40, 1e-9);
}

// Stage distances are converted into the parent's coordinates, so without a parent there is
// nothing to convert to and the handler must leave the position as it is.
TEST_F(GestureHandler, AnOwnerWithoutAParentIsLeftAlone) {
    owner->addEventListener(E::GESTURE_PAN, agent->getHandler());
    // The listener stays on the sprite, so the event below still reaches the handler.
    parent->removeChild(owner);
    send(E::GESTURE_PAN, point(10, 10));
    EXPECT_DOUBLE_EQ(owner->x(), 20);
    EXPECT_DOUBLE_EQ(owner->y(), 30);
}

}  // namespace
}  // namespace tindral::test
