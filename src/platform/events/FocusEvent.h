#pragma once

#include <memory>

#include "platform/events/Event.h"

namespace platform {

class InteractiveObject;

// Sent to the object losing ("focusOut") and the one gaining ("focusIn") the stage's keyboard focus.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* KEY_FOCUS_CHANGE = "keyFocusChange";
    static constexpr const char* MOUSE_FOCUS_CHANGE = "mouseFocusChange";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        std::shared_ptr<InteractiveObject> relatedObject = nullptr, bool shiftKey = false,
                        unsigned keyCode = 0);

    std::shared_ptr<InteractiveObject> relatedObject;
    bool shiftKey = false;
    unsigned keyCode = 0;

    std::shared_ptr<Event> clone() const override;
};

}  // namespace platform
