#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "runtime/Function.h"

namespace platform {

// Holds listeners per event type and delivers events to them. Listeners are callables taking the event as their
// one argument. Within a type, listeners run by descending priority, then in the order they were added.
// A listener added during a dispatch waits for the next one; a listener removed during a dispatch is not called
// by it any more. Display objects extend the delivery over the capture, target and bubble phases.
class EventDispatcher : public rt::Object {
public:
    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Adding a listener that is already registered for the same type and phase does nothing.
    // useWeakReference is accepted for compatibility and ignored: listeners are always held.
    void addEventListener(const std::string& type, const rt::Function& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    // Removing a listener that is not registered does nothing.
    void removeEventListener(const std::string& type, const rt::Function& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // This object or one on its propagation path listens for the type.
    virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }
    // Returns false when a listener prevented the default action of a cancelable event. A null event does
    // nothing and returns false. Errors thrown by listeners propagate to the caller.
    virtual bool dispatchEvent(const std::shared_ptr<Event>& event);

    // Drops every listener (used where an object's life cycle ends, to break cycles through closures).
    void removeAllListeners();

protected:
    // Runs this object's listeners of one phase (capture listeners or the others) with currentTarget = this.
    void invokeListeners(const std::shared_ptr<Event>& event, bool capture);
    // Prepares an event for a new dispatch: copies it when it was dispatched before and sets its target.
    std::shared_ptr<Event> prepare(const std::shared_ptr<Event>& event);
    static void finish(Event& event) { event.currentTarget.reset(); }
    // Called when the first listener of a type is added and when the last one goes.
    virtual void listenersChanged(const std::string& type, bool present);

private:
    struct Entry {
        rt::Function listener;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    struct TypeList {
        std::string type;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    TypeList* find(const std::string& type);
    const TypeList* find(const std::string& type) const;
    std::vector<TypeList> lists_;
};

}  // namespace platform
