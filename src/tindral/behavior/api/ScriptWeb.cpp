/*
 * Opens pages in the browser and sends GET and POST requests for scripts. Both kinds of request go
 * through startRequest, which attaches the completion handler and gives back the loader, or null
 * when the request could not be made. A POST also puts a task on the engine's list that closes the
 * loader after POST_TIMEOUT_MS, while a GET gets no such limit. simpleTweet makes no request
 * itself: it builds an address and hands it to openURLInBrowser.
 */
#include "tindral/behavior/api/ScriptWeb.h"

#include <memory>

#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLOpener.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLVariables.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"

namespace tindral::behavior::api {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};
constexpr rt::Int POST_TIMEOUT_MS = 500;

// Works on bytes, so a multi-byte UTF-8 character becomes several escapes: bytes C3 A9 give
// "%C3%A9". The loop variable must stay unsigned, because a negative char would index outside the
// hex table.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' ||
                    c == '\'' || c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Starts the request with the handler on its "complete" event; a text error while preparing it is traced and
// swallowed. The loader, or null when the request could not be made.
std::shared_ptr<platform::URLLoader> startRequest(const std::shared_ptr<platform::URLRequest>& request,
                                                  const rt::Function& handler, const char* function) {
    rt::Function onComplete = handler ? handler : rt::Function::fromLambda(&ScriptWeb::defaultURLHandler);
    try {
        auto loader = platform::URLLoader::create(request);
        loader->addEventListener("complete", onComplete);
        return loader;
    } catch (const rt::TextError&) {
        rt::trace(HERE.at(0, function), "Cannot open URL.");
        return nullptr;
    }
}

}  // namespace

void ScriptWeb::openURLInBrowser(const std::string& url) {
    platform::URLOpener::getURL(platform::URLRequest(url));
}

void ScriptWeb::visitURL(const std::string& url, const rt::Function& handler) {
    auto request = std::make_shared<platform::URLRequest>(url);
    request->method = platform::URLRequestMethod::GET;
    startRequest(request, handler, "visitURL");
}

void ScriptWeb::postToURL(const std::string& url, const std::optional<std::string>& variables,
                          const rt::Function& handler) {
    auto request = std::make_shared<platform::URLRequest>(url);
    request->method = platform::URLRequestMethod::POST;
    // The test is for presence, not content: an empty string still gets a URLVariables body.
    if (variables) request->data = std::make_shared<platform::URLVariables>(*variables);
    auto loader = startRequest(request, handler, "postToURL");
    if (!loader) return;
    auto engine = Script::engine;
    // Without an engine or its task list the request still runs, but nothing closes it after the
    // timeout.
    if (!engine || !engine->tasks) return;
    // The task holds the loader weakly: one that finished and was let go needs no closing.
    std::weak_ptr<platform::URLLoader> weak = loader;
    auto close = rt::Function::fromLambda([weak] {
        if (auto l = weak.lock()) l->close();
    });
    engine->tasks->push(std::make_shared<TimedTask>(close, POST_TIMEOUT_MS, false));
}

void ScriptWeb::defaultURLHandler(const std::shared_ptr<platform::Event>& event) {
    // A null event or a target that is not a loader leaves the traced text empty after its label.
    auto loader = event ? std::dynamic_pointer_cast<platform::URLLoader>(event->target) : nullptr;
    rt::trace(HERE.at(0, "defaultURLHandler"), "Visited URL: " + (loader ? loader->data : std::string()));
}

void ScriptWeb::simpleTweet(const std::string& message, const std::string& link) {
    // The link is encoded together with the message, so an "&" or "#" in it stays inside the text
    // parameter: "Hi!" and "a/b" give "Hi!%20a%2Fb".
    openURLInBrowser(STATUS_ENDPOINT + percentEncode(message + " " + link));
}

std::string ScriptWeb::gameURL() {
    return "";
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptWeb)
    RT_STATIC_METHOD(openURLInBrowser);
    RT_STATIC_METHOD(visitURL);
    RT_STATIC_METHOD(postToURL);
    RT_STATIC_METHOD(defaultURLHandler);
    RT_STATIC_METHOD(simpleTweet);
    RT_STATIC_METHOD(gameURL);
TINDRAL_SCRIPT_AREA_END()
