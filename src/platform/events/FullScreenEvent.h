#pragma once

#include "platform/events/Event.h"

namespace platform {

// Dispatched on the stage when the window enters or leaves full screen.
class FullScreenEvent : public Event {
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";
    static constexpr const char* FULL_SCREEN_INTERACTIVE_ACCEPTED = "fullScreenInteractiveAccepted";

    explicit FullScreenEvent(std::string type, bool bubbles = false, bool cancelable = false, bool fullScreen = false,
                             bool interactive = false);

    bool fullScreen = false;
    bool interactive = false;

    std::shared_ptr<Event> clone() const override;
};

}  // namespace platform
