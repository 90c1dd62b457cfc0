#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// The HTTP status of a load's answer, sent before its "complete" or "ioError".
class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";

    explicit HTTPStatusEvent(std::string type, bool bubbles = false, bool cancelable = false, int status = 0);

    int status = 0;
    std::string responseURL;  // after redirects

    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
