/*
 * Serves the timer from one of two clocks: the installed one if there is one, else a process clock
 * started during static initialization. Both live in function-local statics, so they are ready
 * whichever source file initializes first.
 */
#include "platform/app/Lib.h"

#include "platform/display/Sprite.h"

namespace platform {

namespace {

std::shared_ptr<Clock>& processClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<Clock>& activeClock() {
    static std::shared_ptr<Clock> clock;
    return clock;
}

// Start the process clock with the process, not at the first reading.
[[maybe_unused]] const bool processClockStarted = (processClock(), true);

}  // namespace

std::int32_t Lib::getTimer() {
    // Keeps the low 32 bits: 2147483648 ms reads as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(clock().milliseconds()));
}

void Lib::setClock(std::shared_ptr<Clock> clock) {
    activeClock() = std::move(clock);
}

const std::shared_ptr<Sprite>& Lib::current() {
    static const std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    return root;
}

const Clock& Lib::clock() {
    auto& active = activeClock();
    return active ? *active : *processClock();
}

}  // namespace platform
