#pragma once

#include <memory>

#include "platform/events/Event.h"

namespace platform {

class InteractiveObject;

// A pointer event. The stage fills stageX/stageY (window pixels) and localX/localY (the target's own
// coordinates) when it generates the event.
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MIDDLE_CLICK = "middleClick";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
    static constexpr const char* RIGHT_CLICK = "rightClick";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, std::shared_ptr<InteractiveObject> relatedObject = nullptr,
                        bool ctrlKey = false, bool altKey = false, bool shiftKey = false, bool buttonDown = false,
                        int delta = 0, bool commandKey = false, bool controlKey = false, int clickCount = 0);

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    // The object the pointer came from (over events) or went to (out events); may be null.
    std::shared_ptr<InteractiveObject> relatedObject;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool commandKey = false;
    bool controlKey = false;
    bool buttonDown = false;  // the primary button is held
    int delta = 0;            // wheel lines; positive away from the user
    int clickCount = 0;

    void updateAfterEvent() {}
    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
