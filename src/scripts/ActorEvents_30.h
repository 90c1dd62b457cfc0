#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The Lancer: slides toward the ship's column, drops a lance beam once it is right over the ship, chases it fast
// for a while, then rests before it seeks again.
class ActorEvents_30 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_30)

    // A lance is down and the Lancer is in its fast chase.
    bool _Lancing{};
    // Resting after a lance.
    bool _Cooling{};

    void init() override;
    void _customEvent_Lance();
    void _customEvent_Shield();
    void _customEvent_Recharge();

private:
    void slide(bool left, rt::Float speed);
};

}  // namespace scripts
