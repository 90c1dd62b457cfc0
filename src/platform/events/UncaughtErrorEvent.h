#pragma once

#include <exception>

#include "platform/events/ErrorEvent.h"
#include "runtime/Dynamic.h"

namespace platform {

// Carries an error that left a frame or input handler (see Stage::handleError). `error` is the thrown value:
// the text of a text error, the value of any other thrown value, the what() text of a C++ exception.
class UncaughtErrorEvent : public ErrorEvent {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    explicit UncaughtErrorEvent(std::string type = UNCAUGHT_ERROR, bool bubbles = true, bool cancelable = true,
                                rt::Dynamic error = {});

    rt::Dynamic error;
    // The original exception, so that it can be rethrown unchanged.
    std::exception_ptr exception;

    std::shared_ptr<Event> clone() const override;
};

}  // namespace platform
