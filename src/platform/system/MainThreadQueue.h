#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work finished on another thread (an audio completion, an HTTP reply) is posted here and run on the main
// thread by the application loop at the start of the next frame, so engine code never runs concurrently.
class MainThreadQueue {
public:
    // Thread-safe.
    static void post(std::function<void()> task);
    // Runs every task posted so far, in order; tasks posted meanwhile wait for the next drain. Main thread only.
    // An exception from a task ends the drain and travels on; the tasks after it stay queued for the next one.
    static void drain();
    static bool empty();

private:
    static std::mutex mutex_;
    static std::vector<std::function<void()>> pending_;
};

}  // namespace platform
