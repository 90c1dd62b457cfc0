#pragma once

#include <memory>

#include "tindral/behavior/ScriptFrame.h"

namespace tindral::models::actor {
class Collision;
}

namespace scripts {

// The player's shield: a barrier above the ship that absorbs enemy shots and mines and removes the enemies that
// ram it, losing one strength per hit. Its strength is its animation ("1" to "3") and the ship's "Shield".
class ActorEvents_60 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_60)

    // ---- attributes
    std::shared_ptr<tindral::models::Actor> _Anchor;

    void init() override;

private:
    void hit();
    // The strength a hit has set and the animation does not show yet (0: none pending).
    rt::Float pendingStrength_ = 0;
    void sparkAt(const std::shared_ptr<tindral::models::Actor>& other);
};

}  // namespace scripts
