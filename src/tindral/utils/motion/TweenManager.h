#pragma once

#include <memory>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/utils/motion/TweenObject.h"

namespace tindral::utils::motion {

// The running tweens, advanced together once per logic step.
class TweenManager : public rt::Object {
public:
    RT_CLASS()

    static std::vector<std::shared_ptr<TweenObject>> activeObjects;
    static std::vector<std::shared_ptr<TweenObject>> finishedObjects;

    static void markActive(const std::shared_ptr<TweenObject>& tween);
    // Stops a running tween without callbacks; it keeps its time and values.
    static void cancel(const std::shared_ptr<TweenObject>& tween);
    // Runs a running tween to its end at once.
    static void finish(const std::shared_ptr<TweenObject>& tween);
    // Advances every running tween once, from the last to the first; tweens started meanwhile wait a step.
    static void update(rt::Int elapsed);
    static void resetStatics();

private:
    // Index in activeObjects, or -1.
    static rt::Int indexOf(const TweenObject* tween);
    static void removeAt(std::size_t i);
};

}  // namespace tindral::utils::motion
