#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/Files.h"
#include "runtime/Array.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations for text comparison and conversion and base64. Static members of Script; the by-name
// forms of the byte operations take and give an array of Int.
struct ScriptText {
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

    // The by-name forms of the byte operations.
    static std::string toBase64ByName(const std::shared_ptr<rt::Array<rt::Int>>& bytes);
    static std::shared_ptr<rt::Array<rt::Int>> fromBase64ByName(const std::string& text);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
