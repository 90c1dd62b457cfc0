/*
 * Checks that collision walks through the spatial grid give the same results as walks over whole
 * group lists. One test runs seeded random worlds twice, once in each mode, and compares their
 * text logs line by line; the other probes a single place after one specific change to a target.
 * GroupGridWorld builds the engine, its groups and its actors, drives them in steps and records
 * each hit and position. Everything random comes from one generator, so equal behaviour means
 * equal draws, and the first difference in behaviour spreads to all that follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/GroupGrid.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Mask.h"

namespace tindral::models {
namespace {

using actor::Collision;
using collision::GroupGrid;

// A game without physics whose groups 3, 4 and 5 hold simple-collision actors and -2 its regions.
class GroupGridWorld {
public:
    // The static switches and tables are set before the engine is made, and the groups are created
    // before any actor, since actorAt looks its group up without a null check.
    explicit GroupGridWorld(unsigned seed) : rng_(seed) {
        Engine::NO_PHYSICS = true;
        Actor::resetStatics();
        Collision::resetStatics();
        engine_ = std::make_shared<Engine>();
        Engine::engine = engine_;
        for (rt::Int g : {-2, 3, 4, 5}) engine_->groups->set(g, std::make_shared<actor::Group>(g, "G"));
    }
    // Actors are destroyed while the engine is still the current one, and only then are the
    // statics put back for the tests that follow.
    ~GroupGridWorld() {
        for (const auto& a : made_) a->destroy();
        made_.clear();
        Engine::engine = nullptr;
        Engine::NO_PHYSICS = false;
        Actor::resetStatics();
        Collision::resetStatics();
    }

    std::shared_ptr<Actor> actorAt(rt::Int group, rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
        auto a = std::make_shared<Actor>(engine_, nextID_++, group, 0, 0, -1, w, h);
        // The box size is set before the actor is placed and listed, so placement already works
        // with the final size.
        a->cacheWidth = w;
        a->cacheHeight = h;
        a->resetReal(x, y);
        engine_->groups->get(group)->addChild(a);
        made_.push_back(a);
        return a;
    }
    void regionAt(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
        auto r = std::make_shared<Region>(engine_, x, y, Region::Shapes{},
                                          std::make_shared<platform::Rectangle>(0, 0, w, h));
        // Regions draw from the same ID counter as actors, so a number in the log names one object
        // only.
        r->ID = nextID_++;
        engine_->groups->get(-2)->addChild(r);
        // The region goes into both lists: the first one steps and destroys it, the second lets
        // each step log which actors it contains.
        made_.push_back(r);
        regions_.push_back(r);
    }
    void moveToGroup(Actor& a, rt::Int group) {
        const auto self = Actor::sharedOf(&a);
        // The old group is found through groupID, so the actor must leave it before the field
        // changes. It joins at the end of the new list, which also changes its place in the
        // walking order.
        if (auto old = engine_->groups->get(a.groupID)) old->removeChild(self);
        a.groupID = group;
        engine_->groups->get(group)->addChild(self);
    }

    // Actors of every kind of box, masks and blockers, a few of them moving on their own.
    void populate(int count) {
        // Regions come first and so are updated before the actors in every step. Their sides run
        // from 5 to 44.
        for (int i = 0; i < 3; ++i) regionAt(coord(), coord(), 5 + rng_() % 40, 5 + rng_() % 40);
        for (int i = 0; i < count; ++i) addRandomActor();
    }
    void addRandomActor() {
        rt::Float w = 4 + rng_() % 20, h = 4 + rng_() % 20;
        // One actor in twenty has no size, one is 2000 to 4999 wide and one is 900 high, so some
        // boxes are empty and some are far larger than the area the actors start in. The rest have
        // sides of 4 to 23.
        switch (rng_() % 20) {
            case 0:
                w = h = 0;
                break;
            case 1:
                w = 2000 + rng_() % 3000;
                break;
            case 2:
                h = 900;
                break;
            default:
                break;
        }
        // C++ leaves open in which order these arguments draw, so a seed may give another world
        // under another compiler. Both runs within one program still draw alike.
        auto a = actorAt(3 + rt::Int(rng_() % 3), coord(), coord(), w, h);
        const int mask = rng_() % 4;
        if (mask == 0) {
            // A hitbox smaller than the frame, off its corner; now and then one that does not block.
            auto box = std::make_shared<collision::Hitbox>(rt::Int(w * 0.6) + 1, rt::Int(h * 0.6) + 1, 2, 1,
                                                           rng_() % 5 != 0, 0);
            // A 12 by 8 frame gets a hitbox of 8 by 5 at offset (2, 1): 7.2 and 4.8 are cut to 7
            // and 4 before 1 is added.
            a->set_shape(box);
            a->HITBOX = box;
        } else if (mask == 1) {
            // No mask of its own: the box test alone decides, and boxes that only touch meet.
            a->set_shape(nullptr);
            a->HITBOX = std::make_shared<collision::Mask>();
            a->HITBOX->assignTo(a.get());
        }
        // Each group is drawn separately, so an actor may be set to collide with none of them, or
        // with its own.
        for (rt::Int g : {3, 4, 5}) {
            if (rng_() % 2) a->HITBOX->collideTypes.push_back(g);
        }
        if (rng_() % 3 == 0) {
            // Speeds run from -200 to 200 in steps of 10. The cast to a signed type comes before
            // the subtraction, as the unsigned draw would wrap below zero.
            a->xSpeed = rt::Float(rt::Int(rng_() % 41) - 20) * 10;
            a->ySpeed = rt::Float(rt::Int(rng_() % 41) - 20) * 10;
        }
        // The listener captures the ID by value and the world by pointer, so it may run only while
        // the world exists. The count below is kept in line with the list by hand.
        a->collisionListeners->push(
            rt::Function::fromLambda([this, id = a->ID](std::shared_ptr<Collision> r) { heard(id, *r); }));
        ++a->collisionListenerCount;
    }

    // One logic step: every actor may move, jump, change group, size or state, then every actor steps.
    void step(int n) {
        step_ = n;
        // The count is fixed before the moves, so an actor added by one of them does not act until
        // the next step.
        const std::size_t count = made_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The pointer is copied because a move may add an actor, and growing the vector would
            // invalidate a reference into it.
            const auto a = made_[i];
            if (a->isRegion) continue;
            act(*a);
        }
        engine_->collisionPairs->clear();
        // Here the size is read anew each time, so an actor that a listener adds during the pass
        // is still updated in this step.
        for (std::size_t i = 0; i < made_.size(); ++i) made_[i]->innerUpdate(10, false);
        for (const auto& a : made_) {
            log_.push_back(line("at", a->ID, a->realX, a->realY, a->colX, a->colY));
        }
        for (const auto& r : regions_) {
            // The keys are logged in the order the region gives them, so the order counts in the
            // comparison, not just the set of actors.
            for (rt::Int id : r->getContainedActors()->keys()) log_.push_back(line("in", r->ID, id, 0, 0, 0));
        }
    }

    const std::vector<std::string>& log() const { return log_; }
    std::shared_ptr<Engine> engine_;

private:
    // Whole numbers from -50 to 249, so many boxes start close together.
    rt::Float coord() { return rt::Float(rt::Int(rng_() % 300)) - 50; }
    // Moves of -12 to 12, a quarter of them shifted by half a unit so that fractional positions
    // occur too.
    rt::Float small() {
        const rt::Float d = rt::Float(rt::Int(rng_() % 25)) - 12;
        return rng_() % 4 == 0 ? d + 0.5 : d;
    }
    // One draw from 0 to 99 picks the change through rising limits, for example 45 to 51 for a far
    // move. From 78 up the actor does nothing.
    void act(Actor& a) {
        const int op = rng_() % 100;
        if (op < 45) {
            a.moveActorBy(small(), small(), false, rng_() % 2 == 0);
        } else if (op < 52) {
            // Far across the grid in one move, with and without the sweep.
            a.moveActorBy(rt::Float(rt::Int(rng_() % 601)) - 300, rt::Float(rt::Int(rng_() % 601)) - 300, false,
                          rng_() % 2 == 0);
        } else if (op < 57) {
            a.resetReal(coord(), coord());
        } else if (op < 60) {
            a.setXY(coord(), coord(), false, false);
        } else if (op < 64) {
            // The group drawn may be the one it is in already, which then only moves it to the end
            // of the list.
            moveToGroup(a, 3 + rt::Int(rng_() % 3));
        } else if (op < 67) {
            // What an animation of another size does to the box.
            const rt::Float sizes[] = {0, 1, 7, 16, 31, 1500, -3};
            // Width and height are drawn separately, with zero and a negative size among them. The
            // fields are written directly, so boxChanged has to follow.
            a.cacheWidth = sizes[rng_() % 7];
            a.cacheHeight = sizes[rng_() % 7];
            a.boxChanged();
        } else if (op < 69) {
            a.recycled = !a.recycled;
        } else if (op < 71) {
            // The actor leaves the list but keeps its groupID, which is how a later draw can list
            // it again.
            if (auto g = engine_->groups->get(a.groupID)) g->removeChild(Actor::sharedOf(&a));
        } else if (op < 73) {
            engine_->groups->get(a.groupID)->addChild(Actor::sharedOf(&a));  // listed twice, or back again
        } else if (op < 75) {
            a.collidable = !a.collidable;
        } else if (op < 77) {
            addRandomActor();
        } else if (op < 78) {
            // A position that is not a number compares false with every limit, so ordinary range
            // checks cannot place it.
            a.resetReal(std::numeric_limits<rt::Float>::quiet_NaN(), coord());
        }
    }
    // A record heard, and now and then what its listener does to the world in the middle of the actors' pass.
    void heard(rt::Int id, const Collision& r) {
        // The copied pointer keeps the other actor alive while the changes below take it out of
        // its group.
        const auto other = r.otherActor;
        log_.push_back(line("hit", id, other ? other->ID : -1, r.bounds.x, r.bounds.y, r.bounds.width) + flags(r));
        if (!other) return;
        // Four hits in forty change the world. The draw happens only on a hit with another actor,
        // so one extra or absent hit shifts all later draws and shows up in the log.
        switch (rng_() % 40) {
            case 0:
                other->resetReal(coord(), coord());
                break;
            case 1:
                if (auto g = engine_->groups->get(other->groupID)) g->removeChild(other);
                break;
            case 2:
                moveToGroup(*other, 3 + rt::Int(rng_() % 3));
                break;
            case 3:
                addRandomActor();
                break;
            default:
                break;
        }
    }
    std::string line(const char* what, rt::Int a, rt::Float b, rt::Float c, rt::Float d, rt::Float e) const {
        char text[200];
        // Seventeen digits tell any two different doubles apart, so even a rounding difference
        // shows. As text, positions that are not numbers can also compare equal.
        std::snprintf(text, sizeof text, "%d %s %d %.17g %.17g %.17g %.17g", step_, what, a, b, c, d, e);
        return text;
    }
    static std::string flags(const Collision& r) {
        const bool f[] = {r.thisFromTop,
                          r.thisFromLeft,
                          r.thisFromBottom,
                          r.thisFromRight,
                          r.thisCollidedWithActor,
                          r.thisCollidedWithTile,
                          r.thisCollidedWithSensor,
                          r.otherFromTop,
                          r.otherFromLeft,
                          r.otherFromBottom,
                          r.otherFromRight,
                          r.solidCollision,
                          r.useBounds,
                          r.otherCollidedWithSensor};
        std::string s = " ";
        // One digit for each flag in fixed order, so a wrong side or kind of collision changes the
        // logged line.
        for (bool b : f) s += b ? '1' : '0';
        return s;
    }

    std::mt19937 rng_;
    // Kept in order of creation, which is also the order in which the actors act and are updated.
    std::vector<std::shared_ptr<Actor>> made_;
    std::vector<std::shared_ptr<Region>> regions_;
    std::vector<std::string> log_;
    rt::Int nextID_ = 1;
    int step_ = 0;
};

// The switch is static, so it is set before the world is built and turned back on only after the
// inner block has destroyed that world. The log is copied out before then.
std::vector<std::string> runGroupGridWorld(unsigned seed, bool grid) {
    GroupGrid::enabled = grid;
    std::vector<std::string> log;
    {
        GroupGridWorld world(seed);
        world.populate(60);
        for (int n = 0; n < 30; ++n) world.step(n);
        log = world.log();
    }
    GroupGrid::enabled = true;
    return log;
}

// Random worlds, stepped with the grid and with walks over whole lists: the same records reach the same listeners
// in the same order, and every actor ends each step in the same place.
TEST(GroupGrid, WalksMeetWhatWholeListWalksMeet) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const auto expected = runGroupGridWorld(seed, false);
        const auto actual = runGroupGridWorld(seed, true);
        // Without a lower limit, two worlds in which nothing happened would agree and prove
        // nothing.
        ASSERT_GT(expected.size(), 100u);
        // Walking to the first difference lets a failure name one line instead of printing two
        // whole logs. If the second log is merely longer, the walk still reaches the end of the
        // first, so the sizes are compared as well.
        std::size_t i = 0;
        while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
        ASSERT_EQ(i, expected.size()) << "first difference at " << i << ": expected "
                                      << (i < expected.size() ? expected[i] : "(end)") << ", got "
                                      << (i < actual.size() ? actual[i] : "(end)");
        ASSERT_EQ(actual.size(), expected.size());
    }
}

// A probe of one place against group 4, as a blocker test would make it, after one change to the world.
TEST(GroupGrid, ProbesFindActorsAfterEachKindOfChange) {
    struct Case {
        const char* name;
        // Given the prober (group 3, 10 x 10) and a target (group 4), changes the world.
        void (*change)(GroupGridWorld& w, Actor& target);
        // Each probe lies 5 units or less from where the target would be met or was before. The
        // sweep by -700, for instance, takes it from 45 to -655, and the probe is made at -660.
        rt::Float probeX, probeY;
        bool found;
    } cases[] = {
        {"jumped far: met at the new place", [](GroupGridWorld&, Actor& t) { t.resetReal(905, 5); }, 900, 0, true},
        {"jumped far: gone from the old place", [](GroupGridWorld&, Actor& t) { t.resetReal(905, 5); }, 40, 0, false},
        {"swept far across cells", [](GroupGridWorld&, Actor& t) { t.moveActorBy(-700, 0, false, true); }, -660, 0,
         true},
        {"grown huge: met far from where it was",
         [](GroupGridWorld&, Actor& t) {
             // After a direct write to the size, boxChanged must be called for the new box to
             // count.
             t.cacheWidth = 100000;
             t.boxChanged();
         },
         60000, 5, true},
        {"shrunk to a point: met around it",
         [](GroupGridWorld&, Actor& t) {
             t.cacheWidth = t.cacheHeight = 0;
             t.resetReal(50, 30);
         },
         50, 30, true},
        {"grown huge, written by name: met far from where it was",
         [](GroupGridWorld&, Actor& t) {
             // A write by name needs no such call: the new width has to take effect by itself.
             ASSERT_TRUE(Actor::staticClass().setField(t, "cacheWidth", rt::Dynamic(100000.0)));
         },
         60000, 5, true},
        {"left its group", [](GroupGridWorld& w, Actor& t) { w.moveToGroup(t, 5); }, 40, 0, false},
        {"left its group and came back",
         [](GroupGridWorld& w, Actor& t) {
             // Leaving and returning must end with the target listed in group 4 and found at its
             // old place.
             w.moveToGroup(t, 5);
             w.moveToGroup(t, 4);
         },
         40, 0, true},
        {"recycled", [](GroupGridWorld&, Actor& t) { t.recycled = true; }, 40, 0, false},
        {"placed where no number is",
         [](GroupGridWorld&, Actor& t) { t.resetReal(std::numeric_limits<rt::Float>::quiet_NaN(), 5); }, 40, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupGridWorld w(1);
        auto prober = w.actorAt(3, 0, 0, 10, 10);
        // A crowd around the target, so the grid has cells to get wrong.
        for (int i = 0; i < 30; ++i) w.actorAt(4, 100 + 12 * (i % 6), 100 + 12 * (i / 6), 10, 10);
        // The target is 5 units from the probed place on both axes and both boxes are 10 wide and
        // high, so they overlap. The crowd starts at 100 on both axes and stays clear of them.
        auto target = w.actorAt(4, 45, 5, 10, 10);
        // This shows that the target is met to begin with, so a later miss can only come from the
        // change.
        ASSERT_EQ(prober->collide(4, 40, 0), target) << "before the change";
        c.change(w, *target);
        // The result is compared with the target itself, so an expected miss also allows null or
        // another actor.
        EXPECT_EQ(prober->collide(4, c.probeX, c.probeY) == target, c.found);
        // The probe asks about a place and must leave the prober where it stands.
        EXPECT_EQ(prober->realX, 0);
    }
}

}  // namespace
}  // namespace tindral::models
