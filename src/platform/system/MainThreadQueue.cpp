/*
 * Collects tasks from several threads in one vector and runs them in the thread that calls drain.
 * One mutex guards the vector and the count of announced work, and is never held while a task
 * runs, so tasks may post more. expect raises the count, fulfil lowers it, and awaitExpected
 * sleeps until it is 0.
 */
#include "platform/system/MainThreadQueue.h"

#include <iterator>

namespace platform {

std::mutex MainThreadQueue::mutex_;
std::condition_variable MainThreadQueue::fulfilled_;
std::vector<std::function<void()>> MainThreadQueue::pending_;
int MainThreadQueue::expected_ = 0;

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap fixes the batch: a task posted by a running one lands in the now empty pending_
        // and waits.
        batch.swap(pending_);
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i]();
        } catch (...) {
            // The tasks after the failing one are not lost: they run at the next drain, before newer ones.
            std::lock_guard<std::mutex> lock(mutex_);
            // With A, B and C queued and B throwing, A and B are gone and C goes in front of
            // whatever A posted.
            pending_.insert(pending_.begin(), std::make_move_iterator(batch.begin() + i + 1),
                            std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

bool MainThreadQueue::empty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

void MainThreadQueue::expect() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++expected_;
}

void MainThreadQueue::fulfil(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Queued under the same lock that lowers the count, so a thread woken from awaitExpected
        // finds the task already there for drain.
        pending_.push_back(std::move(task));
        // A fulfil without an expect still queues its task and leaves the count at 0.
        if (expected_ > 0) --expected_;
    }
    fulfilled_.notify_all();
}

void MainThreadQueue::awaitExpected() {
    std::unique_lock<std::mutex> lock(mutex_);
    fulfilled_.wait(lock, [] { return expected_ == 0; });
}

void MainThreadQueue::settle() {
    awaitExpected();
    drain();
}

}  // namespace platform
