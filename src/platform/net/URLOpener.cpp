/*
 * Checks an address and passes it to the replacement opener if one is set, otherwise to SDL. The
 * check comes first, so a replacement also sees web addresses only.
 */
#include "platform/net/URLOpener.h"

#include <SDL.h>

#include "platform/net/HttpWorker.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

URLOpener::Opener& replacement() {
    static URLOpener::Opener opener;
    return opener;
}

}  // namespace

bool URLOpener::open(const std::string& url) {
    if (!HttpWorker::isWebURL(url)) {
        RT_TRACE("Refused to open a URL that is not http or https: " + url);
        return false;
    }
    if (const auto& opener = replacement()) return opener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

bool URLOpener::getURL(const URLRequest& request) {
    // Works on a copy: forcing GET makes toHttpRequest put the data into the query, and the
    // caller's request keeps its method.
    URLRequest asGet = request;
    asGet.method = URLRequestMethod::GET;
    return open(asGet.toHttpRequest().url);
}

void URLOpener::setOpener(Opener opener) {
    replacement() = std::move(opener);
}

}  // namespace platform
