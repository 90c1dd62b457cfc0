#pragma once

#include "platform/events/ErrorEvent.h"

namespace platform {

// A load was refused before anything was sent (an address that is not http or https).
class SecurityErrorEvent : public ErrorEvent {
public:
    static constexpr const char* SECURITY_ERROR = "securityError";

    explicit SecurityErrorEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "",
                                int errorID = 0);
    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
