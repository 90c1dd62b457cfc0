/*
 * Fetches text, bytes, images and classes, either built into the program or from plain files.
 * Built-in lookups go through getFlatName, while file access uses the path as given. A missing
 * built-in text or byte resource comes back as nullopt, but loadText and loadBytes turn a failed
 * read into an empty result.
 */
#include "platform/assets/BuiltinResources.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Files.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "tindral/utils/Utils.h"

namespace tindral::utils {

namespace {

std::string asUtf8(std::string bytes) {
    // Valid text passes through unchanged. Other bytes are converted with loss, so the result need
    // not match the source byte for byte.
    return rt::text::isValidUtf8(bytes) ? std::move(bytes) : rt::text::fromUtf8Lossy(bytes);
}

}  // namespace

std::string Utils::getFlatName(const std::string& path) {
    return platform::BuiltinResources::flatName(path);
}

std::optional<std::string> Utils::getConfigText(const std::string& path) {
    auto text = platform::BuiltinResources::getText(getFlatName(path));
    if (!text) return std::nullopt;
    return asUtf8(std::move(*text));
}

std::optional<platform::Bytes> Utils::getConfigBytes(const std::string& path) {
    return platform::BuiltinResources::getBytes(getFlatName(path));
}

std::shared_ptr<platform::Future<std::shared_ptr<platform::Bitmap>>> Utils::getConfigBitmap(const std::string& path) {
    auto future = platform::Future<std::shared_ptr<platform::Bitmap>>::make();
    auto bytes = getConfigBytes(path);
    // The bytes are already fetched here and only the decoding waits. A missing resource also
    // fails from the queue, so a caller on the main thread can add its handlers first. The
    // captured pointer keeps the future alive until then.
    platform::MainThreadQueue::post([future, bytes = std::move(bytes), path] {
        if (!bytes) {
            future->fail("no built-in resource for " + path);
            return;
        }
        std::string error;
        auto data = platform::BitmapData::decodePNG(*bytes, &error);
        if (!data) {
            future->fail(error);
            return;
        }
        future->complete(std::make_shared<platform::Bitmap>(std::move(data)));
    });
    return future;
}

std::shared_ptr<rt::Class> Utils::getAssetClass(const std::string& path) {
    // Asset classes are looked up under this prefix plus the flat name, so registration must use
    // the same form.
    return rt::ClassRegistry::findShared("__ASSET__" + getFlatName(path));
}

platform::Bytes Utils::loadBytes(const std::string& path) {
    return platform::Files::readBytes(path).value_or(platform::Bytes());
}

std::string Utils::loadText(const std::string& path) {
    auto text = platform::Files::readText(path);
    return text ? asUtf8(std::move(*text)) : std::string();
}

std::shared_ptr<platform::BitmapData> Utils::loadBitmapData(const std::string& path) {
    return platform::BitmapData::fromFile(path);
}

void Utils::saveImage(const std::shared_ptr<platform::BitmapData>& bitmap, const std::string& path) {
    // Encoding comes before any writing, so a null bitmap throws while the file at path is still
    // untouched.
    std::vector<std::uint8_t> png = rt::deref(bitmap).encodePNG();
    if (auto r = platform::Files::replaceAtomically(path, png); !r) throw rt::TextError(r.error);
}

}  // namespace tindral::utils
