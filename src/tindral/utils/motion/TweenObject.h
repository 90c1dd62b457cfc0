#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/utils/motion/EasingFunction.h"

namespace tindral::utils::motion {

// The base of every tween: an easing, an elapsed time and a duration in whole milliseconds. Owners make a tween
// once and restart it for each run; TweenManager advances the running ones once per logic step.
class TweenObject : public rt::Object {
public:
    RT_CLASS()

    // Starts or restarts the tween (a null easing is linear); a duration of 0 ends it at once.
    void _tween(std::shared_ptr<EasingFunction> easing, rt::Int duration);
    std::shared_ptr<TweenObject> doOnUpdate(rt::Function f);
    std::shared_ptr<TweenObject> doOnComplete(rt::Function f);
    // Advances by elapsed ms; ends the tween when it reaches its duration (onUpdate, then onComplete).
    void update(rt::Int elapsed);

    std::shared_ptr<EasingFunction> easing;
    rt::Int time = 0;
    rt::Int duration = 0;
    bool active = false;
    bool paused = false;
    bool updated = false;
    bool finished = false;
    rt::Function onUpdate;
    rt::Function onComplete;

protected:
    friend class TweenManager;

    virtual void updateValue() {}
    // The eased fraction of the elapsed time.
    rt::Float fraction() const;

private:
    // Whether the tween is in TweenManager::activeObjects, and the manager step whose walk listed it (-1 outside
    // a walk).
    bool listed = false;
    rt::Int listedInStep = -1;
};

}  // namespace tindral::utils::motion
