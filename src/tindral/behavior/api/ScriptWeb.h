#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/Function.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace platform {
class Event;
}

namespace tindral::behavior::api {

// The script operations on the web: pages in the browser and requests. Static members of Script.
struct ScriptWeb {
    // The social network's status page, to which simpleTweet appends the proposed text, URL-encoded.
    static inline const std::string STATUS_ENDPOINT = "https://twitter.com/intent/tweet?text=";

    // Opens the page in the system browser: only http and https addresses, never through a shell.
    static void openURLInBrowser(const std::string& url);
    // The handler (defaultURLHandler when null) receives the loader's "complete" event.
    static void visitURL(const std::string& url, const rt::Function& handler = rt::Function());
    // An answer that has not come within 500 ms of logic time is dropped.
    static void postToURL(const std::string& url, const std::optional<std::string>& variables = std::nullopt,
                          const rt::Function& handler = rt::Function());
    static void defaultURLHandler(const std::shared_ptr<platform::Event>& event);
    static void simpleTweet(const std::string& message, const std::string& link);
    static std::string gameURL();

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
