#include "tindral/behavior/api/ScriptWeb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLOpener.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLVariables.h"
#include "platform/system/Random.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/behavior/TimedTask.h"

namespace tindral::behavior::api {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};
constexpr rt::Int POST_TIMEOUT_MS = 500;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The code point of the UTF-8 sequence of `width` bytes at s[i], or -1 when it is not well formed (truncated,
// a bad continuation byte, an overlong form, a surrogate or a value above U+10FFFF).
std::int32_t decodeUtf8(const std::string& s, std::size_t i, int width) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (i + static_cast<std::size_t>(width) > s.size()) return -1;
    unsigned char u = byte(i);
    std::int32_t cp;
    std::int32_t least;
    switch (width) {
        case 2:
            cp = u & 0x1F;
            least = 0x80;
            break;
        case 3:
            cp = u & 0x0F;
            least = 0x800;
            break;
        case 4:
            cp = u & 0x07;
            least = 0x10000;
            break;
        default:
            return -1;
    }
    for (int k = 1; k < width; ++k) {
        unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return cp;
}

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

rt::Int ScriptWeb::randomInt(rt::Int low, rt::Int high) {
    // In 64 bits: the span of two extreme Ints does not fit in 32.
    const std::int64_t lo = std::min(low, high);
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(high) - low) + 1;
    auto step = static_cast<std::int64_t>(std::floor(static_cast<double>(span) * platform::Random::next()));
    return static_cast<rt::Int>(lo + std::clamp<std::int64_t>(step, 0, span - 1));
}

rt::Float ScriptWeb::randomFloat() {
    return platform::Random::next();
}

rt::Float ScriptWeb::randomFloatBetween(rt::Float low, rt::Float high) {
    return std::min(low, high) + platform::Random::next() * std::abs(high - low);
}

bool ScriptWeb::strCompare(const std::optional<std::string>& one, const std::optional<std::string>& two,
                           rt::Int direction) {
    return direction < 0 ? strCompareBefore(one, two) : strCompareAfter(one, two);
}

bool ScriptWeb::strCompareBefore(const std::optional<std::string>& one, const std::optional<std::string>& two) {
    return rt::text::compare(one ? &*one : nullptr, two ? &*two : nullptr) < 0;
}

bool ScriptWeb::strCompareAfter(const std::optional<std::string>& one, const std::optional<std::string>& two) {
    return rt::text::compare(one ? &*one : nullptr, two ? &*two : nullptr) > 0;
}

std::string ScriptWeb::charFromCharCode(const std::optional<rt::Int>& code) {
    if (!code) return "";
    const rt::Int c = *code;
    if ((c >= 32 && c <= 126) || c >= 160) return rt::text::fromCharCode(c);
    return "";
}

std::string ScriptWeb::convertToPseudoUnicode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            out += static_cast<char>(u);
            ++i;
            continue;
        }
        const int width = u < 0xC0 ? 1 : u <= 0xDF ? 2 : u <= 0xEF ? 3 : u <= 0xF7 ? 4 : 1;
        const std::int32_t cp = decodeUtf8(text, i, width);
        if (cp < 0) return text;
        std::string digits;
        for (std::int32_t v = cp; v > 0; v >>= 4) digits.insert(digits.begin(), hex[v & 0xF]);
        while (digits.size() < 4) digits.insert(digits.begin(), '0');
        out += "~x" + digits;
        i += static_cast<std::size_t>(width);
    }
    return out;
}

std::string ScriptWeb::toBase64(const platform::Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::uint8_t b : bytes) {
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += BASE_64_ENCODINGS[(bits >> count) & 0x3F];
        }
    }
    if (count > 0) out += BASE_64_ENCODINGS[(bits << (6 - count)) & 0x3F];
    switch (out.size() % 4) {
        case 2:
            out += BASE_64_PADDING + BASE_64_PADDING;
            break;
        case 3:
            out += BASE_64_PADDING;
            break;
        default:
            break;
    }
    return out;
}

std::size_t ScriptWeb::base64Digits(const std::string& text) {
    const std::size_t n = text.size();
    if (n >= 2 && text[n - 2] == '=') return n - 2;
    if (n >= 1 && text[n - 1] == '=') return n - 1;
    return n;
}

platform::Bytes ScriptWeb::fromBase64(const std::string& text) {
    const std::size_t n = base64Digits(text);
    platform::Bytes out;
    out.reserve(n * 6 / 8);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0) throw rt::TextError("BaseCode : invalid encoded char");
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

std::string ScriptWeb::toBase64ByName(const std::shared_ptr<rt::Array<rt::Int>>& bytes) {
    platform::Bytes raw;
    if (bytes) {
        raw.reserve(bytes->items().size());
        for (rt::Int b : bytes->items()) raw.push_back(static_cast<std::uint8_t>(b & 0xFF));
    }
    return toBase64(raw);
}

std::shared_ptr<rt::Array<rt::Int>> ScriptWeb::fromBase64ByName(const std::string& text) {
    auto out = rt::Array<rt::Int>::make();
    const platform::Bytes raw = fromBase64(text);
    out->items().assign(raw.begin(), raw.end());
    return out;
}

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
    if (variables) request->data = std::make_shared<platform::URLVariables>(*variables);
    auto loader = startRequest(request, handler, "postToURL");
    if (!loader) return;
    auto engine = Engine::engine;
    if (!engine || !engine->tasks) return;
    // The task holds the loader weakly: one that finished and was let go needs no closing.
    std::weak_ptr<platform::URLLoader> weak = loader;
    auto close = rt::Function::fromLambda([weak] {
        if (auto l = weak.lock()) l->close();
    });
    engine->tasks->push(std::make_shared<TimedTask>(close, POST_TIMEOUT_MS, false));
}

void ScriptWeb::defaultURLHandler(const std::shared_ptr<platform::Event>& event) {
    auto loader = event ? std::dynamic_pointer_cast<platform::URLLoader>(event->target) : nullptr;
    rt::trace(HERE.at(0, "defaultURLHandler"), "Visited URL: " + (loader ? loader->data : std::string()));
}

void ScriptWeb::simpleTweet(const std::string& message, const std::string& link) {
    openURLInBrowser(STATUS_ENDPOINT + percentEncode(message + " " + link));
}

std::string ScriptWeb::gameURL() {
    return "";
}

}  // namespace tindral::behavior::api
