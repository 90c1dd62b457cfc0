/*
 * Runs one tween's clock: _tween resets the time and flags and hands the tween to TweenManager,
 * then update adds elapsed time, calls updateValue and fires the callbacks. The eased progress
 * comes from fraction(). A tween must be owned by a shared_ptr before it is started or given a
 * callback, as those methods call shared_from_this.
 */
#include "tindral/utils/motion/TweenObject.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::utils::motion {

void TweenObject::_tween(std::shared_ptr<EasingFunction> withEasing, rt::Int withDuration) {
    easing = withEasing ? std::move(withEasing) : Easing::linear;
    duration = withDuration;
    auto self = std::static_pointer_cast<TweenObject>(shared_from_this());
    TweenManager::markActive(self);
    time = 0;
    active = true;
    paused = updated = finished = false;
    if (duration == 0) {
        // Keeps fraction() from dividing by zero.
        duration = 1;
        TweenManager::finish(self);
    }
}

std::shared_ptr<TweenObject> TweenObject::doOnUpdate(rt::Function f) {
    onUpdate = std::move(f);
    return std::static_pointer_cast<TweenObject>(shared_from_this());
}

std::shared_ptr<TweenObject> TweenObject::doOnComplete(rt::Function f) {
    onComplete = std::move(f);
    return std::static_pointer_cast<TweenObject>(shared_from_this());
}

rt::Float TweenObject::fraction() const {
    // Only a tween never started (or one whose easing was taken away by name) has none.
    if (!easing) throw rt::TextError("Null Object Reference");
    return easing->apply(static_cast<rt::Float>(time) / duration);
}

void TweenObject::update(rt::Int elapsed) {
    if (paused) return;
    time += elapsed;
    // The clamp makes the end test below exact: at 90 of 100, an elapsed 30 gives 100, not 120.
    if (time > duration) time = duration;
    updateValue();
    updated = true;
    if (time == duration) {
        // Set before the callbacks run, so one that restarts the tween does not have its new state
        // overwritten.
        active = false;
        finished = true;
        if (onUpdate) onUpdate();
        if (onComplete) onComplete();
    } else if (onUpdate) {
        onUpdate();
    }
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::TweenObject)
    RT_FIELD(easing);
    RT_FIELD(time);
    RT_FIELD(duration);
    RT_FIELD(active);
    RT_FIELD(paused);
    RT_FIELD(updated);
    RT_FIELD(finished);
    RT_FIELD(onUpdate);
    RT_FIELD(onComplete);
    RT_METHOD(_tween);
    RT_METHOD(doOnUpdate);
    RT_METHOD(doOnComplete);
    RT_METHOD(update);
RT_CLASS_END()
