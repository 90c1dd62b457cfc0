#include "platform/system/MainThreadQueue.h"

namespace platform {

std::mutex MainThreadQueue::mutex;
std::vector<std::function<void()>> MainThreadQueue::pending;

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        batch.swap(pending);
    }
    for (auto& task : batch) task();
}

bool MainThreadQueue::empty() {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.empty();
}

}  // namespace platform
