#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class BitmapData;
class URLLoader;

// Loads a PNG picture from a web address in the background (a binary URLLoader, then the PNG decoder). The
// callback runs on the main thread with the picture once it has loaded; a failed load, an error status or bytes
// that are not a whole PNG call nothing.
class ImageLoader {
public:
    using Callback = std::function<void(std::shared_ptr<BitmapData>)>;
    // The loader that runs the load (it keeps itself alive until done; close() on it cancels).
    static std::shared_ptr<URLLoader> load(const std::string& url, Callback onLoaded);
};

}  // namespace platform
