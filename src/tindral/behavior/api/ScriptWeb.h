#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/Files.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Types.h"

namespace platform {
class Event;
}

namespace tindral::behavior::api {

// The script operations for random numbers, text comparison and conversion, base64 and the web. Static members
// of Script; the by-name forms of the byte operations take and give an array of Int.
struct ScriptWeb {
    static inline const std::string BASE_64_ENCODINGS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static inline const std::string BASE_64_PADDING = "=";
    // The social network's status page, to which simpleTweet appends the proposed text, URL-encoded.
    static inline const std::string STATUS_ENDPOINT = "https://twitter.com/intent/tweet?text=";

    // A whole number from min(low, high) to max(low, high), both included, for any two Ints.
    static rt::Int randomInt(rt::Int low, rt::Int high);
    static rt::Float randomFloat();
    static rt::Float randomFloatBetween(rt::Float low, rt::Float high);

    // Texts compare code unit by code unit, a prefix first, a null text first.
    static bool strCompare(const std::optional<std::string>& one, const std::optional<std::string>& two,
                           rt::Int direction);
    static bool strCompareBefore(const std::optional<std::string>& one, const std::optional<std::string>& two);
    static bool strCompareAfter(const std::optional<std::string>& one, const std::optional<std::string>& two);
    static std::string charFromCharCode(const std::optional<rt::Int>& code);
    // Every character above 127 of the UTF-8 text becomes "~x" and at least four upper-case hex digits; text that
    // is not valid UTF-8 comes back unchanged.
    static std::string convertToPseudoUnicode(const std::string& text);

    static std::string toBase64(const platform::Bytes& bytes);
    // Throws rt::TextError "BaseCode : invalid encoded char" for a character outside the alphabet.
    static platform::Bytes fromBase64(const std::string& text);
    // The number of base-64 digits of text, its padding left out.
    static std::size_t base64Digits(const std::string& text);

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

    // The by-name forms of the byte operations.
    static std::string toBase64ByName(const std::shared_ptr<rt::Array<rt::Int>>& bytes);
    static std::shared_ptr<rt::Array<rt::Int>> fromBase64ByName(const std::string& text);

    // Adds the family's by-name entries to the script's table.
    template <class Table>
    static void byName(Table& table) {
        table.staticMethod("randomInt", &randomInt);
        table.staticMethod("randomFloat", &randomFloat);
        table.staticMethod("randomFloatBetween", &randomFloatBetween);
        table.staticMethod("strCompare", &strCompare);
        table.staticMethod("strCompareBefore", &strCompareBefore);
        table.staticMethod("strCompareAfter", &strCompareAfter);
        table.staticMethod("charFromCharCode", &charFromCharCode);
        table.staticMethod("convertToPseudoUnicode", &convertToPseudoUnicode);
        table.staticMethod("toBase64", &toBase64ByName);
        table.staticMethod("fromBase64", &fromBase64ByName);
        table.staticMethod("openURLInBrowser", &openURLInBrowser);
        table.staticMethod("visitURL", &visitURL);
        table.staticMethod("postToURL", &postToURL);
        table.staticMethod("defaultURLHandler", &defaultURLHandler);
        table.staticMethod("simpleTweet", &simpleTweet);
        table.staticMethod("gameURL", &gameURL);
    }
};

}  // namespace tindral::behavior::api
