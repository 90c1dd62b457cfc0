#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"
#include "platform/system/Files.h"

namespace platform {

class BitmapData;
class Sound;

// A set of assets under one root folder, listed by a manifest (docs/asset-manifest.md). Assets are named by
// their path relative to the root; a path that would leave the root (an absolute path, a ".." segment, a
// symbolic link pointing outside) is refused. The root is resolved on disk once; a path is then checked by its
// text, and only a path through a symbolic link (each folder is listed once to find them) is resolved on disk.
// Links made in a folder after the library first looked into it are not seen. Main thread only.
class AssetLibrary {
public:
    struct Asset {
        std::string path;
        AssetType type = AssetType::BINARY;
        std::uint64_t size = 0;  // bytes, for preload progress; 0 when unknown
        bool preload = false;
    };

    // Turns the bytes of an image into bitmap data, or null. PNG decoding when none is installed. The preloader
    // calls it on several threads at once: an installed decoder must be safe to call so.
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
    [[nodiscard]] std::optional<Bytes> getBytes(const std::string& path);
    [[nodiscard]] std::optional<std::string> getText(const std::string& path);
    std::shared_ptr<BitmapData> getBitmapData(const std::string& path, bool useCache = true);
    // The picture for a caller that only reads it (cuts frames out of it, say): the one kept by preloading, or by
    // the cache with useCache, shared as it is; otherwise decoded for this call and not kept. The same pixels as
    // getBitmapData gives, without the copy an uncached lookup of a kept picture makes.
    std::shared_ptr<const BitmapData> readBitmapData(const std::string& path, bool useCache = true);
    std::shared_ptr<Sound> getSound(const std::string& path, bool useCache = true);
    // Streamed from the file while it plays; never cached.
    std::shared_ptr<Sound> getMusic(const std::string& path);

    // The file an asset path stands for, or nullopt when the path is refused.
    [[nodiscard]] std::optional<std::string> resolve(const std::string& path) const;
    // Lexical part of the check: relative, no "..", no "\", no ":", no NUL.
    static bool isSafeRelativePath(const std::string& path);

    // Paths to load before the game starts, with their flag; the manifest's "preload" entries are in it. A path
    // ending in "/" marks every listed asset under that folder.
    std::map<std::string, bool> preload;
    // The assets the preload map marks, in path order, each once.
    std::vector<std::string> preloadPaths() const;
    // Loads one asset and keeps it for the run: its bytes, or the decoded image or sound, which every later
    // lookup then serves whatever its cache flag (uncached lookups get an image of their own, which shares the
    // kept pixels until either changes, and their own sound of the decoded audio, as a fresh decode would give).
    // False when it cannot be had.
    bool preloadAsset(const std::string& path);

    // Preloading one asset in two halves, so that the slow part can run on another thread: preloadJob (main
    // thread) finds the file and gives the work, which reads and decodes it and traces nothing; finishPreload
    // (main thread) then keeps the result and traces what preloadAsset would have traced, in the same order.
    // preloadAsset(path) is finishPreload(path, preloadJob(path).work()).
    struct Preloaded {
        std::shared_ptr<BitmapData> image;
        std::shared_ptr<Sound> sound;
        std::optional<Bytes> bytes;
        bool ok = false;
        bool decoded = false;             // bytes were read and handed to a decoder
        std::vector<std::string> traces;  // the texts to trace
        std::exception_ptr thrown;        // anything but a std::exception a decoder threw, thrown on by finishPreload
    };
    struct PreloadJob {
        std::function<Preloaded()> work;
        bool anyThread = false;  // the work may run on another thread (else on the main thread only)
    };
    PreloadJob preloadJob(const std::string& path);
    // Whether the preload's work for the asset takes long (a whole decode of an effect, several times a picture's),
    // so that a pool starts it before the others and does not end waiting on it.
    bool slowToPreload(const std::string& path) const;
    bool finishPreload(const std::string& path, Preloaded result);

    // Size in bytes for progress: the manifest's, or the file's.
    std::uint64_t sizeOf(const std::string& path) const;

    // Whether the asset is kept (preloaded or cached).
    bool isCached(const std::string& path) const;
    // Forgets what was kept, preloaded assets too.
    void clearCache();

    // Pictures and sounds decoded so far by every library (music that streams is not decoded whole).
    static std::uint64_t decodeCount();

private:
    bool listed(const std::string& path) const;
    std::shared_ptr<BitmapData> decodeImage(const std::string& path);
    std::shared_ptr<Sound> decodeSound(const std::string& path);
    [[nodiscard]] std::optional<std::string> fileFor(const std::string& path) const;
    // fileFor without the trace: the reason goes into why.
    [[nodiscard]] std::optional<std::string> fileFor(const std::string& path, std::string& why) const;
    // fileFor without asking the disk whether the file is there: for a read that finds out itself, and says
    // "Asset not found" when it is not.
    [[nodiscard]] std::optional<std::string> listedFile(const std::string& path, std::string& why) const;
    // The root as the file system resolves it; nullopt while it cannot be resolved.
    const std::optional<std::string>& canonicalRoot() const;
    // Whether a segment of the (safe, relative) path is, or may be, a symbolic link.
    bool passesLink(const std::string& path) const;
    // The names of the symbolic links in a folder of the library ("" is the root), listed once; null when the
    // folder cannot be listed.
    const std::set<std::string>* linksIn(const std::string& folder) const;

    std::string root_;
    std::string libraryName_;
    bool allowUnlisted_ = false;
    std::map<std::string, Asset> assets_;
    std::vector<std::string> order_;
    std::map<std::string, Bytes> bytesCache_;
    std::map<std::string, std::shared_ptr<BitmapData>> imageCache_;
    std::map<std::string, std::shared_ptr<Sound>> soundCache_;
    std::map<std::string, std::shared_ptr<BitmapData>> preloadedImages_;
    std::map<std::string, std::shared_ptr<Sound>> preloadedSounds_;
    mutable std::optional<std::string> canonicalRoot_;
    mutable std::map<std::string, std::set<std::string>> links_;
    mutable std::string clearFolder_;  // the last folder a path was found to end in without passing a link
};

}  // namespace platform
