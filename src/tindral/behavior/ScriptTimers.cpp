/*
 * Turns a script's delay or interval into a TimedTask and hands it to the running engine. Both
 * public calls go through schedule and differ only in the repeats flag; the caller gets back the
 * same task object that the engine received.
 */
#include "tindral/behavior/ScriptTimers.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

namespace {
std::shared_ptr<TimedTask> schedule(rt::Float ms, const rt::Function& toExecute,
                                    const std::shared_ptr<models::Actor>& actor, bool repeats) {
    // The fraction is dropped: 0.9 becomes 0, which makes the task due at its first update, and a
    // repeating one due at every update.
    auto task = std::make_shared<TimedTask>(toExecute, rt::toInt(ms), repeats, actor);
    // Without an engine the caller still gets a task, but nothing here counts it down.
    if (Script::engine) Script::engine->addTask(task);
    return task;
}
}  // namespace

std::shared_ptr<TimedTask> ScriptTimers::runLater(rt::Float delay, const rt::Function& toExecute,
                                                  const std::shared_ptr<models::Actor>& actor) {
    return schedule(delay, toExecute, actor, false);
}

std::shared_ptr<TimedTask> ScriptTimers::runPeriodically(rt::Float interval, const rt::Function& toExecute,
                                                         const std::shared_ptr<models::Actor>& actor) {
    return schedule(interval, toExecute, actor, true);
}

}  // namespace tindral::behavior

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::ScriptTimers)
    RT_STATIC_METHOD(runLater);
    RT_STATIC_METHOD(runPeriodically);
TINDRAL_SCRIPT_AREA_END()
