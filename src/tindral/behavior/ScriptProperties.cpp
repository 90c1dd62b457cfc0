/*
 * Listeners for changes of named properties and timed changes of number attributes are both kept
 * per script here, in maps made on first use. A listener registered under one or two keys is
 * called by propertyChanged with the new value, and one that removes itself during the call is
 * also taken off its partner list. Tweens are cached by attribute name and write their value back
 * through setFieldByName.
 */
#include <algorithm>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/behavior/Script.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::behavior {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};

bool holds(const Script::ListenerList& list, const rt::Function& f) {
    const auto& items = list.items();
    return std::find(items.begin(), items.end(), f) != items.end();
}

// Only the first match goes, so a function pushed twice stays in once; an absent one changes
// nothing.
void removeFirst(Script::ListenerList& list, const rt::Function& f) {
    auto& items = list.items();
    auto it = std::find(items.begin(), items.end(), f);
    if (it != items.end()) items.erase(it);
}
}  // namespace

void Script::clearListeners() {
    // A new map is put in place, so a propertyChanged loop already running keeps its own hold on
    // the old list and can finish.
    propertyChangeListeners = std::make_shared<ListenerLists>();
}

void Script::dispose() {
    // Emptied rather than dropped: a timed step that still runs may report a change.
    clearListeners();
    // The pairs hold shared references to the lists, so they are let go here too; clearListeners
    // leaves them alone.
    if (equalityPairs) equalityPairs->clear();
}

void Script::addPropertyChangeListener(const std::string& key, const rt::Dynamic& key2, const rt::Function& func) {
    if (!propertyChangeListeners) propertyChangeListeners = std::make_shared<ListenerLists>();
    // A null key2 means a listener on one property, and second is then not used.
    const bool two = !key2.isNull();
    const std::string second = two ? key2.toString() : std::string();
    if (!propertyChangeListeners->exists(key)) propertyChangeListeners->set(key, std::make_shared<ListenerList>());
    if (two && !propertyChangeListeners->exists(second)) {
        propertyChangeListeners->set(second, std::make_shared<ListenerList>());
    }
    auto list1 = propertyChangeListeners->get(key);
    list1->push(func);
    std::shared_ptr<ListenerList> list2;
    if (two) {
        list2 = propertyChangeListeners->get(second);
        list2->push(func);
        if (!equalityPairs) equalityPairs = std::make_shared<EqualityPairs>();
        auto pair = std::make_shared<rt::Array<std::shared_ptr<ListenerList>>>();
        pair->push(list1);
        pair->push(list2);
        // Stored under the function so that propertyChanged can get from a removed listener to the
        // other list it joined.
        equalityPairs->set(func, pair);
    }
    recordListener(list1, func);
    if (list2) recordListener(list2, func);
    // Until this is set, propertyChanged returns at once, which keeps changes cheap for scripts
    // without such listeners.
    checkProperties = true;
}

void Script::propertyChanged(const std::string& key, const rt::Dynamic& value) {
    if (!checkProperties || !propertyChangeListeners) return;
    auto list = propertyChangeListeners->get(key);
    if (!list) return;
    // The listener receives its own list as second argument, which lets it take itself off.
    const rt::Dynamic listArg(list);
    for (rt::Int i = 0; i < list->length(); ++i) {
        // Copied, because f is still compared and looked up after the call, when its entry may
        // have left the list.
        rt::Function f = list->get(i);
        try {
            f(value, listArg);
        } catch (const rt::TextError& e) {
            // A TextError costs only this listener its turn and the rest still run; other
            // exceptions leave the loop.
            rt::trace(HERE.at(0, "propertyChanged"), e.text);
            continue;
        }
        // With f, g, h in the list, f removing itself at index 0 leaves g, h; i drops to -1, the
        // loop raises it to 0, and g is called next.
        if (holds(*list, f)) continue;
        // The listener took itself off: the next one moved into its place, and its pair partner goes too.
        --i;
        auto pair = equalityPairs ? equalityPairs->get(f) : nullptr;
        if (!pair) continue;
        for (const auto& other : *pair) {
            if (other && other != list && holds(*other, f)) removeFirst(*other, f);
        }
        // Dropped last, once the partner list no longer holds f.
        equalityPairs->remove(f);
    }
}

void Script::tweenNumber(const std::string& attributeName, rt::Float target, const rt::Dynamic& duration,
                         const std::shared_ptr<utils::motion::EasingFunction>& easing) {
    if (!attributeTweens) attributeTweens = std::make_shared<AttributeTweens>();
    auto tween = attributeTweens->get(attributeName);
    if (!tween) {
        tween = std::make_shared<utils::motion::TweenFloat>();
        // Observed, not held: the script owns the tween.
        std::weak_ptr<Script> self = std::static_pointer_cast<Script>(shared_from_this());
        // The callback is stored in the tween itself, so a strong reference here would form a
        // cycle that keeps the tween alive.
        std::weak_ptr<utils::motion::TweenFloat> weakTween = tween;
        tween->doOnUpdate(rt::Function::fromLambda([self, weakTween, attributeName] {
            auto script = self.lock();
            auto t = weakTween.lock();
            if (script && t) script->setFieldByName(attributeName, rt::Dynamic(t->value));
        }));
        attributeTweens->set(attributeName, tween);
    }
    // Read at each call, so a tween restarted midway sets out from the current value. The cached
    // tween is reused, with its update callback attached only once.
    const rt::Float start = getFieldByName(attributeName).toFloat();
    const rt::Float seconds = duration.isNull() ? 1.0 : duration.toFloat();
    // Seconds become whole milliseconds: a null duration gives 1000, and 0.25 gives 250.
    tween->tween(start, target, easing, rt::toInt(seconds * 1000));
}

void Script::abortTweenNumber(const std::string& attributeName) {
    if (!attributeTweens) return;
    // The cancelled tween stays in the map for the next tweenNumber on this attribute.
    if (auto tween = attributeTweens->get(attributeName)) utils::motion::TweenManager::cancel(tween);
}

void Script::pauseTweens() {
    if (!attributeTweens) return;
    for (auto& [name, tween] : *attributeTweens) {
        (void)name;
        // Every cached tween is flagged, whether or not it is running.
        tween->paused = true;
    }
}

void Script::unpauseTweens() {
    if (!attributeTweens) return;
    for (auto& [name, tween] : *attributeTweens) {
        (void)name;
        tween->paused = false;
    }
}

}  // namespace tindral::behavior
