#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The enemy package, written as the game's scripts are: its attributes, a listener that init registers, and a
// custom event that other scripts reach by name.
class EnemyPackageExample : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(EnemyPackageExample)

    rt::Float _HP = 0;
    rt::Float _Score = 0;
    rt::Float _MaxHP = 0;
    rt::Float _Random = 0;

    void init() override;
    // One hit: loses a point of HP and reports what is left.
    void _customEvent_Hit();

    // What the listener saw, for the tests.
    std::vector<rt::Float> seenHP;
};

}  // namespace scripts
