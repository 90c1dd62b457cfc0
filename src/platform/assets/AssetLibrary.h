#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"
#include "platform/system/Files.h"

namespace platform {

class BitmapData;
class Sound;

// A set of assets under one root folder, listed by a manifest (docs/asset-manifest.md). Assets are named by
// their path relative to the root; a path that would leave the root (an absolute path, a ".." segment, a
// symbolic link pointing outside) is refused. Main thread only.
class AssetLibrary {
public:
    struct Asset {
        std::string path;
        AssetType type = AssetType::BINARY;
        std::uint64_t size = 0;  // bytes, for preload progress; 0 when unknown
        bool preload = false;
    };

    // Turns the bytes of an image into bitmap data, or null. PNG decoding when none is installed.
    using ImageDecoder = std::function<std::shared_ptr<BitmapData>(const Bytes& bytes)>;
    // Makes a sound of a file: whole (streamed false) or read while it plays. Installed by the audio layer.
    using SoundLoader = std::function<std::shared_ptr<Sound>(const std::string& filePath, bool streamed)>;
    static void setImageDecoder(ImageDecoder decoder);
    // Null restores the default: effects decoded whole, music streamed.
    static void setSoundLoader(SoundLoader loader);

    explicit AssetLibrary(std::string rootPath = "./");

    // A library from manifest text. Null, with the reason in error, when the manifest as a whole is unusable;
    // single entries that are malformed or of an unknown type are skipped with a trace naming them.
    static std::shared_ptr<AssetLibrary> fromManifest(const std::string& manifestText, const std::string& rootPath,
                                                      std::string* error = nullptr,
                                                      const std::string& manifestName = "manifest");
    static std::shared_ptr<AssetLibrary> fromManifestFile(const std::string& manifestPath, const std::string& rootPath,
                                                          std::string* error = nullptr);

    const std::string& rootPath() const { return root_; }
    const std::string& name() const { return libraryName_; }

    // Lists an asset; false (with a trace) for a refused path or one already listed.
    bool addAsset(const Asset& asset);
    // With allowUnlisted, files under the root that the manifest does not list are served as binary assets.
    void setAllowUnlisted(bool allow) { allowUnlisted_ = allow; }

    // An asset of that path exists (of that type, when given; binary and text match every type).
    bool exists(const std::string& path, std::optional<AssetType> type = std::nullopt) const;
    const Asset* find(const std::string& path) const;
    std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) const;

    // Lookups give nullopt or null for a missing, refused or undecodable asset, with a trace.
    // useCache: take the result from the library's cache when it is there, and keep it there when it is new.
    std::optional<Bytes> getBytes(const std::string& path);
    std::optional<std::string> getText(const std::string& path);
    std::shared_ptr<BitmapData> getBitmapData(const std::string& path, bool useCache = true);
    std::shared_ptr<Sound> getSound(const std::string& path, bool useCache = true);
    // Streamed from the file while it plays; never cached.
    std::shared_ptr<Sound> getMusic(const std::string& path);

    // The file an asset path stands for, or nullopt when the path is refused.
    std::optional<std::string> resolve(const std::string& path) const;
    // Lexical part of the check: relative, no "..", no "\", no ":", no NUL.
    static bool isSafeRelativePath(const std::string& path);

    // Paths to load before the game starts, with their flag; the manifest's "preload" entries are in it.
    std::map<std::string, bool> preload;
    // Loads one asset into the cache (bytes, or the decoded image or sound); false when it cannot be had.
    bool preloadAsset(const std::string& path);
    // Size in bytes for progress: the manifest's, or the file's.
    std::uint64_t sizeOf(const std::string& path) const;

    bool isCached(const std::string& path) const;
    void clearCache();

private:
    bool listed(const std::string& path) const;
    std::optional<std::string> fileFor(const std::string& path) const;

    std::string root_;
    std::string libraryName_;
    bool allowUnlisted_ = false;
    std::map<std::string, Asset> assets_;
    std::vector<std::string> order_;
    std::map<std::string, Bytes> bytesCache_;
    std::map<std::string, std::shared_ptr<BitmapData>> imageCache_;
    std::map<std::string, std::shared_ptr<Sound>> soundCache_;
};

}  // namespace platform
