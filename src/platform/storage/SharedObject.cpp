#include "platform/storage/SharedObject.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "platform/storage/SaveWriter.h"
#include "platform/storage/SavedDataReader.h"
#include "platform/storage/SavedDataWriter.h"
#include "platform/system/ApplicationMeta.h"
#include "platform/system/ApplicationStorage.h"
#include "platform/system/Files.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

const char* const CANNOT_CREATE = "Error #2134: Cannot create SharedObject.";

using StoreKey = std::pair<std::string, std::string>;  // local path, name

std::map<StoreKey, std::shared_ptr<SharedObject>>& openStores() {
    static std::map<StoreKey, std::shared_ptr<SharedObject>> stores;
    return stores;
}

std::set<std::string>& allowedClasses() {
    static std::set<std::string> names;
    return names;
}

// A save larger than this is refused unread. The game's own store takes well under a kilobyte and a gamepad
// mapping less; even a store of many thousands of values stays far below it. Reading a file whole costs a few
// times its size in memory, so without a bound a huge or runaway file could keep the game from starting at all.
constexpr std::uintmax_t MAX_SAVE_BYTES = 16u << 20;

// Temporary files older than this were left by a write of an earlier run that never ended.
const std::filesystem::file_time_type PROGRAM_START = std::filesystem::file_time_type::clock::now();

// A flush's outcome waiting to be delivered on the main thread, in the order the flushes were asked for.
struct Outcome {
    std::shared_ptr<SharedObject> store;
    SaveWriter::Ticket write;
    SharedObject::FlushStatus status = SharedObject::FlushStatus::FLUSHED;
    std::string error;
    SharedObject::FlushDone done;
};

std::deque<Outcome>& outcomes() {
    static std::deque<Outcome> waiting;
    return waiting;
}

// The flush's outcome once its write, when it had one, has ended; a failed write leaves its reason in error.
std::optional<SharedObject::FlushStatus> settled(const Outcome& o, std::string& error) {
    error = o.error;
    if (!o.write) return o.status;
    auto r = SaveWriter::instance().outcome(o.write);
    if (!r) return std::nullopt;
    if (!*r) {
        error = r->error;
        return SharedObject::FlushStatus::PENDING;
    }
    return o.status;
}

bool exitFlushRegistered = false;
// Off once the program's own exit flush has run.
bool exitFlushArmed = false;

void flushAtExit() {
    if (exitFlushArmed) SharedObject::flushAll();
    SaveWriter::instance().waitAll();
}

void registerExitFlush() {
    exitFlushArmed = true;
    if (exitFlushRegistered) return;
    exitFlushRegistered = true;
    // What the exit flush uses must be made before it is registered, so that it is destroyed after it runs.
    SaveWriter::instance();
    openStores();
    allowedClasses();
    ApplicationMeta::current();
    // Called for what it uses, as above; the folder itself is not wanted here.
    (void)ApplicationStorage::userDataFolder();
    std::atexit(flushAtExit);
    // A program that leaves by quick_exit, without taking its objects apart, still has its saves written.
    std::at_quick_exit(flushAtExit);
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (isControl(c)) return false;
        switch (c) {
            case ' ':
            case '~':
            case '%':
            case '&':
            case '\\':
            case ';':
            case ':':
            case '"':
            case '\'':
            case ',':
            case '<':
            case '>':
            case '?':
            case '#':
                return false;
            default:
                break;
        }
    }
    return true;
}

// The local path comes from the program, but it still must not lead out of the storage folder.
bool validLocalPath(const std::string& path) {
    std::string segment;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        char c = i < path.size() ? path[i] : '/';
        if (c == '/' || c == '\\') {
            if (segment == "..") return false;
            segment.clear();
        } else {
            if (isControl(static_cast<unsigned char>(c))) return false;
            segment += c;
        }
    }
    return true;
}

std::string trimSlashes(std::string s) {
    while (!s.empty() && s.front() == '/') s.erase(s.begin());
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

SharedObject::SharedObject(Key, std::string name, std::string localPath)
    : name_(std::move(name)), localPath_(std::move(localPath)) {}

std::string SharedObject::relativePath(const std::string& name, const std::string& localPath) {
    std::string n = rt::text::replace(rt::text::replace(name, "//", "/"), "//", "/");
    if (!n.empty() && n.front() == '/') n.erase(n.begin());
    if (!n.empty() && n.back() == '/') n.pop_back();
    std::vector<std::string> segments = rt::text::split(n, "/");
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) segments[i] = "#" + segments[i];
    std::string file = rt::text::join(segments, "/") + ".sol";
    std::string folder = trimSlashes(localPath);
    return folder.empty() ? file : folder + "/" + file;
}

std::optional<std::string> SharedObject::filePath(const std::string& name, const std::string& localPath, bool create,
                                                  std::string* error) {
    auto dir = ApplicationStorage::directory(create, error);
    if (!dir) return std::nullopt;
    return *dir + relativePath(name, localPath);
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name,
                                                     const std::optional<std::string>& localPath) {
    std::string local = localPath.value_or(std::string());
    if (!validName(name) || !validLocalPath(local)) throw rt::TextError(CANNOT_CREATE);
    registerExitFlush();
    auto& stores = openStores();
    StoreKey key{local, name};
    if (auto it = stores.find(key); it != stores.end()) return it->second;
    auto store = std::make_shared<SharedObject>(Key{}, name, local);
    store->load();
    stores.emplace(std::move(key), store);
    return store;
}

void SharedObject::load() {
    auto path = filePath(name_, localPath_, false);
    if (!path) return;
    // A write of this file still on its way is what the file is about to hold: read from it, without waiting.
    if (auto text = SaveWriter::instance().pendingText(*path)) {
        decode(*text);
        return;
    }
    removeLeftoverTemporaries(*path);
    if (!Files::exists(*path)) return;
    const std::string bad = *path + ".bad";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(Files::nativePath(*path), ec);
    if (!ec && size > MAX_SAVE_BYTES) {
        // Set aside unread: reading it would take several times its size in memory.
        std::filesystem::rename(Files::nativePath(*path), Files::nativePath(bad), ec);
        rt::trace(RT_HERE, "Damaged save file " + *path + " (larger than " + std::to_string(MAX_SAVE_BYTES >> 20) +
                               " MB)" + (ec ? ", and cannot move it aside: " + ec.message() : ", kept as " + bad));
        return;
    }
    auto text = Files::readText(*path);
    if (!text) {
        // Moved aside rather than left to be overwritten by the next flush.
        std::filesystem::rename(Files::nativePath(*path), Files::nativePath(bad), ec);
        rt::trace(RT_HERE, "Cannot read save file " + *path +
                               (ec ? ", and cannot move it aside: " + ec.message() : ", moved to " + bad));
        return;
    }
    if (text->empty()) return;
    if (auto problem = decode(*text)) {
        IoResult kept = Files::replaceAtomically(bad, *text);
        rt::trace(RT_HERE, "Damaged save file " + *path + " (" + *problem + ")" +
                               (kept ? ", kept as " + bad : ", and cannot keep a copy: " + kept.error));
    }
}

std::optional<std::string> SharedObject::decode(const std::string& text) {
    try {
        rt::Dynamic value = SavedDataReader::read(text, &SharedObject::resolveClass);
        if (auto record = value.as<rt::Record>()) {
            data = std::move(record);
            return std::nullopt;
        }
        return std::string("not a record");
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

void SharedObject::removeLeftoverTemporaries(const std::string& path) {
    // The form Files::replaceAtomically gives its temporary file: "." + the file's name + ".tmp-" and six
    // letters or digits. Only a write of this very file makes one, so nothing else in the folder is touched.
    namespace fs = std::filesystem;
    const fs::path file = Files::nativePath(path);
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        std::error_code entryError;
        if (!fs::is_regular_file(it->symlink_status(entryError)) || entryError) continue;
        // A write of this run, or of another copy of the game running now, made its file after this run began.
        const auto written = fs::last_write_time(it->path(), entryError);
        if (entryError || written >= PROGRAM_START) continue;
        fs::remove(it->path(), entryError);
    }
}

SharedObject::Pending SharedObject::prepareFlush() {
    Pending out;
    // Only what the reader will create again: a class it refuses would make the whole file unreadable.
    out.text = SavedDataWriter::write(rt::Dynamic(data ? data : rt::Record::make()),
                                      [](const std::string& name) { return resolveClass(name) != nullptr; });
    if (!data || data->count() == 0) {
        // Nothing to keep and nothing to clear: no file (and no folder) is made for an empty store.
        auto existing = filePath(name_, localPath_, false);
        if (!existing || !Files::exists(*existing)) return out;
    }
    auto path = filePath(name_, localPath_, true, &out.error);
    if (!path) {
        out.status = FlushStatus::PENDING;
        return out;
    }
    out.path = std::move(*path);
    return out;
}

SharedObject::FlushStatus SharedObject::flush(int) {
    flushError_.clear();
    Pending pending = prepareFlush();
    FlushStatus outcome = pending.status;
    flushError_ = pending.error;
    if (pending.path.empty()) return outcome;
    // The one flush that waits for the disk: its caller asks for the status now (the exit flush among them).
    auto write = SaveWriter::instance().submit(pending.path, std::move(pending.text));
    if (auto r = SaveWriter::instance().wait(write); !r) {
        flushError_ = r.error;
        outcome = FlushStatus::PENDING;
    }
    return outcome;
}

// Main thread: delivers the outcomes whose writes have ended, stopping at the first still under way, so that
// every caller hears in the order it asked.
void SharedObject::deliverOutcomes() {
    auto& waiting = outcomes();
    while (!waiting.empty()) {
        std::string error;
        auto status = settled(waiting.front(), error);
        if (!status) return;
        Outcome o = std::move(waiting.front());
        waiting.pop_front();
        o.store->flushError_ = error;
        if (!o.done) continue;
        try {
            o.done(*status, o.store->flushError_);
        } catch (...) {
            // The outcomes after it still come, with the next frame.
            MainThreadQueue::post(&SharedObject::deliverOutcomes);
            throw;
        }
    }
}

void SharedObject::flushInBackground(FlushDone done) {
    Pending pending = prepareFlush();
    Outcome o{std::static_pointer_cast<SharedObject>(shared_from_this()), nullptr, pending.status, pending.error,
              std::move(done)};
    if (pending.path.empty()) {
        MainThreadQueue::post(&SharedObject::deliverOutcomes);
    } else {
        // The writer's thread posts the delivery when the write ends: no frame waits for the disk.
        MainThreadQueue::expect();
        o.write = SaveWriter::instance().submit(pending.path, std::move(pending.text),
                                                [] { MainThreadQueue::fulfil(&SharedObject::deliverOutcomes); });
    }
    outcomes().push_back(std::move(o));
}

void SharedObject::flushAll() {
    // A snapshot: nothing here opens stores, but stay independent of the table.
    auto stores = openStores();
    for (auto& [key, store] : stores) {
        try {
            store->flush();
        } catch (...) {
            // The exit flush ignores every outcome.
        }
    }
}

void SharedObject::flushAllOnExit() {
    flushAll();
    SaveWriter::instance().waitAll();
    exitFlushArmed = false;
}

void SharedObject::closeAll() {
    SaveWriter::instance().waitAll();
    dropPendingOutcomes();
    openStores().clear();
}

void SharedObject::dropPendingOutcomes() {
    // The writes go on and reach the disk; only their report is let go of.
    outcomes().clear();
}

void SharedObject::allowClass(const std::string& name) {
    allowedClasses().insert(name);
}

void SharedObject::clearAllowedClasses() {
    allowedClasses().clear();
}

const rt::Class* SharedObject::resolveClass(const std::string& name) {
    static const char* const OLD_PREFIXES[] = {"neash.", "native.", "flash.", "openfl._v2.", "openfl._legacy."};
    std::string resolved = name;
    for (const char* prefix : OLD_PREFIXES) {
        if (rt::text::startsWith(resolved, prefix)) {
            resolved = rt::text::replace(resolved, prefix, "openfl.");
            break;
        }
    }
    if (!allowedClasses().count(resolved)) return nullptr;
    return rt::ClassRegistry::find(resolved);
}

}  // namespace platform
