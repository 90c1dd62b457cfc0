#pragma once

#include <memory>
#include <string>

#include "runtime/Object.h"

namespace platform {

class EventDispatcher;

enum class EventPhase : int { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

// Base of every event. Events are held by shared_ptr and handed to listeners as objects; subclasses add their
// payload as public fields. The dispatcher fills `target`, `currentTarget` and `eventPhase`.
class Event : public rt::Object {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    ~Event() override;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // Set by dispatchEvent; null before. They keep the objects alive only while someone keeps the event.
    std::shared_ptr<EventDispatcher> target;
    std::shared_ptr<EventDispatcher> currentTarget;
    EventPhase eventPhase = EventPhase::AT_TARGET;

    // The listeners of the current node still run; no further node is visited.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current node run.
    void stopImmediatePropagation() { propagationStopped_ = immediatePropagationStopped_ = true; }
    // Has an effect only on cancelable events.
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediatePropagationStopped_; }

    // A fresh copy with the same payload and no dispatch state; dispatching an event that was already
    // dispatched sends such a copy. Subclasses override it to keep their fields.
    virtual std::shared_ptr<Event> clone() const;
    std::string toString() const override;

private:
    friend class EventDispatcher;
    bool propagationStopped_ = false;
    bool immediatePropagationStopped_ = false;
    bool defaultPrevented_ = false;
    bool dispatched_ = false;
};

}  // namespace platform
