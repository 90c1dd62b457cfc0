#include "tindral/behavior/TimedTask.h"

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

TimedTask::TimedTask(rt::Function toExecute, rt::Int interval, bool repeats, std::shared_ptr<models::Actor> actor)
    : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(std::move(actor)), timer(interval) {}

void TimedTask::update(rt::Int step) {
    if (actor && (actor->dead || actor->recycled)) {
        done = true;
        return;
    }
    if ((!actor && Engine::paused) || (actor && actor->paused)) return;
    timer -= step;
    if (timer <= 0) {
        toExecute(std::static_pointer_cast<TimedTask>(shared_from_this()));
        done = !repeats;
        if (repeats) timer += interval;
    }
}

}  // namespace tindral::behavior
