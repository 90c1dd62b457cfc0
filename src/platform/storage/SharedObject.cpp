#include "platform/storage/SharedObject.h"

#include <cstdint>
#include <cstdlib>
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

// Outcomes posted before the last dropPendingOutcomes are not delivered.
std::uint64_t outcomeGeneration = 0;

// Waits for the flush's file write, when it had one, and gives the flush's outcome; a failed write leaves its
// reason in error.
SharedObject::FlushStatus settle(const SaveWriter::Ticket& write, SharedObject::FlushStatus status,
                                 std::string& error) {
    if (!write) return status;
    if (auto r = SaveWriter::instance().wait(write); !r) {
        error = r.error;
        return SharedObject::FlushStatus::PENDING;
    }
    return status;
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
    ApplicationStorage::userDataFolder();
    std::atexit(flushAtExit);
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
    // A write of this file that is still on its way is part of what the file holds.
    SaveWriter::instance().waitFor(*path);
    if (!Files::exists(*path)) return;
    const std::string bad = *path + ".bad";
    auto text = Files::readText(*path);
    if (!text) {
        // Moved aside rather than left to be overwritten by the next flush.
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(*path), std::filesystem::path(bad), ec);
        rt::trace(RT_HERE, "Cannot read save file " + *path +
                               (ec ? ", and cannot move it aside: " + ec.message() : ", moved to " + bad));
        return;
    }
    if (text->empty()) return;
    std::string problem;
    try {
        rt::Dynamic value = SavedDataReader::read(*text, &SharedObject::resolveClass);
        if (auto record = value.as<rt::Record>()) {
            data = std::move(record);
            return;
        }
        problem = "not a record";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    IoResult kept = Files::replaceAtomically(bad, *text);
    rt::trace(RT_HERE, "Damaged save file " + *path + " (" + problem + ")" +
                           (kept ? ", kept as " + bad : ", and cannot keep a copy: " + kept.error));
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
    SaveWriter::Ticket write;
    if (!pending.path.empty()) write = SaveWriter::instance().submit(pending.path, std::move(pending.text));
    const FlushStatus outcome = settle(write, pending.status, pending.error);
    flushError_ = pending.error;
    return outcome;
}

void SharedObject::flushInBackground(FlushDone done) {
    Pending pending = prepareFlush();
    SaveWriter::Ticket write;
    if (!pending.path.empty()) write = SaveWriter::instance().submit(pending.path, std::move(pending.text));
    // Posted now, from the main thread, so the outcome comes with the next frame whenever the disk finishes.
    auto self = std::static_pointer_cast<SharedObject>(shared_from_this());
    MainThreadQueue::post([self, write, status = pending.status, error = pending.error, done = std::move(done),
                           generation = outcomeGeneration]() mutable {
        if (generation != outcomeGeneration) return;
        const FlushStatus outcome = settle(write, status, error);
        self->flushError_ = error;
        if (done) done(outcome, self->flushError_);
    });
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
    dropPendingOutcomes();
    openStores().clear();
}

void SharedObject::dropPendingOutcomes() {
    SaveWriter::instance().waitAll();
    ++outcomeGeneration;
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
