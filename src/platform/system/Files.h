#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// Outcome of a file operation: empty error text means success. A caller that drops one must say why.
struct [[nodiscard]] IoResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static IoResult success() { return {}; }
    static IoResult failure(std::string text) {
        return {text.empty() ? std::string("unknown error") : std::move(text)};
    }
};

// Whole-file reading and writing. Paths are native paths in UTF-8.
class Files {
public:
    // The path of UTF-8 text as the file system takes it.
    static std::filesystem::path nativePath(const std::string& path);
    // nullopt when the path is not a readable regular file.
    [[nodiscard]] static std::optional<Bytes> readBytes(const std::string& path);
    [[nodiscard]] static std::optional<std::string> readText(const std::string& path);

    // Plain write: truncates and writes in place. Use replaceAtomically for anything a crash must not damage.
    static IoResult writeBytes(const std::string& path, const void* data, std::size_t size);
    static IoResult writeBytes(const std::string& path, const Bytes& bytes);
    static IoResult writeText(const std::string& path, const std::string& text);

    // Writes a temporary file next to path, syncs it, renames it over path and syncs the folder, so that
    // path holds either its old content or the new one whatever happens to the process meanwhile.
    // The folder must exist. A missing old file is fine; its mode is kept when there is one.
    static IoResult replaceAtomically(const std::string& path, const void* data, std::size_t size);
    static IoResult replaceAtomically(const std::string& path, const Bytes& bytes);
    static IoResult replaceAtomically(const std::string& path, const std::string& text);

    static bool exists(const std::string& path);
    static bool isFile(const std::string& path);
    static bool isDirectory(const std::string& path);
    // mkdir -p; succeeds when the folder already exists.
    static IoResult createDirectories(const std::string& path);
    static IoResult remove(const std::string& path);

    // Test hook, run by replaceAtomically after the temporary file is complete and synced and before the
    // rename. A hook that throws aborts the replace (the temporary file is removed, the error reported).
    using ReplaceHook = std::function<void(const std::string& tempPath)>;
    static void setBeforeRenameHook(ReplaceHook hook);
};

}  // namespace platform
