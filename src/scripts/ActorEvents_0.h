#pragma once

#include <memory>
#include <string>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

struct Ammunition;

// The player's ship: steering from the controls, firing volleys in the four ammunition modes, the pickups it
// collects and the damage that costs it its life. Everything it gains lasts one life; the ammunition counts, the
// score and the lives belong to the scene script and the game attributes.
class ActorEvents_0 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_0)

    // ---- attributes, in declaration order
    bool _Control{};
    rt::Float _Move{};
    bool _FireBoolean{};
    rt::Float _FireCooldown{};
    rt::Float _SpeedMult{};
    rt::Float _SpeedUp{};
    rt::Float _Shield{};
    rt::Float _Ammo{};
    std::shared_ptr<tindral::models::Actor> _ShieldAnchor;
    bool _Invert{};
    rt::Float _PickupText{};

    void init() override;

    // ---- volleys, one per ammunition mode (the ship's animation names)
    void _customEvent_Single();
    void _customEvent_Double();
    void _customEvent_Triple();
    void _customEvent_Spread();

    // ---- pickups (the capsule's animation names) and damage
    void _customEvent_DoubleShot();
    void _customEvent_TripleShot();
    void _customEvent_ScatterShot();
    void _customEvent_FireRateUp();
    void _customEvent_SpeedUp();
    void _customEvent_ShieldPickup();
    void _customEvent_ExtraLife();
    void _customEvent_Invert();
    void _customEvent_DMG();

    // One shot of a volley (the volleys' table is in the .cpp).
    struct Shot;

private:
    void moveStep();
    void fireStep();
    void fireVolley(const Shot* shots, int count);
    void spendAmmo(const Ammunition& ammo);
    void ammoPickup(const Ammunition& ammo);
    // The brightening every pickup shows for ms milliseconds.
    void flash(rt::Float ms);
    // Queues the floating label of a pickup; labels of quick pickups follow each other a second apart.
    void queueLabel(rt::Int typeId, rt::Float dx, rt::Float dy);
};

}  // namespace scripts
