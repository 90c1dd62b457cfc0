#include "platform/assets/AssetLibrary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/render/PixelStore.h"
#include "platform/system/Files.h"
#include "runtime/Trace.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

AssetLibrary::ImageDecoder& imageDecoder() {
    static AssetLibrary::ImageDecoder decoder;
    return decoder;
}

// Effects are decoded whole, music is streamed from its file.
std::shared_ptr<Sound> defaultSoundLoader(const std::string& file, bool streamed) {
    return streamed ? Sound::streamFromFile(file) : Sound::fromFile(file);
}

std::uint64_t decodes = 0;

AssetLibrary::SoundLoader& soundLoader() {
    static AssetLibrary::SoundLoader loader = defaultSoundLoader;
    return loader;
}

bool isDefaultSoundLoader(const AssetLibrary::SoundLoader& loader) {
    using Plain = std::shared_ptr<Sound> (*)(const std::string&, bool);
    const Plain* target = loader.target<Plain>();
    return target && *target == &defaultSoundLoader;
}

std::string utf8(const fs::path& path) {
    auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Decoders report bad data by throwing (a text error) or by giving null; both end as a traced null.
std::shared_ptr<Sound> loadSound(const AssetLibrary::SoundLoader& load, const std::string& file, bool streamed,
                                 std::string& why) {
    try {
        return load(file, streamed);
    } catch (const std::exception& e) {
        why = std::string(": ") + e.what();
        return nullptr;
    }
}

// The picture in the bytes, by the installed decoder or else the PNG decoder; with none, the reason (": …") in why
// when one is known. Safe on any thread when the installed decoder is.
std::shared_ptr<BitmapData> decodeBytes(const AssetLibrary::ImageDecoder& decode, const Bytes& bytes,
                                        std::string& why) {
    std::shared_ptr<BitmapData> image;
    try {
        if (decode) {
            image = decode(bytes);
        } else {
            std::string error;
            image = BitmapData::decodePNG(bytes, &error);
            if (!image && !error.empty()) why = ": " + error;
        }
    } catch (const std::exception& e) {
        why = std::string(": ") + e.what();
    }
    return image;
}

AssetLibrary::PreloadJob finished(bool ok, std::string trace = {}) {
    AssetLibrary::Preloaded result;
    result.ok = ok;
    if (!trace.empty()) result.traces.push_back(std::move(trace));
    return {[result] { return result; }, true};
}

fs::path rootFolder(const std::string& root) {
    return Files::nativePath(root.empty() ? std::string(".") : root);
}

bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator of the root
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// A manifest in its plain form: one object of the known keys, each once, whose texts hold printable ASCII without
// escapes, whose numbers are whole and unsigned, and whose "assets" is a list of objects of the known entry keys.
// That is every manifest the tools write. Any other text is left to the general JSON reader, so a manifest reads the
// same whichever reader takes it; this one only spares the start-up a document tree.
struct PlainEntry {
    std::optional<std::string> path, type;
    std::optional<std::uint64_t> size;
    std::optional<bool> preload;
};

struct PlainManifest {
    std::optional<std::uint64_t> version;
    std::optional<std::string> name;
    std::optional<bool> allowUnlisted;
    std::optional<std::vector<PlainEntry>> assets;
};

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    std::optional<PlainManifest> read() {
        PlainManifest m;
        const bool read =
            object(std::array<std::string_view, 4>{"version", "name", "allowUnlisted", "assets"}, [&](int key) {
                switch (key) {
                    case 0:
                        return number(m.version);
                    case 1:
                        return text(m.name);
                    case 2:
                        return boolean(m.allowUnlisted);
                    default:
                        return list(m.assets);
                }
            });
        space();
        if (!read || p_ != end_) return std::nullopt;
        return m;
    }

private:
    void space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool take(char c) {
        space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool quoted(std::string& out) {
        if (!take('"')) return false;
        const char* start = p_;
        for (; p_ < end_ && *p_ != '"'; ++p_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
        }
        if (p_ == end_) return false;
        out.assign(start, p_++);
        return true;
    }
    bool text(std::optional<std::string>& out) { return quoted(out.emplace()); }
    bool boolean(std::optional<bool>& out) {
        space();
        for (const bool value : {true, false}) {
            const std::string_view word = value ? "true" : "false";
            if (std::size_t(end_ - p_) >= word.size() && std::string_view(p_, word.size()) == word) {
                p_ += word.size();
                out = value;
                return true;
            }
        }
        return false;
    }
    // A whole number of at most 19 digits, without sign, fraction or exponent.
    bool number(std::optional<std::uint64_t>& out) {
        space();
        const char* start = p_;
        std::uint64_t value = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') value = value * 10 + std::uint64_t(*p_++ - '0');
        const std::size_t digits = std::size_t(p_ - start);
        if (digits == 0 || digits > 19 || (*start == '0' && digits > 1)) return false;
        if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
        out = value;
        return true;
    }
    // An object whose keys are among `keys`, each once; value(k) reads the value of keys[k].
    template <std::size_t N, class Value>
    bool object(const std::array<std::string_view, N>& keys, Value&& value) {
        if (!take('{')) return false;
        if (take('}')) return true;
        unsigned seen = 0;
        std::string key;
        do {
            if (!quoted(key) || !take(':')) return false;
            std::size_t k = 0;
            while (k < N && keys[k] != key) ++k;
            if (k == N || (seen & (1u << k))) return false;
            seen |= 1u << k;
            if (!value(int(k))) return false;
        } while (take(','));
        return take('}');
    }
    bool list(std::optional<std::vector<PlainEntry>>& out) {
        auto& entries = out.emplace();
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            PlainEntry& e = entries.emplace_back();
            const bool read = object(std::array<std::string_view, 4>{"path", "type", "size", "preload"}, [&](int key) {
                switch (key) {
                    case 0:
                        return text(e.path);
                    case 1:
                        return text(e.type);
                    case 2:
                        return number(e.size);
                    default:
                        return boolean(e.preload);
                }
            });
            if (!read) return false;
        } while (take(','));
        return take(']');
    }

    const char* p_;
    const char* end_;
};

}  // namespace

void AssetLibrary::setImageDecoder(ImageDecoder decoder) {
    imageDecoder() = std::move(decoder);
}
void AssetLibrary::setSoundLoader(SoundLoader loader) {
    soundLoader() = loader ? std::move(loader) : defaultSoundLoader;
}

AssetLibrary::AssetLibrary(std::string rootPath) : root_(std::move(rootPath)) {}

bool AssetLibrary::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // One pass: no backslash, colon or NUL anywhere, and no name that is "..".
    std::size_t name = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '/';
        if (c == '\\' || c == ':' || c == '\0') return false;
        if (c != '/') continue;
        if (i - name == 2 && path[name] == '.' && path[name + 1] == '.') return false;
        name = i + 1;
    }
    return true;
}

std::optional<std::string> AssetLibrary::resolve(const std::string& path) const {
    if (!isSafeRelativePath(path)) return std::nullopt;
    // A root that cannot be resolved holds nothing, so nothing can leave it either.
    const auto& root = canonicalRoot();
    if (!root) return std::nullopt;
    // The root joined with the path, as a path type joins them (the path is relative), without taking either
    // apart: every asset of a library is resolved, some more than once.
    std::string full = root_.empty() ? std::string(".") : root_;
    if (full.back() != '/') full += '/';
    full += path;
    // Without "..", only a link can lead out; a path through one is judged by where it really ends.
    if (passesLink(path)) {
        std::error_code ec;
        fs::path canonicalFull = fs::weakly_canonical(Files::nativePath(full), ec);
        if (ec || !isWithin(canonicalFull, Files::nativePath(*root))) return std::nullopt;
    }
    return full;
}

const std::optional<std::string>& AssetLibrary::canonicalRoot() const {
    if (!canonicalRoot_) {
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(rootFolder(root_), ec);
        if (!ec) canonicalRoot_ = utf8(canonical);
    }
    return canonicalRoot_;
}

bool AssetLibrary::passesLink(const std::string& path) const {
    std::string folder;
    std::size_t start = 0;
    // Paths come in runs under one folder: the last folder walked whole and found without links is not walked
    // again (what was listed of a folder is kept for good).
    if (!clearFolder_.empty() && path.size() > clearFolder_.size() && path[clearFolder_.size()] == '/' &&
        path.compare(0, clearFolder_.size(), clearFolder_) == 0) {
        folder = clearFolder_;
        start = clearFolder_.size() + 1;
    }
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty() && name != ".") {
            const auto* links = linksIn(folder);
            if (!links || links->count(name)) return true;
            if (end == std::string::npos) {
                // The folder the path ends in, when it is the path's own text up to its name.
                if (start > 0 && path.compare(0, start - 1, folder) == 0) clearFolder_ = folder;
                return false;
            }
            folder = folder.empty() ? name : folder + "/" + name;
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

const std::set<std::string>* AssetLibrary::linksIn(const std::string& folder) const {
    if (auto it = links_.find(folder); it != links_.end()) return &it->second;
    // A folder that cannot be listed (missing, or not readable) may hide links: its paths are resolved on disk,
    // and it is looked into again next time.
    const std::string path = utf8(rootFolder(root_) / Files::nativePath(folder));
    DIR* dir = opendir(path.c_str());
    if (!dir) return nullptr;
    std::set<std::string> links;
    bool complete = true;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        // The listing gives each entry's type on most file systems; where it does not, the entry is asked.
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            link = fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(status.st_mode);
        }
        if (link) links.insert(entry->d_name);
    }
    closedir(dir);
    if (!complete) return nullptr;
    return &links_.emplace(folder, std::move(links)).first->second;
}

bool AssetLibrary::listed(const std::string& path) const {
    return assets_.count(path) != 0;
}

const AssetLibrary::Asset* AssetLibrary::find(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : &it->second;
}

bool AssetLibrary::exists(const std::string& path, std::optional<AssetType> type) const {
    if (!isSafeRelativePath(path)) return false;
    if (const Asset* asset = find(path)) {
        if (!type || *type == AssetType::BINARY || *type == AssetType::TEXT) return true;
        return asset->type == *type || (*type == AssetType::SOUND && asset->type == AssetType::MUSIC) ||
               (*type == AssetType::MUSIC && asset->type == AssetType::SOUND);
    }
    if (!allowUnlisted_) return false;
    auto file = resolve(path);
    return file && Files::isFile(*file);
}

std::vector<std::string> AssetLibrary::list(std::optional<AssetType> type) const {
    std::vector<std::string> out;
    for (const auto& path : order_)
        if (!type || assets_.at(path).type == *type) out.push_back(path);
    return out;
}

bool AssetLibrary::addAsset(const Asset& asset) {
    if (!resolve(asset.path)) {
        RT_TRACE("Refused asset path outside the library root: " + asset.path);
        return false;
    }
    if (!assets_.emplace(asset.path, asset).second) {
        RT_TRACE("Asset listed twice: " + asset.path);
        return false;
    }
    order_.push_back(asset.path);
    if (asset.preload) preload[asset.path] = true;
    return true;
}

std::optional<std::string> AssetLibrary::listedFile(const std::string& path, std::string& why) const {
    auto file = resolve(path);
    if (!file) {
        why = "Refused asset path outside the library root: " + path;
        return std::nullopt;
    }
    if (!listed(path) && !allowUnlisted_) {
        why = "Asset not found: " + path;
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> AssetLibrary::fileFor(const std::string& path, std::string& why) const {
    auto file = listedFile(path, why);
    if (file && !Files::isFile(*file)) {
        why = "Asset not found: " + path;
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> AssetLibrary::fileFor(const std::string& path) const {
    std::string why;
    auto file = fileFor(path, why);
    if (!file) RT_TRACE(why);
    return file;
}

std::optional<Bytes> AssetLibrary::getBytes(const std::string& path) {
    if (auto it = bytesCache_.find(path); it != bytesCache_.end()) return it->second;
    auto file = fileFor(path);
    if (!file) return std::nullopt;
    auto bytes = Files::readBytes(*file);
    if (!bytes) RT_TRACE("Asset not found: " + path);
    return bytes;
}

std::optional<std::string> AssetLibrary::getText(const std::string& path) {
    auto bytes = getBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<BitmapData> AssetLibrary::decodeImage(const std::string& path) {
    auto bytes = getBytes(path);
    if (!bytes) return nullptr;
    ++decodes;
    std::string why;
    auto image = decodeBytes(imageDecoder(), *bytes, why);
    if (!image) RT_TRACE("Asset is not a usable image: " + path + why);
    return image;
}

std::shared_ptr<Sound> AssetLibrary::decodeSound(const std::string& path) {
    auto file = fileFor(path);
    if (!file) return nullptr;
    ++decodes;
    std::string why;
    auto sound = loadSound(soundLoader(), *file, false, why);
    if (!sound) RT_TRACE("Asset is not a usable sound: " + path + why);
    return sound;
}

std::shared_ptr<BitmapData> AssetLibrary::getBitmapData(const std::string& path, bool useCache) {
    if (useCache) {
        if (auto it = imageCache_.find(path); it != imageCache_.end()) return it->second;
    }
    if (auto it = preloadedImages_.find(path); it != preloadedImages_.end()) {
        if (useCache) return it->second;
        // Callers of an uncached image may draw on it or dispose of it: they get a picture of their own, over the
        // kept pixels until either of the two changes, so the run holds one copy of a picture nobody changes.
        const BitmapData& kept = *it->second;
        auto own = BitmapData::region(kept, 0, 0, kept.width(), kept.height());
        if (!own) return kept.clone();
        if (!kept.readable()) own->makeUnreadable();
        return own;
    }
    auto image = decodeImage(path);
    if (image && useCache) imageCache_[path] = image;
    return image;
}

std::shared_ptr<const BitmapData> AssetLibrary::readBitmapData(const std::string& path, bool useCache) {
    if (useCache) {
        if (auto it = imageCache_.find(path); it != imageCache_.end()) return it->second;
    }
    if (auto it = preloadedImages_.find(path); it != preloadedImages_.end()) return it->second;
    return decodeImage(path);
}

std::shared_ptr<Sound> AssetLibrary::getSound(const std::string& path, bool useCache) {
    if (useCache) {
        if (auto it = soundCache_.find(path); it != soundCache_.end()) return it->second;
    }
    // A caller of an uncached sound may close it: it gets a sound of its own over the same decoded audio.
    if (auto it = preloadedSounds_.find(path); it != preloadedSounds_.end())
        return useCache ? it->second : it->second->share();
    auto sound = decodeSound(path);
    if (sound && useCache) soundCache_[path] = sound;
    return sound;
}

std::shared_ptr<Sound> AssetLibrary::getMusic(const std::string& path) {
    auto file = fileFor(path);
    if (!file) return nullptr;
    const auto& load = soundLoader();
    std::string why;
    auto sound = loadSound(load, *file, true, why);
    if (!sound) RT_TRACE("Asset is not a usable sound: " + path + why);
    return sound;
}

std::vector<std::string> AssetLibrary::preloadPaths() const {
    std::set<std::string> paths;
    for (const auto& [path, flag] : preload) {
        if (!flag) continue;
        if (path.empty() || path.back() != '/') {
            paths.insert(path);
            continue;
        }
        for (auto it = assets_.lower_bound(path); it != assets_.end() && it->first.rfind(path, 0) == 0; ++it)
            paths.insert(it->first);
    }
    return {paths.begin(), paths.end()};
}

bool AssetLibrary::preloadAsset(const std::string& path) {
    return finishPreload(path, preloadJob(path).work());
}

AssetLibrary::PreloadJob AssetLibrary::preloadJob(const std::string& path) {
    const Asset* asset = find(path);
    const AssetType type = asset ? asset->type : AssetType::BINARY;
    std::string why;
    switch (type) {
        case AssetType::IMAGE: {
            if (preloadedImages_.count(path)) return finished(true);
            // Bytes kept by an earlier preload serve, as they do a lookup.
            std::optional<std::string> file;
            std::shared_ptr<const Bytes> kept;
            if (auto it = bytesCache_.find(path); it != bytesCache_.end()) {
                kept = std::make_shared<const Bytes>(it->second);
            } else {
                file = listedFile(path, why);
                if (!file) return finished(false, why);
            }
            // Reads and decodes only: nothing of the library is touched on the way; the read finds out whether
            // the file is there.
            auto work = [path, file, kept, decode = imageDecoder()] {
                Preloaded result;
                std::optional<Bytes> read;
                if (!kept) {
                    read = Files::readBytes(*file);
                    if (!read) {
                        result.traces.push_back("Asset not found: " + path);
                        return result;
                    }
                }
                const Bytes& bytes = kept ? *kept : *read;
                result.decoded = true;
                std::string reason;
                try {
                    // A preloaded picture is kept for the run.
                    PixelStore::Scope stored;
                    result.image = decodeBytes(decode, bytes, reason);
                } catch (...) {
                    result.thrown = std::current_exception();
                    return result;
                }
                result.ok = result.image != nullptr;
                if (!result.ok) result.traces.push_back("Asset is not a usable image: " + path + reason);
                return result;
            };
            return {work, true};
        }
        case AssetType::SOUND: {
            if (preloadedSounds_.count(path)) return finished(true);
            auto file = listedFile(path, why);
            if (!file) return finished(false, why);
            // A loader a game installs is called on the main thread only, as every lookup calls it; the built-in
            // one keeps nothing between files, so its decodes run beside the pictures'.
            const auto& load = soundLoader();
            const bool builtIn = isDefaultSoundLoader(load);
            auto work = [path, file = *file, builtIn] {
                Preloaded result;
                if (!Files::isFile(file)) {
                    result.traces.push_back("Asset not found: " + path);
                    return result;
                }
                result.decoded = true;
                std::string reason;
                try {
                    result.sound = builtIn ? loadSound(defaultSoundLoader, file, false, reason)
                                           : loadSound(soundLoader(), file, false, reason);
                } catch (...) {
                    result.thrown = std::current_exception();
                    return result;
                }
                result.ok = result.sound != nullptr;
                if (!result.ok) result.traces.push_back("Asset is not a usable sound: " + path + reason);
                return result;
            };
            return {work, builtIn};
        }
        case AssetType::MUSIC: {
            // Music is read while it plays; preloading only checks that it is there.
            auto file = fileFor(path, why);
            return finished(file.has_value(), why);
        }
        case AssetType::BINARY:
        case AssetType::TEXT: {
            if (bytesCache_.count(path)) return finished(true);
            auto file = listedFile(path, why);
            if (!file) return finished(false, why);
            auto work = [path, file = *file] {
                Preloaded result;
                result.bytes = Files::readBytes(file);
                result.ok = result.bytes.has_value();
                if (!result.ok) result.traces.push_back("Asset not found: " + path);
                return result;
            };
            // Small files, kept for the run: read on the main thread, as everything it keeps but pictures.
            return {work, false};
        }
    }
    return finished(false);
}

bool AssetLibrary::slowToPreload(const std::string& path) const {
    const Asset* asset = find(path);
    return asset && asset->type == AssetType::SOUND && isDefaultSoundLoader(soundLoader());
}

bool AssetLibrary::finishPreload(const std::string& path, Preloaded result) {
    if (result.decoded) ++decodes;
    if (result.thrown) std::rethrow_exception(result.thrown);
    for (const auto& text : result.traces) RT_TRACE(text);
    // What is kept already stays: a lookup may hold it.
    if (result.image) preloadedImages_.emplace(path, std::move(result.image));
    if (result.sound) preloadedSounds_.emplace(path, std::move(result.sound));
    if (result.bytes) bytesCache_.emplace(path, std::move(*result.bytes));
    return result.ok;
}

std::uint64_t AssetLibrary::sizeOf(const std::string& path) const {
    if (const Asset* asset = find(path); asset && asset->size > 0) return asset->size;
    auto file = resolve(path);
    if (!file) return 0;
    std::error_code ec;
    auto size = fs::file_size(Files::nativePath(*file), ec);
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

bool AssetLibrary::isCached(const std::string& path) const {
    return bytesCache_.count(path) || imageCache_.count(path) || soundCache_.count(path) ||
           preloadedImages_.count(path) || preloadedSounds_.count(path);
}

void AssetLibrary::clearCache() {
    bytesCache_.clear();
    imageCache_.clear();
    soundCache_.clear();
    preloadedImages_.clear();
    preloadedSounds_.clear();
}

std::uint64_t AssetLibrary::decodeCount() {
    return decodes;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const std::string& manifestText, const std::string& rootPath,
                                                         std::string* error, const std::string& manifestName) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetLibrary> {
        if (error) *error = "Asset manifest " + manifestName + " " + why;
        return nullptr;
    };
    std::size_t index = 0;
    auto skip = [&](const std::string& why) {
        RT_TRACE("Asset manifest " + manifestName + ": entry " + std::to_string(index) + " skipped: " + why);
    };
    // The end of an entry's checks, whichever reader read it.
    auto enter = [&](AssetLibrary& library, const Asset& asset) {
        if (!isSafeRelativePath(asset.path)) {
            skip("path " + asset.path + " leaves the library root");
            return;
        }
        library.addAsset(asset);
    };
    const std::string unsupported = "has an unsupported version (this program reads version 1)";
    const std::string noList = "has no \"assets\" list";

    if (auto plain = PlainReader(manifestText).read()) {
        if (plain->version && *plain->version != 1) return fail(unsupported);
        if (!plain->assets) return fail(noList);
        auto library = std::make_shared<AssetLibrary>(rootPath);
        if (plain->name) library->libraryName_ = *plain->name;
        if (plain->allowUnlisted) library->allowUnlisted_ = *plain->allowUnlisted;
        for (const PlainEntry& entry : *plain->assets) {
            ++index;
            if (!entry.path || entry.path->empty()) {
                skip("no \"path\" text");
                continue;
            }
            Asset asset;
            asset.path = *entry.path;
            if (entry.type) {
                auto known = ASSET_TYPE_NAMES.value(*entry.type);
                if (!known) {
                    // As the general reader writes a text: quoted, and nothing in it to escape.
                    skip("unknown type \"" + *entry.type + "\" of " + asset.path);
                    continue;
                }
                asset.type = *known;
            }
            if (entry.size) asset.size = *entry.size;
            if (entry.preload) asset.preload = *entry.preload;
            enter(*library, asset);
        }
        return library;
    }

    const auto json = nlohmann::json::parse(manifestText, nullptr, false);
    if (json.is_discarded()) return fail("is not valid JSON");
    if (!json.is_object()) return fail("is not a JSON object");
    if (auto it = json.find("version"); it != json.end() && !(it->is_number_integer() && *it == 1))
        return fail(unsupported);
    auto list = json.find("assets");
    if (list == json.end() || !list->is_array()) return fail(noList);

    auto library = std::make_shared<AssetLibrary>(rootPath);
    if (auto it = json.find("name"); it != json.end() && it->is_string())
        library->libraryName_ = it->get<std::string>();
    if (auto it = json.find("allowUnlisted"); it != json.end() && it->is_boolean())
        library->allowUnlisted_ = it->get<bool>();

    for (const auto& entry : *list) {
        ++index;
        if (!entry.is_object()) {
            skip("not an object");
            continue;
        }
        Asset asset;
        auto path = entry.find("path");
        if (path == entry.end() || !path->is_string() || path->get<std::string>().empty()) {
            skip("no \"path\" text");
            continue;
        }
        asset.path = path->get<std::string>();
        if (auto type = entry.find("type"); type != entry.end()) {
            auto known = type->is_string() ? ASSET_TYPE_NAMES.value(type->get<std::string>()) : std::nullopt;
            if (!known) {
                skip("unknown type " + type->dump() + " of " + asset.path);
                continue;
            }
            asset.type = *known;
        }
        if (auto size = entry.find("size"); size != entry.end()) {
            if (!size->is_number_unsigned()) {
                skip("\"size\" of " + asset.path + " is not a byte count");
                continue;
            }
            asset.size = size->get<std::uint64_t>();
        }
        if (auto preload = entry.find("preload"); preload != entry.end()) {
            if (!preload->is_boolean()) {
                skip("\"preload\" of " + asset.path + " is not true or false");
                continue;
            }
            asset.preload = preload->get<bool>();
        }
        enter(*library, asset);
    }
    return library;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestFile(const std::string& manifestPath,
                                                             const std::string& rootPath, std::string* error) {
    auto text = Files::readText(manifestPath);
    if (!text) {
        if (error) *error = "Asset manifest " + manifestPath + " cannot be read";
        return nullptr;
    }
    return fromManifest(*text, rootPath, error, manifestPath);
}

}  // namespace platform
