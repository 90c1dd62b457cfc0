#include "tindral/utils/motion/TweenManager.h"

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenTimer.h"

namespace tindral::utils::motion {

std::vector<std::shared_ptr<TweenObject>> TweenManager::activeObjects;
std::vector<std::shared_ptr<TweenObject>> TweenManager::finishedObjects;

namespace {
// The walk of one step: the tweens listed when it began, and those taken off the list meanwhile, kept alive until
// the walk is over. Both keep their capacity from step to step.
std::vector<TweenObject*> walk;
std::vector<std::shared_ptr<TweenObject>> keepAlive;
bool walking = false;
rt::Int stepCount = 0;
}  // namespace

void TweenManager::markActive(const std::shared_ptr<TweenObject>& tween) {
    if (tween->listed) return;
    tween->listed = true;
    tween->listedInStep = walking ? stepCount : -1;
    activeObjects.push_back(tween);
}

void TweenManager::unlist(TweenObject& tween, std::size_t hint) {
    std::size_t i = hint;
    if (i >= activeObjects.size() || activeObjects[i].get() != &tween) {
        for (i = 0; i < activeObjects.size() && activeObjects[i].get() != &tween; ++i) {
        }
        if (i == activeObjects.size()) return;
    }
    if (walking) keepAlive.push_back(activeObjects[i]);
    tween.listed = false;
    activeObjects[i] = std::move(activeObjects.back());
    activeObjects.pop_back();
}

void TweenManager::cancel(const std::shared_ptr<TweenObject>& tween) {
    if (!tween || !tween->listed) return;
    tween->active = tween->updated = tween->finished = tween->paused = false;
    unlist(*tween, activeObjects.size());
}

void TweenManager::finish(const std::shared_ptr<TweenObject>& tween) {
    if (!tween || !tween->listed) return;
    tween->update(tween->duration - tween->time);
    // A callback may have cancelled it, or restarted it after it ended; then it is not done.
    if (!tween->listed || (!tween->finished && !tween->paused)) return;
    // A paused tween did not advance: it leaves the list idle, so that the next start lists it again.
    if (!tween->finished) tween->active = false;
    unlist(*tween, activeObjects.size());
    finishedObjects.push_back(tween);
}

std::shared_ptr<TweenTimer> TweenManager::timer(rt::Int duration) {
    auto t = std::make_shared<TweenTimer>();
    t->tween(duration);
    return t;
}

void TweenManager::update(rt::Int elapsed) {
    while (!finishedObjects.empty()) {
        finishedObjects.back()->updated = false;
        finishedObjects.pop_back();
    }
    ++stepCount;
    walk.clear();
    for (const auto& t : activeObjects) walk.push_back(t.get());
    walking = true;
    struct EndWalk {
        ~EndWalk() {
            walking = false;
            keepAlive.clear();
        }
    } endWalk;
    for (std::size_t i = walk.size(); i-- > 0;) {
        TweenObject* tween = walk[i];
        // Taken off by a callback before its turn, or listed during this walk.
        if (!tween->listed || tween->listedInStep == stepCount) continue;
        tween->update(elapsed);
        if (tween->finished && tween->listed) {
            unlist(*tween, i);  // during the walk, keepAlive receives it
            finishedObjects.push_back(keepAlive.back());
        }
    }
}

void TweenManager::resetStatics() {
    for (auto& t : activeObjects) t->listed = false;
    activeObjects = {};
    finishedObjects = {};
}

}  // namespace tindral::utils::motion

namespace {

using tindral::utils::motion::TweenManager;
using tindral::utils::motion::TweenObject;

// By name the lists read as copies: a tween joins and leaves them only by starting, ending and cancelling, which
// keep each tween's own record of being listed.
rt::Dynamic activeObjectsByName() {
    return rt::Dynamic(rt::Array<std::shared_ptr<TweenObject>>::make(TweenManager::activeObjects));
}
rt::Dynamic finishedObjectsByName() {
    return rt::Dynamic(rt::Array<std::shared_ptr<TweenObject>>::make(TweenManager::finishedObjects));
}

}  // namespace

RT_CLASS_BEGIN(tindral::utils::motion::TweenManager)
    table.staticAccessors("activeObjects", &activeObjectsByName, nullptr);
    table.staticAccessors("finishedObjects", &finishedObjectsByName, nullptr);
    RT_STATIC_METHOD(markActive);
    RT_STATIC_METHOD(cancel);
    RT_STATIC_METHOD(finish);
    RT_STATIC_METHOD(timer);
    RT_STATIC_METHOD(update);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
