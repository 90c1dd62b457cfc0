// The callables a script makes of its own code hold the script: a timed step outlives the script's actor and
// the script's replacement, and the script goes once nothing holds it any more.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"

namespace scripts {

// An actor script whose init schedules a step bound to no actor, and registers listeners on its actor and on
// itself, each of which holds the script.
class TimedStepProbe : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(TimedStepProbe)

    void init() override {
        runLater(30, step([this] { ranBy.push_back(reinterpret_cast<std::uintptr_t>(this)); }), nullptr);
        addWhenUpdatedListener(nullptr, listener([](rt::Float) {}));
        addPropertyChangeListener("_Value", nullptr, listener([](rt::Dynamic, rt::Dynamic) {}));
    }

    static inline std::vector<std::uintptr_t> ranBy;
};

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::TimedStepProbe)
    SCRIPT_OWNER();
TINDRAL_SCRIPT_END()

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using scripts::TimedStepProbe;

class ScriptCallbacks : public KitGame {
protected:
    void SetUp() override {
        TimedStepProbe::staticClass();
        TimedStepProbe::ranBy.clear();
        kit.sprite(1, "Ship");
        auto& type = kit.actorType(2, "Ship", 1);
        type.groupID = 3;
        type.snippets = {{.id = 21}};
        kit.behavior(21, "Timer", "scripts.TimedStepProbe");
        auto& s = kit.scene(0, "Level");
        s.width = 80;
        s.height = 128;
        s.layers = {m::Layer{.id = 0, .name = "Actors", .order = 0}};
        boot();
    }

    std::shared_ptr<models::actor::ActorType> shipType() {
        return Data::get()->resources->get(2).as<models::actor::ActorType>();
    }
    static std::shared_ptr<TimedStepProbe> probeOf(const models::Actor& actor) {
        auto timer = actor.behaviors ? actor.behaviors->cache->get("Timer") : nullptr;
        return timer ? std::dynamic_pointer_cast<TimedStepProbe>(timer->script) : nullptr;
    }
};

// What ends the script's time as its actor's script before its step is due: the actor's death, or its recycling
// and reuse, which gives the behaviour a new script.
TEST_F(ScriptCallbacks, AStepBoundToNoActorRunsAfterItsScriptsEndAndThenLetsTheScriptGo) {
    struct Case {
        const char* name;
        bool reuse;
    };
    for (const Case c : {Case{"the actor removed", false}, Case{"the actor recycled and reused", true}}) {
        SCOPED_TRACE(c.name);
        TimedStepProbe::ranBy.clear();
        Engine& e = engine();
        auto actor = e.createActorOfType(shipType(), 10, 10, 0);
        ASSERT_TRUE(actor);
        auto first = probeOf(*actor);
        ASSERT_TRUE(first);
        const auto firstAddress = reinterpret_cast<std::uintptr_t>(first.get());
        std::weak_ptr<TimedStepProbe> firstScript = first;
        first.reset();

        std::weak_ptr<TimedStepProbe> secondScript;
        if (c.reuse) {
            e.recycleActor(actor);
            ASSERT_EQ(e.getRecycledActorOfTypeOnLayer(shipType(), 10, 10, 0), actor);
            secondScript = probeOf(*actor);
            ASSERT_FALSE(secondScript.expired());
            ASSERT_NE(secondScript.lock(), firstScript.lock()) << "the reused actor's behaviour has a new script";
        } else {
            e.removeActor(actor);
        }
        actor.reset();
        EXPECT_FALSE(firstScript.expired()) << "its pending step holds the script";

        game->frames(3);
        ASSERT_FALSE(TimedStepProbe::ranBy.empty());
        EXPECT_EQ(TimedStepProbe::ranBy.front(), firstAddress) << "the first script's step ran";
        EXPECT_EQ(TimedStepProbe::ranBy.size(), c.reuse ? 2u : 1u);
        EXPECT_TRUE(firstScript.expired()) << "nothing holds the first script once its step has run";
        if (c.reuse) {
            EXPECT_FALSE(secondScript.expired()) << "the behaviour holds the new script";
            auto live = e.getActor(secondScript.lock()->actor->ID);
            ASSERT_TRUE(live);
            e.removeActor(live);
            live.reset();
            EXPECT_TRUE(secondScript.expired()) << "its step has run, and its actor's death ends it";
        }
    }
}

}  // namespace
}  // namespace tindral::test
