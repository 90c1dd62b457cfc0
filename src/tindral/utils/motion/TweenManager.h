#pragma once

#include <memory>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/utils/motion/TweenObject.h"

namespace tindral::utils::motion {

class TweenTimer;

// The running tweens, advanced together once per logic step.
class TweenManager : public rt::Object {
public:
    RT_CLASS()

    static std::vector<std::shared_ptr<TweenObject>> activeObjects;
    static std::vector<std::shared_ptr<TweenObject>> finishedObjects;

    // Lists a tween that is not listed yet.
    static void markActive(const std::shared_ptr<TweenObject>& tween);
    // Stops a running tween without callbacks; it keeps its time and values.
    static void cancel(const std::shared_ptr<TweenObject>& tween);
    // Runs a running tween to its end at once; a paused one is taken off the list and left idle.
    static void finish(const std::shared_ptr<TweenObject>& tween);
    // A new timer of that many ms, started.
    static std::shared_ptr<TweenTimer> timer(rt::Int duration);
    // Advances every tween listed when the step began exactly once, from the last to the first; a tween that a
    // callback cancels or finishes before its turn is not advanced, one that a callback starts waits a step.
    static void update(rt::Int elapsed);
    static void resetStatics();

private:
    // Takes the tween off activeObjects, filling its place with the last entry.
    static void unlist(TweenObject& tween, std::size_t hint);
};

}  // namespace tindral::utils::motion
