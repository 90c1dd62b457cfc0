#include "platform/storage/SaveWriter.h"

#include <pthread.h>

#include <filesystem>
#include <new>
#include <utility>

namespace platform {

namespace {

std::thread* forkedAwayThread = nullptr;

}  // namespace

SaveWriter& SaveWriter::instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::SaveWriter() {
    ::pthread_atfork([] { instance().prepareFork(); }, [] { instance().afterForkInParent(); },
                     [] { instance().afterForkInChild(); });
}

void SaveWriter::prepareFork() {
    mutex_.lock();
}

void SaveWriter::afterForkInParent() {
    mutex_.unlock();
}

void SaveWriter::afterForkInChild() {
    // Only the forking thread lives on. The parent's writer thread does not exist here: its handle is let go of
    // untouched (kept reachable, so it does not count as leaked), the write it had under way is the parent's to
    // finish, and the lock and signals are made anew, since the old ones may still count the parent's waiters.
    forkedAwayThread = thread_.release();
    if (current_) {
        current_->result_ = IoResult::failure("written by the parent process");
        current_->done_ = true;
        current_.reset();
    }
    new (&mutex_) std::mutex();
    new (&work_) std::condition_variable();
    new (&finished_) std::condition_variable();
}

void SaveWriter::ensureThread() {
    if (!thread_ && !queue_.empty()) thread_ = std::make_unique<std::thread>([this] { run(); });
}

namespace {

IoResult writeFile(const std::string& path, const std::string& text) {
    IoResult result = Files::createDirectories(std::filesystem::path(path).parent_path().string());
    return result ? Files::replaceAtomically(path, text) : result;
}

}  // namespace

SaveWriter::Ticket SaveWriter::submit(const std::string& path, std::string text) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) {
        // The thread is going or gone (a store flushed while the program's statics are torn down): written here,
        // after what the thread still has to write.
        finished_.wait(lock, [&] { return queue_.empty() && !current_; });
        lock.unlock();
        auto write = std::make_shared<Write>();
        write->path_ = path;
        write->result_ = writeFile(path, text);
        write->done_ = true;
        return write;
    }
    for (const auto& queued : queue_) {
        if (queued->path_ == path) {
            queued->text_ = std::move(text);
            return queued;
        }
    }
    auto write = std::make_shared<Write>();
    write->path_ = path;
    write->text_ = std::move(text);
    queue_.push_back(write);
    // Started with the first write, so that a program that never saves has no thread.
    ensureThread();
    work_.notify_one();
    return write;
}

IoResult SaveWriter::wait(const Ticket& write) {
    std::unique_lock<std::mutex> lock(mutex_);
    ensureThread();
    finished_.wait(lock, [&] { return write->done_; });
    return write->result_;
}

bool SaveWriter::busyWith(const std::string& path) const {
    if (current_ && current_->path_ == path) return true;
    for (const auto& queued : queue_)
        if (queued->path_ == path) return true;
    return false;
}

void SaveWriter::waitFor(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    ensureThread();
    finished_.wait(lock, [&] { return !busyWith(path); });
}

void SaveWriter::waitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    ensureThread();
    finished_.wait(lock, [&] { return queue_.empty() && !current_; });
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left to write
        current_ = queue_.front();
        queue_.pop_front();
        // Off the queue, the write is no longer superseded, so its bytes can be read without the lock.
        lock.unlock();
        IoResult result = writeFile(current_->path_, current_->text_);
        lock.lock();
        current_->result_ = std::move(result);
        current_->done_ = true;
        current_->text_.clear();
        current_.reset();
        finished_.notify_all();
    }
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_) thread_->join();
}

}  // namespace platform
