#pragma once

#include <chrono>
#include <cstdint>

#include "platform/system/MainThreadQueue.h"

namespace platform {

// The source of the application's millisecond timer. The real window runs on the system's monotonic clock;
// the headless backend on a clock that only moves when it is told to, so frame timing in tests is exact.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual std::int64_t milliseconds() const = 0;
};

class SystemClock : public Clock {
public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    std::int64_t milliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Time on a manual clock stands still while work that other threads owe the main thread is under way (a save
// being written): before moving, the clock waits for it to be posted (MainThreadQueue::awaitExpected). So what
// such work reports lands in the frame after it was asked for, on every run, and no frame itself waits for it.
class ManualClock : public Clock {
public:
    std::int64_t milliseconds() const override { return now_; }
    void advance(std::int64_t ms) {
        MainThreadQueue::awaitExpected();
        if (ms > 0) now_ += ms;
    }
    // Never runs backwards: a timer that decreases would give negative frame times.
    void set(std::int64_t ms) {
        MainThreadQueue::awaitExpected();
        if (ms > now_) now_ = ms;
    }

private:
    std::int64_t now_ = 0;
};

}  // namespace platform
