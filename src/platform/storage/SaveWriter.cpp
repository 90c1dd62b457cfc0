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
    std::vector<Done> done;
    if (current_) {
        done = finish(*current_, IoResult::failure("written by the parent process"));
        current_.reset();
    }
    new (&mutex_) std::mutex();
    new (&work_) std::condition_variable();
    new (&finished_) std::condition_variable();
    for (auto& d : done) d();
}

std::vector<SaveWriter::Done> SaveWriter::finish(Write& write, IoResult result) {
    write.result_ = std::move(result);
    write.done_ = true;
    write.text_.clear();
    write.text_.shrink_to_fit();
    return std::move(write.onDone_);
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

SaveWriter::Ticket SaveWriter::submit(const std::string& path, std::string text, Done done) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) {
        // The thread is going or gone (a store flushed while the program's statics are torn down): written here,
        // after what the thread still has to write.
        finished_.wait(lock, [&] { return queue_.empty() && !current_; });
        lock.unlock();
        auto write = std::make_shared<Write>();
        write->path_ = path;
        finish(*write, writeFile(path, text));
        if (done) done();
        return write;
    }
    for (const auto& queued : queue_) {
        if (queued->path_ == path) {
            queued->text_ = std::move(text);
            if (done) queued->onDone_.push_back(std::move(done));
            return queued;
        }
    }
    auto write = std::make_shared<Write>();
    write->path_ = path;
    write->text_ = std::move(text);
    if (done) write->onDone_.push_back(std::move(done));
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

std::optional<IoResult> SaveWriter::outcome(const Ticket& write) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!write->done_) return std::nullopt;
    return write->result_;
}

std::optional<std::string> SaveWriter::pendingText(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A queued write of the file is newer than the one under way: it superseded nothing started.
    for (const auto& queued : queue_)
        if (queued->path_ == path) return queued->text_;
    // The writer's thread only reads these bytes until the write is done, which takes the lock.
    if (current_ && current_->path_ == path) return current_->text_;
    return std::nullopt;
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
        std::vector<Done> done = finish(*current_, std::move(result));
        current_.reset();
        finished_.notify_all();
        if (!done.empty()) {
            lock.unlock();
            for (auto& d : done) d();
            lock.lock();
        }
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
