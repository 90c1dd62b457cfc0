#include "tindral/utils/motion/TweenManager.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

std::vector<std::shared_ptr<TweenObject>> TweenManager::activeObjects;
std::vector<std::shared_ptr<TweenObject>> TweenManager::finishedObjects;

void TweenManager::markActive(const std::shared_ptr<TweenObject>& tween) {
    activeObjects.push_back(tween);
}

rt::Int TweenManager::indexOf(const TweenObject* tween) {
    for (std::size_t i = 0; i < activeObjects.size(); ++i) {
        if (activeObjects[i].get() == tween) return static_cast<rt::Int>(i);
    }
    return -1;
}

void TweenManager::removeAt(std::size_t i) {
    activeObjects[i] = std::move(activeObjects.back());
    activeObjects.pop_back();
}

void TweenManager::cancel(const std::shared_ptr<TweenObject>& tween) {
    rt::Int i = indexOf(tween.get());
    if (i < 0) return;
    tween->active = tween->updated = tween->finished = tween->paused = false;
    removeAt(static_cast<std::size_t>(i));
}

void TweenManager::finish(const std::shared_ptr<TweenObject>& tween) {
    if (indexOf(tween.get()) < 0) return;
    tween->update(tween->duration - tween->time);
    // The callbacks may have changed the list.
    rt::Int i = indexOf(tween.get());
    if (i >= 0) removeAt(static_cast<std::size_t>(i));
    finishedObjects.push_back(tween);
}

void TweenManager::update(rt::Int elapsed) {
    while (!finishedObjects.empty()) {
        finishedObjects.back()->updated = false;
        finishedObjects.pop_back();
    }
    for (std::size_t i = activeObjects.size(); i-- > 0;) {
        // Callbacks may have shortened the list under the walk.
        if (i >= activeObjects.size()) continue;
        std::shared_ptr<TweenObject> tween = activeObjects[i];
        tween->update(elapsed);
        if (tween->finished && i < activeObjects.size() && activeObjects[i] == tween) {
            removeAt(i);
            finishedObjects.push_back(tween);
        }
    }
}

void TweenManager::resetStatics() {
    activeObjects.clear();
    finishedObjects.clear();
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::TweenManager, "com.tindral.utils.motion.TweenManager")
    RT_STATIC_METHOD(update);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
