#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// An error reported as an event (a failed load and the like); `text` describes it.
class ErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";

    explicit ErrorEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "",
                        int errorID = 0);

    std::string text;
    int errorID = 0;

    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
