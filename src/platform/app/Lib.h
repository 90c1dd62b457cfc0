#pragma once

#include <cstdint>
#include <memory>

#include "platform/app/Clock.h"

namespace platform {

class Sprite;

// Process-wide helpers of the display framework.
class Lib {
public:
    // Milliseconds since start on the active clock: the running application's clock, or the process clock
    // when no application runs. Wraps like a 32-bit integer after about 24 days.
    static std::int32_t getTimer();

    // The application installs its clock here; null returns to the process clock.
    static void setClock(std::shared_ptr<Clock> clock);
    static const Clock& clock();

    // The root of the program's display list: made on first use, put on the stage when the application opens its
    // window (as the stage's first child) and taken off when the application ends. Its stage gives the
    // uncaught-error events (`stage()->uncaughtErrorEvents()`).
    static const std::shared_ptr<Sprite>& current();
};

}  // namespace platform
