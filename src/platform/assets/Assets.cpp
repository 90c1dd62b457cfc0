/*
 * Keeps one process-wide record of root folder, manifest paths, registered libraries and the cache
 * switch, and passes each lookup on to the library its id names. A lookup splits the id with
 * locate, then calls the library's method of the same name with the path that is left. Lookups
 * never load a library, so loadLibrary or registerLibrary has to come first. The record has no
 * lock.
 */
#include "platform/assets/Assets.h"

#include "runtime/Trace.h"

namespace platform {

namespace {

struct Registry {
    std::string rootPath = "./";
    std::map<std::string, std::string> libraryPaths;
    std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
    bool cacheEnabled = true;
};

Registry& registry() {
    // Built on the first call, so static initialisers in other files may use it in any order.
    static Registry r;
    return r;
}

}  // namespace

void Assets::setRootPath(const std::string& rootPath) {
    registry().rootPath = rootPath;
}
const std::string& Assets::rootPath() {
    return registry().rootPath;
}

void Assets::setLibraryPath(const std::string& name, const std::string& manifestPath) {
    registry().libraryPaths[name] = manifestPath;
}

std::optional<std::string> Assets::libraryPath(const std::string& name) {
    auto& paths = registry().libraryPaths;
    auto it = paths.find(name);
    if (it == paths.end()) return std::nullopt;
    return it->second;
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    // Registering null removes the name, while registering a taken name replaces its library;
    // holders of the old pointer keep it alive.
    if (library)
        registry().libraries[name] = std::move(library);
    else
        registry().libraries.erase(name);
}

bool Assets::hasLibrary(const std::string& name) {
    return registry().libraries.count(name) != 0;
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto& libraries = registry().libraries;
    auto it = libraries.find(name);
    return it == libraries.end() ? nullptr : it->second;
}

void Assets::unloadLibrary(const std::string& name) {
    // The manifest path stays set, so a later loadLibrary reads the same manifest again.
    registry().libraries.erase(name);
}

std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& name) {
    if (auto library = getLibrary(name)) return library;
    // A path that was set is used as it stands, without the root in front. Otherwise "ui" under
    // the root "./" gives "./manifest/ui.json".
    std::string manifest = libraryPath(name).value_or(rootPath() + "manifest/" + name + ".json");
    std::string error;
    auto library = AssetLibrary::fromManifestFile(manifest, rootPath(), &error);
    if (!library) {
        RT_TRACE("Cannot load asset library " + name + ": " + error);
        return nullptr;
    }
    // Only a success is registered, so a failed load is tried afresh on the next call.
    registerLibrary(name, library);
    return library;
}

std::pair<std::shared_ptr<AssetLibrary>, std::string> Assets::locate(const std::string& id) {
    std::size_t colon = id.find(':');
    // The id is split at its first colon: "ui:img/a.png" becomes "img/a.png" in the library "ui".
    // If "ui" is not registered, the whole id, prefix included, goes to "default".
    if (colon != std::string::npos) {
        if (auto library = getLibrary(id.substr(0, colon))) return {library, id.substr(colon + 1)};
    }
    return {getLibrary("default"), id};
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [library, path] = locate(id);
    return library && library->exists(path, type);
}

std::optional<Bytes> Assets::getBytes(const std::string& id) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return std::nullopt;
    }
    return library->getBytes(path);
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return std::nullopt;
    }
    return library->getText(path);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return nullptr;
    }
    // Both flags must be on: the global switch overrides a caller that asks for the cache, but
    // cannot force caching on one that declined it.
    return library->getBitmapData(path, useCache && cacheEnabled());
}

std::shared_ptr<const BitmapData> Assets::readBitmapData(const std::string& id, bool useCache) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return nullptr;
    }
    return library->readBitmapData(path, useCache && cacheEnabled());
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return nullptr;
    }
    return library->getSound(path, useCache && cacheEnabled());
}

std::shared_ptr<Sound> Assets::getMusic(const std::string& id) {
    auto [library, path] = locate(id);
    if (!library) {
        RT_TRACE("Asset not found: " + id);
        return nullptr;
    }
    return library->getMusic(path);
}

void Assets::setCacheEnabled(bool enabled) {
    registry().cacheEnabled = enabled;
}
bool Assets::cacheEnabled() {
    return registry().cacheEnabled;
}

void Assets::clearCache() {
    // Reaches registered libraries only; one that was unloaded but is still held elsewhere keeps
    // its cache.
    for (auto& [name, library] : registry().libraries) library->clearCache();
}

void Assets::reset() {
    // Assigning a fresh record also puts the root back to "./" and turns the cache on again.
    registry() = Registry{};
}

}  // namespace platform
