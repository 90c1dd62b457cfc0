#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work finished on another thread (an audio completion, an HTTP reply, a save's write) is posted here and run on
// the main thread by the application loop at the start of the next frame, so engine code never runs concurrently.
class MainThreadQueue {
public:
    // Thread-safe.
    static void post(std::function<void()> task);
    // Runs every task posted so far, in order; tasks posted meanwhile wait for the next drain. Main thread only.
    // Never waits for work still under way elsewhere. An exception from a task ends the drain and travels on; the
    // tasks after it stay queued for the next one.
    static void drain();
    static bool empty();

    // Work that another thread has started and will post when it ends: announced with expect, then posted with
    // fulfil (once per expect). Thread-safe.
    static void expect();
    static void fulfil(std::function<void()> task);
    // Blocks until every task announced so far has been posted. A manual clock calls it before it moves
    // (platform/app/Clock.h), so that in a run on such a clock what that work posts lands in the same frame every
    // time; a real-time loop never calls it.
    static void awaitExpected();
    // awaitExpected, then drain: what a test runs for "once the work under way has reported".
    static void settle();

private:
    static std::mutex mutex_;
    static std::condition_variable fulfilled_;
    static std::vector<std::function<void()>> pending_;
    static int expected_;
};

}  // namespace platform
