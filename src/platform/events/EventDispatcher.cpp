/*
 * Stores listeners in one priority-ordered list per event type and runs them for a dispatched
 * event. dispatchEvent prepares the event, calls the non-capture listeners and then clears
 * currentTarget. A type's list exists only while it has entries, so finding one is enough to know
 * that somebody listens.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// The pointer is valid only until lists_ gains or loses an element.
EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) {
    for (auto& l : lists_)
        if (l.type == type) return &l;
    return nullptr;
}

const EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) const {
    for (const auto& l : lists_)
        if (l.type == type) return &l;
    return nullptr;
}

void EventDispatcher::addEventListener(const std::string& type, const rt::Function& listener, bool useCapture,
                                       int priority, bool) {
    if (!listener) return;
    TypeList* list = find(type);
    if (!list) {
        lists_.push_back({type, {}});
        list = &lists_.back();
    }
    for (const auto& e : list->entries)
        if (e->useCapture == useCapture && e->listener == listener) return;
    // After every entry of the same or a higher priority.
    auto pos = std::find_if(list->entries.begin(), list->entries.end(),
                            [&](const std::shared_ptr<Entry>& e) { return e->priority < priority; });
    bool first = list->entries.empty();
    list->entries.insert(pos, std::make_shared<Entry>(Entry{listener, useCapture, priority}));
    // Reported after the insert, so an override already finds the listener registered.
    if (first) listenersChanged(type, true);
}

void EventDispatcher::removeEventListener(const std::string& type, const rt::Function& listener, bool useCapture) {
    TypeList* list = find(type);
    if (!list) return;
    auto& entries = list->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->useCapture == useCapture && (*it)->listener == listener) {
            (*it)->removed = true;
            // A running dispatch may still hold this entry in its snapshot; the removed flag tells
            // it to skip the call.
            entries.erase(it);
            break;
        }
    }
    if (entries.empty()) {
        // The copy keeps the name usable for the hook even if type refers to storage freed by the
        // erase.
        std::string t = type;
        lists_.erase(lists_.begin() + (list - lists_.data()));
        listenersChanged(t, false);
    }
}

void EventDispatcher::removeAllListeners() {
    // Moved out first, so listeners added from the hook land in the new list and are not dropped
    // by this walk.
    auto old = std::move(lists_);
    lists_.clear();
    for (auto& l : old) {
        for (auto& e : l.entries) e->removed = true;
        listenersChanged(l.type, false);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return find(type) != nullptr;
}

void EventDispatcher::listenersChanged(const std::string&, bool) {}

std::shared_ptr<Event> EventDispatcher::prepare(const std::shared_ptr<Event>& event) {
    std::shared_ptr<Event> e = event->dispatched_ ? event->clone() : event;
    e->dispatched_ = true;
    // defaultPrevented_ is kept, so a preventDefault call made before the first dispatch still
    // counts in the result.
    e->propagationStopped_ = e->immediatePropagationStopped_ = false;
    // An object not owned by a shared_ptr yields null here instead of an exception.
    auto self = weak_from_this().lock();
    e->target = std::static_pointer_cast<EventDispatcher>(self);
    return e;
}

void EventDispatcher::invokeListeners(const std::shared_ptr<Event>& event, bool capture) {
    const TypeList* list = find(event->type);
    if (!list) return;
    // The snapshot keeps the walk valid while listeners add or remove listeners.
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.reserve(list->entries.size());
    for (const auto& e : list->entries)
        if (e->useCapture == capture) snapshot.push_back(e);
    if (snapshot.empty()) return;
    auto self = weak_from_this().lock();
    event->currentTarget = std::static_pointer_cast<EventDispatcher>(self);
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        entry->listener(event);
        // propagationStopped_ alone does not end this loop; it concerns other nodes.
        if (event->immediatePropagationStopped_) break;
    }
}

bool EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event) {
    if (!event) return false;
    std::shared_ptr<Event> e = prepare(event);
    e->eventPhase = EventPhase::AT_TARGET;
    invokeListeners(e, false);
    finish(*e);
    // Read from e, since listeners may have received a copy and not the caller's event.
    return !e->isDefaultPrevented();
}

}  // namespace platform
