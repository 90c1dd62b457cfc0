/*
 * Runs one load at a time on the shared HttpWorker and turns its response into events. load hands
 * the worker a callback that holds the loader, and finish later dispatches the events and fills in
 * the results. The generation number ties a callback to its load: close and load both raise it, so
 * a late response to an abandoned load is dropped.
 */
#include "platform/net/URLLoader.h"

#include <limits>

#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/SecurityErrorEvent.h"
#include "runtime/Error.h"

namespace platform {

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() {
    if (transfer_) transfer_->cancel();
}

std::shared_ptr<URLLoader> URLLoader::create(const std::shared_ptr<URLRequest>& request) {
    auto loader = std::make_shared<URLLoader>();
    if (request) loader->load(request);
    return loader;
}

void URLLoader::load(const std::shared_ptr<URLRequest>& request) {
    if (!request) throw rt::TextError("Null Object Reference");
    // The worker's callback needs a strong pointer to keep the loader alive, which a loader on the
    // stack cannot give.
    auto self = std::dynamic_pointer_cast<URLLoader>(weak_from_this().lock());
    if (!self) throw rt::TextError("A URLLoader must be held by a shared pointer to load");
    close();
    // On a new loader close makes this 1 and the increment 2; a later close makes it 3, and the
    // callback holding 2 does nothing.
    const std::uint64_t id = ++generation_;
    HttpRequest http = request->toHttpRequest();
    http.maxBodyBytes = maxBytes;
    const bool refused = !HttpWorker::isWebURL(http.url);
    const std::string url = http.url;
    // The worker refuses such an address too; asking it anyway keeps the event asynchronous and cancellable.
    transfer_ = HttpWorker::instance().submit(std::move(http), [self, refused, url, id](const HttpResponse& response) {
        if (self->generation_ == id) self->finish(response, refused, url);
    });
}

void URLLoader::close() {
    ++generation_;
    if (!transfer_) return;
    auto running = std::move(transfer_);
    transfer_ = nullptr;
    running->cancel();
}

void URLLoader::finish(const HttpResponse& response, bool refused, const std::string& url) {
    // Cleared before any event, so listeners see loading() as false and a load they start keeps
    // its own transfer.
    transfer_ = nullptr;
    const std::uint64_t id = generation_;
    if (refused) {
        dispatchEvent(std::make_shared<SecurityErrorEvent>(SecurityErrorEvent::SECURITY_ERROR, false, false,
                                                           "Refused to load a URL that is not http or https: " + url));
        return;
    }
    // Status 0 means no answer came, so there is no status to report and only the error below
    // follows.
    if (response.status != 0) {
        auto status = std::make_shared<HTTPStatusEvent>(HTTPStatusEvent::HTTP_STATUS, false, false, response.status);
        status->responseURL = response.url;
        dispatchEvent(status);
        // A listener may have closed the loader or started another load.
        if (generation_ != id) return;
    }
    if (!response.ok()) {
        std::string why = response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
        dispatchEvent(
            std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, "Cannot load " + url + ": " + why));
        return;
    }
    // Reached on success only: a failed load leaves the data, variables and byte counts of an
    // earlier one in place.
    data = response.body;
    constexpr std::size_t LIMIT = std::numeric_limits<std::int32_t>::max();
    // The counts are 32-bit and stop at 2147483647; data itself stays whole.
    bytesLoaded = bytesTotal = static_cast<std::int32_t>(std::min(data.size(), LIMIT));
    variables = dataFormat == URLLoaderDataFormat::VARIABLES ? std::make_shared<URLVariables>(data) : nullptr;
    dispatchEvent(std::make_shared<Event>(Event::COMPLETE));
}

}  // namespace platform
