#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Files.h"

namespace platform {

// Writes the local stores' files on one background thread, so that saving costs the frame only the encoding.
// Each write creates the file's folder when it is missing and replaces the file atomically
// (Files::replaceAtomically, with its syncs), in the order the writes were asked for. A write that has not
// started yet is superseded by a newer one of the same file: only the newer bytes are written, and whoever asked
// for the older write hears the outcome of the newer one. Thread-safe.
class SaveWriter {
public:
    class Write;
    using Ticket = std::shared_ptr<const Write>;

    static SaveWriter& instance();

    // Runs on the writer's thread once the write's outcome is known (at once, on the caller's thread, when the
    // writer has stopped). It must not call the writer.
    using Done = std::function<void()>;

    // Queues the bytes for the file (or puts them in place of a queued write of it) and returns that write; done,
    // when given, runs when it ends.
    Ticket submit(const std::string& path, std::string text, Done done = nullptr);
    // The write's outcome, or nothing while it is queued or under way. Never waits.
    [[nodiscard]] std::optional<IoResult> outcome(const Ticket& write) const;
    // Blocks until the write is done, and gives its outcome.
    IoResult wait(const Ticket& write);
    // The newest bytes asked for the file that are not on disk yet (queued or being written), or nothing.
    [[nodiscard]] std::optional<std::string> pendingText(const std::string& path) const;
    // Blocks until every write asked for so far is done.
    void waitAll();

    // Writes what is queued and stops the thread: the program's exit waits for the last write.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    class Write {
    private:
        friend class SaveWriter;
        std::string path_;
        std::string text_;
        bool done_ = false;
        IoResult result_;
        std::vector<Done> onDone_;
    };

private:
    SaveWriter();
    void run();
    // Marks the write done with its outcome and gives what must run for it, outside the lock.
    std::vector<Done> finish(Write& write, IoResult result);
    // Starts the thread when there is work and none runs (the first write, or a child process after fork).
    void ensureThread();
    // fork keeps only the forking thread: the child writes its own stores on a thread of its own.
    void prepareFork();
    void afterForkInParent();
    void afterForkInChild();

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Write>> queue_;
    std::shared_ptr<Write> current_;
    bool stopping_ = false;
    std::unique_ptr<std::thread> thread_;
};

}  // namespace platform
