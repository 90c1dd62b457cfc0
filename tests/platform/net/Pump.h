#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/system/MainThreadQueue.h"

// Runs the main-thread queue, as the frame loop does, until done() holds. The deadline only bounds a failing test.
inline bool pumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        platform::MainThreadQueue::drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
