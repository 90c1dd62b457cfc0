/*
 * Reads, writes and replaces whole files, reporting failures as values: nullopt from the readers,
 * an IoResult with a message from the writers. The text functions pass through the byte versions,
 * and the replaceAtomically overloads end in the pointer-and-size one, which builds on folderOf,
 * writeAll and syncFolder. That one keeps a fixed order: temporary file, mode, data, sync, close,
 * hook, rename, folder sync. The state shared between calls is the rename hook, guarded by
 * hookMutex.
 */
#include "platform/system/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

// The char8_t view makes fs::path read the bytes as UTF-8 on every platform; a plain char string
// would be taken in the platform's own encoding.
std::filesystem::path Files::nativePath(const std::string& path) {
    return fs::path(reinterpret_cast<const char8_t*>(path.c_str()));
}

namespace {

std::mutex hookMutex;
// Read and written under hookMutex; empty when no hook is set.
Files::ReplaceHook beforeRenameHook;

std::string errnoText(const std::string& what, const std::string& path, int code) {
    return what + " " + path + ": " + std::strerror(code);
}

// A bare name such as "save.dat" has no parent and gives ".", so a caller that appends "/" does
// not end up at the root; "a/b.dat" gives "a".
std::string folderOf(const std::string& path) {
    fs::path parent = Files::nativePath(path).parent_path();
    if (parent.empty()) return ".";
    auto text = parent.u8string();
    return std::string(text.begin(), text.end());
}

IoResult writeAll(int fd, const void* data, std::size_t size, const std::string& path) {
    const auto* p = static_cast<const unsigned char*>(data);
    // write may take fewer bytes than asked, so the loop offers the rest again: of 100 bytes with
    // 60 taken, the next call gets 40. A call interrupted by a signal is repeated.
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(errnoText("cannot write", path, errno));
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return IoResult::success();
}

// The new name lives in the folder and not in the file, so syncing the file alone does not make a
// rename durable.
void syncFolder(const std::string& folder) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    // Some file systems cannot sync a folder (EINVAL); the rename has happened either way.
    ::fsync(dirFd);
    ::close(dirFd);
}

}  // namespace

std::optional<Bytes> Files::readBytes(const std::string& path) {
    // The file opened is the file judged: a regular file, read whole at the size it has now and on to its end
    // should it grow meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The spare byte lets the read that finds the end happen without growing the buffer: a 10-byte
    // file gets 11 bytes, one read of 10 and one of 0. It also keeps the buffer of an empty file
    // from having size 0, which doubling could never enlarge.
    Bytes out(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + size, out.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the spare byte and whatever the doubling added beyond the bytes read.
    out.resize(size);
    return out;
}

std::optional<std::string> Files::readText(const std::string& path) {
    auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

IoResult Files::writeBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return IoResult::failure(errnoText("cannot open", path, errno));
    // A size of 0 skips fwrite, so data may be null then; the file is still created or emptied by
    // the open.
    bool wrote = size == 0 || std::fwrite(data, 1, size, f) == size;
    // Saved before fclose, which can overwrite errno. fclose also flushes the buffer, so a full
    // disk may show up only there and its result counts as well.
    int writeErrno = errno;
    bool closed = std::fclose(f) == 0;
    if (!wrote) return IoResult::failure(errnoText("cannot write", path, writeErrno));
    if (!closed) return IoResult::failure(errnoText("cannot close", path, errno));
    return IoResult::success();
}

IoResult Files::writeBytes(const std::string& path, const Bytes& bytes) {
    return writeBytes(path, bytes.data(), bytes.size());
}

IoResult Files::writeText(const std::string& path, const std::string& text) {
    return writeBytes(path, text.data(), text.size());
}

IoResult Files::replaceAtomically(const std::string& path, const Bytes& bytes) {
    return replaceAtomically(path, bytes.data(), bytes.size());
}

IoResult Files::replaceAtomically(const std::string& path, const std::string& text) {
    return replaceAtomically(path, text.data(), text.size());
}

IoResult Files::replaceAtomically(const std::string& path, const void* data, std::size_t size) {
    if (path.empty()) return IoResult::failure("cannot replace a file without a name");
    const std::string folder = folderOf(path);
    const std::string name = Files::nativePath(path).filename().string();
    // The temporary file sits in the target's folder because rename cannot cross file systems. For
    // "a/b.dat" the pattern is "a/.b.dat.tmp-XXXXXX", and mkstemp replaces the X characters in
    // place.
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return IoResult::failure(errnoText("cannot create a temporary file in", folder, errno));
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    // The way out for failures once the temporary file exists. Its argument is built before the
    // body runs, so the message holds the errno of the failing call and not one left by close or
    // unlink.
    auto fail = [&](IoResult result) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return result;
    };

    struct stat old {};
    // mkstemp creates the file for its owner alone, so the mode is set explicitly: the old file's
    // permission bits, or 0644 when stat finds none. fchmod ignores the umask.
    mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return fail(IoResult::failure(errnoText("cannot set the mode of", temp, errno)));
    if (auto r = writeAll(fd, data, size, temp); !r) return fail(r);
    if (::fsync(fd) != 0) return fail(IoResult::failure(errnoText("cannot sync", temp, errno)));
    int closeResult = ::close(fd);
    // Marks the descriptor as closed even if close failed, so that fail does not close a number
    // another thread may have been given since.
    fd = -1;
    if (closeResult != 0) return fail(IoResult::failure(errnoText("cannot close", temp, errno)));

    ReplaceHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        // Copied under the lock and called outside it, so a hook may itself call
        // setBeforeRenameHook without a deadlock.
        hook = beforeRenameHook;
    }
    if (hook) {
        try {
            hook(temp);
        } catch (const std::exception& e) {
            return fail(IoResult::failure(e.what()));
        }
    }

    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(IoResult::failure(errnoText("cannot rename over", path, errno)));
    syncFolder(folder);
    return IoResult::success();
}

// An error during the lookup, such as a folder that may not be searched, gives false instead of an
// exception; isFile and isDirectory do the same.
bool Files::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(Files::nativePath(path), ec);
}

bool Files::isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(Files::nativePath(path), ec);
}

bool Files::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(Files::nativePath(path), ec);
}

IoResult Files::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(Files::nativePath(path), ec);
    if (ec) return IoResult::failure("cannot create folder " + path + ": " + ec.message());
    // Checked separately so that success means a folder is really there, even if the call above
    // reported no error for a path held by something else.
    if (!isDirectory(path)) return IoResult::failure("cannot create folder " + path + ": not a folder");
    return IoResult::success();
}

// A path that does not exist counts as success, since fs::remove reports no error for it. A folder
// is removed only when empty.
IoResult Files::remove(const std::string& path) {
    std::error_code ec;
    fs::remove(Files::nativePath(path), ec);
    if (ec) return IoResult::failure("cannot remove " + path + ": " + ec.message());
    return IoResult::success();
}

void Files::setBeforeRenameHook(ReplaceHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    beforeRenameHook = std::move(hook);
}

}  // namespace platform
