#pragma once

#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// The control-scheme item of the options: three zones side by side choose the arrow, touch or tilt scheme,
// and the item builds the row that goes with the choice (the arrow layout, or the tilt sensitivity).
class ActorEvents_92 : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorEvents_92)

    void init() override;

private:
    void press();
    static void removeTiltRow();
};

}  // namespace scripts
