#pragma once

#include <functional>
#include <string>

#include "platform/net/URLRequest.h"

namespace platform {

// Opens web pages in the user's browser. Only http and https addresses are opened; anything else (file:,
// javascript:, a program name) is refused and traced. The opener is replaceable so tests never start a browser.
class URLOpener {
public:
    // Receives a checked address; returns whether the system accepted it.
    using Opener = std::function<bool(const std::string& url)>;

    static bool open(const std::string& url);
    // The request's address, with its data as the query (as a GET sends it).
    static bool getURL(const URLRequest& request);

    // An empty opener restores the system one (SDL_OpenURL, which starts the browser without a shell).
    static void setOpener(Opener opener);
};

}  // namespace platform
