#pragma once

#include <memory>

#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace tindral::behavior {

// A delayed or periodic callback, optionally bound to an actor.
class TimedTask : public rt::Object {
public:
    TimedTask(rt::Function toExecute, rt::Int interval, bool repeats, std::shared_ptr<models::Actor> actor = nullptr);

    // Counts the step off the timer and runs the task when it is due; a task of a dead actor is done, one not
    // bound to an actor waits while the engine is paused, one bound to a paused actor waits with it.
    void update(rt::Int step);

    rt::Function toExecute;
    rt::Int interval;
    bool repeats;
    std::shared_ptr<models::Actor> actor;
    rt::Int timer;
    bool done = false;
};

}  // namespace tindral::behavior
