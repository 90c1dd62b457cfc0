/*
 * Steps an actor through entrance, "static" and "exit" by timers. With the default Duration of
 * 0.12 and a SelfExit of 2, it exits after 2.12 seconds and is recycled at 2.24.
 */
#include "scripts/Design_68_68_AnimInOut.h"

namespace scripts {

void Design_68_68_AnimInOut::init() {
    actor->anchorToScreen();
    runLater(_Duration * 1000, step([this]() {
                 // An Exit during the entrance wins; otherwise "static" would replace the exit
                 // animation.
                 if (leaving_) return;
                 actor->setAnimation("static");
                 if (_SelfExit > 0) runLater(_SelfExit * 1000, step([this]() { _customEvent_Exit(); }), actor);
             }),
             actor);
}

void Design_68_68_AnimInOut::_customEvent_Exit() {
    leaving_ = true;
    actor->setAnimation("exit");
    runLater(_Duration * 1000, step([this]() { recycleActor(actor); }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_68_68_AnimInOut)
    SCRIPT_OWNER();
    SCRIPT_ATTRIBUTE("Duration", _Duration, 0.12);
    SCRIPT_ATTRIBUTE("SelfExit", _SelfExit, 0);
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()
