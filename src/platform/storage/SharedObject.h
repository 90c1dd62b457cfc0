#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Object.h"
#include "runtime/Record.h"

namespace rt {
class Class;
}

namespace platform {

// A local store: a record of named values kept in memory for the run and saved as one file in the
// application's per-user storage folder (platform/system/ApplicationStorage.h), in the saved-data format.
// Stores are opened by name and stay open until the program ends; every open store is flushed at exit
// (flushAllOnExit). Files are written by the save writer's thread (SaveWriter); a store opened while a write of its
// file is on its way reads what that write holds. flush, closeAll and the program's exit wait for the writes asked
// for before them; nothing else does.
class SharedObject : public rt::Object {
public:
    enum class FlushStatus { FLUSHED = 0, PENDING = 1 };

    // Opens (or gives the already open) store for this local path and name. A null local path is the empty
    // one. A name that is empty or holds a space, one of ~%&\;:"',<>?# or a control character, and a local path
    // with a ".." segment or a control character, throw rt::TextError "Error #2134: Cannot create SharedObject."
    // An unreadable or damaged file opens as an empty store; it is first kept as the file's name plus ".bad"
    // beside it, with a trace. A file above 16 MB counts as damaged and is moved there unread. Temporary files
    // that writes of the store's file left in an earlier run (one killed mid-save) are removed.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::optional<std::string>& localPath = std::nullopt);

    // Writes data to the store's file, replacing the old file atomically. PENDING when the file could not be
    // written (the reason is in flushError()); a value the format cannot hold, or an instance of a class the
    // reader would not create again, throws rt::TextError and leaves the file as it was. A store without fields writes
    // the empty record over an existing file, so that data cleared in memory stays cleared, and creates no file
    // otherwise.
    FlushStatus flush(int minDiskSpace = 0);
    // The flush of a running game, which does not wait for the disk: data is encoded now, as flush does (and
    // throws as it does), and the file is written on the save writer's thread, superseding a write of this store
    // still waiting there. done receives the outcome, as flush would have given it (the reason when PENDING), on
    // the main thread at the start of the first frame after the write ended (MainThreadQueue: the writer posts
    // it); outcomes come in the order the flushes were asked for.
    using FlushDone = std::function<void(FlushStatus status, const std::string& error)>;
    void flushInBackground(FlushDone done);

    // Flushes every open store, ignoring the outcome.
    static void flushAll();
    // The flush of a program that is ending (the application's exit and the end of its loop): flushAll, after
    // which the process's exit handler writes nothing, so that teardown cannot put half-dismantled data over what
    // was just saved. The exit handler flushes every open store for a program that ends without this (std::exit
    // from elsewhere); a later getLocal arms it again.
    static void flushAllOnExit();
    // Forgets every open store without writing anything (tests), as dropPendingOutcomes does.
    static void closeAll();
    // A whole game reload: drops the outcomes flushInBackground has not delivered yet, since the game that asked
    // for them is gone; their writes go on. The stores stay open.
    static void dropPendingOutcomes();

    // Classes the saved-data reader may create from a store's file, by their full dotted name. None by default:
    // the engine's own stores hold plain values only.
    static void allowClass(const std::string& name);
    static void clearAllowedClasses();
    // The reader's view of a class name: old framework prefixes are rewritten, then the allow-list decides.
    static const rt::Class* resolveClass(const std::string& name);

    // The file of a store below the storage folder: each folder segment of the name but the last prefixed with
    // "#", then ".sol" ("a/b" gives "#a/b.sol"); the local path comes first when not empty.
    static std::string relativePath(const std::string& name, const std::string& localPath);
    // The whole path, or nothing (and the reason in error) when no storage folder can be had.
    [[nodiscard]] static std::optional<std::string> filePath(const std::string& name, const std::string& localPath,
                                                             bool create, std::string* error = nullptr);

    const std::string& name() const noexcept { return name_; }
    const std::string& localPath() const noexcept { return localPath_; }
    const std::string& flushError() const noexcept { return flushError_; }

    std::shared_ptr<rt::Record> data = rt::Record::make();

    // Only getLocal makes stores.
    struct Key {
    private:
        Key() = default;
        friend class SharedObject;
    };
    SharedObject(Key, std::string name, std::string localPath);

private:
    // What a flush writes: the file and its text, or (no file) the status it ends with at once.
    struct Pending {
        std::string path;
        std::string text;
        FlushStatus status = FlushStatus::FLUSHED;
        std::string error;
    };
    Pending prepareFlush();
    void load();
    // Makes the decoded text data; the reason when it cannot be.
    std::optional<std::string> decode(const std::string& text);
    static void removeLeftoverTemporaries(const std::string& path);
    static void deliverOutcomes();

    std::string name_;
    std::string localPath_;
    std::string flushError_;
};

}  // namespace platform
