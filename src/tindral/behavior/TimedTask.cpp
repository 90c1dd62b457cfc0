/*
 * Counts a callback down by the elapsed time passed to update and runs it once the timer reaches
 * zero or less. The end is only signalled through the done flag; the task does not remove itself
 * from any list.
 */
#include "tindral/behavior/TimedTask.h"

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

TimedTask::TimedTask(rt::Function toExecute, rt::Int interval, bool repeats, std::shared_ptr<models::Actor> actor)
    : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(std::move(actor)), timer(interval) {}

void TimedTask::update(rt::Int elapsed) {
    if (actor && (actor->dead || actor->dying || actor->recycled)) {
        done = true;
        return;
    }
    if ((!actor && Engine::paused) || (actor && actor->paused)) return;
    timer -= elapsed;
    if (timer > 0) return;
    // The callback receives the task itself. shared_from_this needs the task to be owned by a
    // shared_ptr already, as schedule ensures with make_shared.
    toExecute(std::static_pointer_cast<TimedTask>(shared_from_this()));
    done = !repeats;
    // Adding the interval instead of resetting the timer carries the overshoot over: with interval
    // 100 and steps of 16, the seventh step leaves -12, so the next wait is 88.
    if (repeats) timer += interval;
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::TimedTask)
    RT_FIELD(toExecute);
    RT_FIELD(interval);
    RT_FIELD(repeats);
    RT_FIELD(actor);
    RT_FIELD(timer);
    RT_FIELD(done);
    RT_FIELD(actorCreateTime);
    RT_METHOD(update);
    RT_CONSTRUCTOR(rt::Function, rt::Int, bool, std::shared_ptr<tindral::models::Actor>);
RT_CLASS_END()
