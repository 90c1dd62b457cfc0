/*
 * Works out the folder that saves go into, as base folder, then "company", then "file" from the
 * metadata. userDataFolder picks the base from the override or the environment, and directory
 * checks both names before joining them and, on request, creates the result. Nothing is cached, so
 * a changed override or metadata entry counts from the next call.
 */
#include "platform/system/ApplicationStorage.h"

#include <cstdlib>

#include "platform/system/ApplicationMeta.h"
#include "platform/system/Files.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Empty means no override, and the environment decides.
std::string overrideFolder;

bool isAbsolute(const std::string& path) {
#ifdef _WIN32
    // "C:\data" passes; "C:data" does not, being relative to that drive's current folder.
    return path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// A metadata name becomes one folder: it must not climb, split into several folders or carry control codes.
bool usableSegment(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control codes.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

}  // namespace

std::optional<std::string> ApplicationStorage::userDataFolder() {
    if (!overrideFolder.empty()) return withoutTrailingSeparators(overrideFolder);
#ifdef _WIN32
    const char* appData = std::getenv("APPDATA");
    if (appData && isAbsolute(appData)) return withoutTrailingSeparators(appData);
    return std::nullopt;
#else
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withoutTrailingSeparators(xdg);
    std::string home;
    // An unset or relative HOME falls through to the user's password database entry.
    if (const char* env = std::getenv("HOME"); env && isAbsolute(env)) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && isAbsolute(pw->pw_dir)) {
        home = pw->pw_dir;
    } else {
        return std::nullopt;
    }
    return withoutTrailingSeparators(home) + "/.local/share";
#endif
}

// With create false the disk is not touched, so a lookup leaves no folder behind. The result ends
// in "/" because SharedObject::filePath appends the file's relative path directly:
// "/home/u/.local/share", "studio" and "game" give "/home/u/.local/share/studio/game/". error is
// written only on failure.
std::optional<std::string> ApplicationStorage::directory(bool create, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto base = userDataFolder();
    if (!base) return fail("no per-user data folder is known (HOME is not set)");
    const ApplicationMeta& meta = ApplicationMeta::current();
    // A missing key reads as empty, which usableSegment refuses.
    const std::string company = meta.get("company", "");
    const std::string file = meta.get("file", "");
    if (!usableSegment(company)) return fail("the application metadata \"company\" is not a usable folder name");
    if (!usableSegment(file)) return fail("the application metadata \"file\" is not a usable folder name");
    std::string folder = *base + "/" + company + "/" + file;
    if (create) {
        if (auto r = Files::createDirectories(folder); !r) return fail(r.error);
    }
    return folder + "/";
}

void ApplicationStorage::setUserDataFolderOverride(const std::string& folder) {
    overrideFolder = folder;
}

}  // namespace platform
