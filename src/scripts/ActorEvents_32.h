#pragma once

#include <memory>

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The lance beam: sinks from its Lancer, keeping to the Lancer's column while the Lancer lives, and hurts the ship
// at every touch.
class ActorEvents_32 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_32)

    // The Lancer that dropped it.
    std::shared_ptr<tindral::models::Actor> _Anchor;
    // The Lancer is gone; the beam goes its own way.
    bool _Bye{};

    void init() override;
};

}  // namespace scripts
