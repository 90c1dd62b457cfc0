#pragma once

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// What every enemy shares: its hit points and worth, a fade-in with a puff when it enters, a flash at each hit,
// and at the last hit its explosion, the score, a chance of a pickup capsule, the kill counts and its removal.
// Damage arrives as DMG, one hit per message.
class Design_22_22_EnemyPackage : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_22_22_EnemyPackage)

    rt::Float _HP{};
    rt::Float _Score{};
    rt::Float _MaxHP{};
    rt::Float _Random{};

    void init() override;
    void _customEvent_DMG();
    void _customEvent_Stats();

    // The capsule a drop roll of 1 to 1000 leaves, or "" for none.
    static const char* pickupFor(rt::Float roll);

private:
    void destroyed();
    bool destroyed_ = false;
};

}  // namespace scripts
