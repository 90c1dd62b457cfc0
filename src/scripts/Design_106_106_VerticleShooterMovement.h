#pragma once

#include <memory>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// Steers its actor left and right along the bottom of the screen from the "left" and "right" controls: pushes
// while a key is held, damps the sideways speed when none is, caps it, keeps the actor on screen and makes its
// shield follow it.
class Design_106_106_VerticleShooterMovement : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(Design_106_106_VerticleShooterMovement)

    rt::Float _Move{};
    bool _Invert{};
    rt::Float _SpeedUp{};
    bool _Control{};
    std::shared_ptr<tindral::models::Actor> _ShieldAnchor;
    rt::Float _Shield{};

    void init() override;

    // How hard a steering actor is pushed, damped and capped (per 10 ms step, in the engine's units, before the
    // speed-up factor). The ship's script runs this step with its own handling.
    struct Handling {
        rt::Float strongPush;
        rt::Float weakPush;
        rt::Float damping;
        rt::Float cap;
    };
    static constexpr Handling HANDLING{10.5, 5, 0.94, 4.1};

    // What one step reads and writes of the steering actor.
    struct Steering {
        bool control;
        bool invert;
        rt::Float speedUp;
        rt::Float& move;
        rt::Float shield;
        const std::shared_ptr<tindral::models::Actor>& shieldAnchor;
    };
    // One step: steering (only under control; the new steering value goes to move), the screen clamp, then the
    // shield following.
    static void moveStep(tindral::models::Actor& actor, const Handling& handling, const Steering& steering);
};

}  // namespace scripts
