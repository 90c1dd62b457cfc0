#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetLibrary.h"

namespace platform {

// The program's asset libraries by name, and lookups by asset id. An id is a path in the library "default"
// ("assets/data/game.mbs"), or "name:path" for another registered library. Main thread only.
class Assets {
public:
    // Folder that library manifests and asset paths are relative to; "./" until set.
    static void setRootPath(const std::string& rootPath);
    static const std::string& rootPath();
    // Where loadLibrary finds the manifest of a library.
    static void setLibraryPath(const std::string& name, const std::string& manifestPath);
    [[nodiscard]] static std::optional<std::string> libraryPath(const std::string& name);

    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static bool hasLibrary(const std::string& name);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    static void unloadLibrary(const std::string& name);
    // Reads the library's manifest (its library path, or "manifest/<name>.json" under the root path) and
    // registers the library; an already registered library is returned as it is. Null, with a trace, when
    // the manifest cannot be read or is unusable.
    static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    [[nodiscard]] static std::optional<Bytes> getBytes(const std::string& id);
    [[nodiscard]] static std::optional<std::string> getText(const std::string& id);
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    // A picture to read only, shared with the library when it keeps one (AssetLibrary::readBitmapData).
    static std::shared_ptr<const BitmapData> readBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getMusic(const std::string& id);

    // Switches the caches of every library off (lookups then neither read nor fill them) or on.
    static void setCacheEnabled(bool enabled);
    static bool cacheEnabled();
    static void clearCache();

    // Forgets libraries, paths and the root (tests).
    static void reset();

private:
    // The library an id names and the path within it; null library when none is registered under that name.
    static std::pair<std::shared_ptr<AssetLibrary>, std::string> locate(const std::string& id);
};

}  // namespace platform
