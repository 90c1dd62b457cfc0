/*
 * Fetches a PNG with a URLLoader and hands the decoded picture to a callback, saying nothing when
 * the load or the decoding fails.
 */
#include "platform/net/ImageLoader.h"

#include "platform/display/BitmapData.h"
#include "platform/net/URLLoader.h"
#include "runtime/Function.h"

namespace platform {

std::shared_ptr<URLLoader> ImageLoader::load(const std::string& url, Callback onLoaded) {
    auto loader = std::make_shared<URLLoader>();
    loader->dataFormat = URLLoaderDataFormat::BINARY;
    // The listener is stored in the loader, so a strong pointer in it would make the loader own
    // itself and never be freed.
    std::weak_ptr<URLLoader> weak = loader;
    loader->addEventListener(Event::COMPLETE,
                             rt::Function::fromLambda([weak, onLoaded = std::move(onLoaded)](std::shared_ptr<Event>) {
                                 auto self = weak.lock();
                                 if (!self || !onLoaded) return;
                                 const auto* bytes = reinterpret_cast<const uint8_t*>(self->data.data());
                                 if (auto picture = BitmapData::decodePNG(bytes, self->data.size())) onLoaded(picture);
                             }));
    loader->load(std::make_shared<URLRequest>(url));
    return loader;
}

}  // namespace platform
