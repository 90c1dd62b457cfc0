#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace tindral::behavior {

// A delayed or periodic callback, optionally bound to an actor. Time is counted in logic steps.
class TimedTask : public rt::Object {
public:
    RT_CLASS()

    TimedTask() = default;
    TimedTask(rt::Function toExecute, rt::Int interval, bool repeats, std::shared_ptr<models::Actor> actor = nullptr);

    // Counts the step off the timer and runs the task when it is due; a task of an actor that is no longer alive
    // is done without running, one not bound to an actor waits while the engine is paused, one bound to a paused
    // actor waits with it.
    void update(rt::Int elapsed);

    rt::Function toExecute;
    rt::Int interval = 0;
    bool repeats = false;
    std::shared_ptr<models::Actor> actor;
    rt::Int timer = 0;
    bool done = false;
    rt::Float actorCreateTime = 0;
};

}  // namespace tindral::behavior
