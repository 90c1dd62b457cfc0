#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/net/HttpWorker.h"
#include "platform/net/URLVariables.h"
#include "platform/system/Files.h"

namespace platform {

struct URLRequestMethod {
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";
    static constexpr const char* PUT = "PUT";
    static constexpr const char* DELETE = "DELETE";
    static constexpr const char* HEAD = "HEAD";
    static constexpr const char* OPTIONS = "OPTIONS";
};

// What to ask of a web address: the URL, the method and the data sent with it.
class URLRequest {
public:
    using Data = std::variant<std::monostate, std::string, Bytes, std::shared_ptr<URLVariables>>;

    explicit URLRequest(std::string url = "") : url(std::move(url)) {}

    std::string url;
    std::string method = URLRequestMethod::GET;
    // Sent as the body, or for GET and HEAD appended to the URL as its query.
    Data data;
    std::string contentType = "application/x-www-form-urlencoded";

    // The exchange this request stands for.
    HttpRequest toHttpRequest() const;
};

}  // namespace platform
