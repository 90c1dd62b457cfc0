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
    void sparkAt(const std::shared_ptr<tindral::models::Actor>& other);
};

}  // namespace scripts
