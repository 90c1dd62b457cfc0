/*
 * Flattens a request into the HttpRequest the worker takes, with the data as text in either the
 * query or the body.
 */
#include "platform/net/URLRequest.h"

namespace platform {

namespace {

// One overload for each alternative of URLRequest::Data. Strings and bytes pass through unencoded;
// only URLVariables are escaped, and a null pointer counts as no data.
struct DataText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const Bytes& bytes) const { return std::string(bytes.begin(), bytes.end()); }
    std::string operator()(const std::shared_ptr<URLVariables>& variables) const {
        return variables ? variables->toString() : std::string();
    }
};

}  // namespace

HttpRequest URLRequest::toHttpRequest() const {
    HttpRequest out;
    out.url = url;
    out.method = method;
    std::string payload = std::visit(DataText{}, data);
    if (method == URLRequestMethod::GET || method == URLRequestMethod::HEAD) {
        if (!payload.empty()) {
            // The query must stand before the fragment: "/p?x=1#top" with "y=2" becomes
            // "/p?x=1&y=2#top". Cutting the fragment first also keeps a "?" inside it from being
            // taken for a query.
            std::size_t hash = out.url.find('#');
            std::string fragment = hash == std::string::npos ? "" : out.url.substr(hash);
            if (hash != std::string::npos) out.url.erase(hash);
            out.url += (out.url.find('?') == std::string::npos ? "?" : "&") + payload + fragment;
        }
    } else {
        out.body = std::move(payload);
        out.contentType = contentType;
    }
    return out;
}

}  // namespace platform
