#pragma once

#include "platform/events/ErrorEvent.h"

namespace platform {

// A load failed: no answer, a broken transfer, or an HTTP error status.
class IOErrorEvent : public ErrorEvent {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "",
                          int errorID = 0);
    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
