#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpWorker.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLVariables.h"

namespace platform {

struct URLLoaderDataFormat {
    static constexpr const char* TEXT = "text";
    static constexpr const char* BINARY = "binary";
    static constexpr const char* VARIABLES = "variables";
};

// Loads what a URLRequest names, in the background. Its events arrive on the main thread during a later frame:
// "httpStatus" when an answer came, then "complete" (data set) for a 2xx or 3xx status, or "ioError" for no
// answer or an error status; "securityError" alone for an address that is not http or https. A loader being
// loaded stays alive until its events are out, even when nothing else holds it; close() ends that.
class URLLoader : public EventDispatcher {
public:
    URLLoader();
    ~URLLoader() override;

    // A new loader, loading request at once when one is given.
    static std::shared_ptr<URLLoader> create(const std::shared_ptr<URLRequest>& request = nullptr);

    // Starts loading (a load still running is closed first). The loader must be held by a shared_ptr.
    // A null request throws the text error "Null Object Reference".
    void load(const std::shared_ptr<URLRequest>& request);
    // Stops the load; none of its events will come.
    void close();
    bool loading() const { return transfer_ != nullptr; }

    // The answer's bytes (text or binary alike); for VARIABLES also decoded into variables.
    std::string data;
    std::shared_ptr<URLVariables> variables;
    std::string dataFormat = URLLoaderDataFormat::TEXT;
    std::int32_t bytesLoaded = 0;
    std::int32_t bytesTotal = 0;
    // An answer longer than this is not kept: the load ends with "ioError".
    std::size_t maxBytes = HttpRequest::DEFAULT_MAX_BODY_BYTES;

private:
    void finish(const HttpResponse& response, bool refused, const std::string& url);

    std::shared_ptr<HttpWorker::Transfer> transfer_;
    std::uint64_t generation_ = 0;  // of the current load; close and load move it on
};

}  // namespace platform
