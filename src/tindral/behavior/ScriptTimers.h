#pragma once

#include <memory>

#include "runtime/Function.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Actor;
}

namespace tindral::behavior {

class TimedTask;

// Script operations: code run later or repeatedly, counted in logic steps.
struct ScriptTimers {
    // Runs toExecute once, delay ms from now (truncated to whole ms); with an actor, only while it lives.
    static std::shared_ptr<TimedTask> runLater(rt::Float delay, const rt::Function& toExecute,
                                               const std::shared_ptr<models::Actor>& actor = nullptr);
    // Runs toExecute every interval ms.
    static std::shared_ptr<TimedTask> runPeriodically(rt::Float interval, const rt::Function& toExecute,
                                                      const std::shared_ptr<models::Actor>& actor = nullptr);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior
