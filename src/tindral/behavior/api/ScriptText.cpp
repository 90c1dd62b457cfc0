/*
 * Compares texts, turns character codes into text, rewrites non-ASCII text as hex escapes and
 * converts bytes to and from base64. Both base64 directions push new bits in at the low end of a
 * 32-bit accumulator and take complete groups of 6 or 8 off above the bits still waiting. The
 * by-name forms only convert between arrays of Int and platform::Bytes and leave the coding to the
 * byte forms. Nothing is kept between calls.
 */
#include "tindral/behavior/api/ScriptText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "tindral/behavior/Script.h"

namespace tindral::behavior::api {

namespace {

// The value 0 to 63 of a base64 digit, or -1 for other characters. '=' gives -1 too, so padding
// has to be cut off before digits are looked up.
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
    // Checked before the first read, so that the loop below stays inside the text.
    if (i + static_cast<std::size_t>(width) > s.size()) return -1;
    unsigned char u = byte(i);
    std::int32_t cp;
    // The smallest code point that needs this many bytes; a result below it is an overlong form.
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
            // Width 1 ends here: the caller passes it for a stray continuation byte or a lead byte
            // above 0xF7.
            return -1;
    }
    for (int k = 1; k < width; ++k) {
        unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) return -1;
        // Each continuation byte adds 6 bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29 is
        // 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return cp;
}

}  // namespace

bool ScriptText::strCompare(const std::optional<std::string>& one, const std::optional<std::string>& two,
                           rt::Int direction) {
    // A direction of 0 counts as "after". Equal texts give false either way, since both
    // comparisons are strict.
    return direction < 0 ? strCompareBefore(one, two) : strCompareAfter(one, two);
}

bool ScriptText::strCompareBefore(const std::optional<std::string>& one, const std::optional<std::string>& two) {
    return rt::text::compare(one ? &*one : nullptr, two ? &*two : nullptr) < 0;
}

bool ScriptText::strCompareAfter(const std::optional<std::string>& one, const std::optional<std::string>& two) {
    return rt::text::compare(one ? &*one : nullptr, two ? &*two : nullptr) > 0;
}

std::string ScriptText::charFromCharCode(const std::optional<rt::Int>& code) {
    if (!code) return "";
    const rt::Int c = *code;
    // Codes below 32 and from 127 to 159 give an empty text, as a null code does.
    if ((c >= 32 && c <= 126) || c >= 160) return rt::text::fromCharCode(c);
    return "";
}

std::string ScriptText::convertToPseudoUnicode(const std::string& text) {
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
        // One malformed sequence abandons the whole conversion, including what out already holds.
        if (cp < 0) return text;
        // At least four hex digits, more only as the code point needs: "~x00E9", "~x1F600".
        int shift = 12;
        while (shift < 28 && (cp >> (shift + 4)) != 0) shift += 4;
        out += "~x";
        // shift is the place of the top digit: 12 for 0xE9, and 16 for 0x1F600, which gives five
        // digits.
        for (; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 0xF];
        i += static_cast<std::size_t>(width);
    }
    return out;
}

std::string ScriptText::toBase64(const platform::Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::uint8_t b : bytes) {
        // At most 4 bits wait from earlier bytes. Older ones may run off the top, since the mask
        // reads only the 6 wanted.
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += Script::BASE_64_ENCODINGS[(bits >> count) & 0x3F];
        }
    }
    // The 2 or 4 bits left are filled up with zeros at the low end: the single byte 0x4D gives 19,
    // then 01 << 4, which is 16.
    if (count > 0) out += Script::BASE_64_ENCODINGS[(bits << (6 - count)) & 0x3F];
    switch (out.size() % 4) {
        case 2:
            out += Script::BASE_64_PADDING + Script::BASE_64_PADDING;
            break;
        case 3:
            out += Script::BASE_64_PADDING;
            break;
        default:
            break;
    }
    return out;
}

std::size_t ScriptText::base64Digits(const std::string& text) {
    const std::size_t n = text.size();
    // An '=' before the last two places stays among the digits, and fromBase64 throws on it.
    if (n >= 2 && text[n - 2] == '=') return n - 2;
    if (n >= 1 && text[n - 1] == '=') return n - 1;
    return n;
}

platform::Bytes ScriptText::fromBase64(const std::string& text) {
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
        // Fewer than 8 bits wait before a digit is added, so one digit completes at most one byte.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    // Bits short of a whole byte are dropped, such as the 4 that fill up the second digit of a
    // single byte.
    return out;
}

std::string ScriptText::toBase64ByName(const std::shared_ptr<rt::Array<rt::Int>>& bytes) {
    platform::Bytes raw;
    // A null array encodes like an empty one.
    if (bytes) {
        raw.reserve(bytes->items().size());
        // Only the low 8 bits count: -1 goes in as 255 and 256 as 0.
        for (rt::Int b : bytes->items()) raw.push_back(static_cast<std::uint8_t>(b & 0xFF));
    }
    return toBase64(raw);
}

std::shared_ptr<rt::Array<rt::Int>> ScriptText::fromBase64ByName(const std::string& text) {
    auto out = rt::Array<rt::Int>::make();
    const platform::Bytes raw = fromBase64(text);
    // Values come back as 0 to 255, so a -1 that was encoded returns as 255.
    out->items().assign(raw.begin(), raw.end());
    return out;
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptText)
    RT_STATIC_METHOD(strCompare);
    RT_STATIC_METHOD(strCompareBefore);
    RT_STATIC_METHOD(strCompareAfter);
    RT_STATIC_METHOD(charFromCharCode);
    RT_STATIC_METHOD(convertToPseudoUnicode);
    // Scripts reach the array forms under the plain names.
    table.staticMethod("toBase64", &Self::toBase64ByName);
    table.staticMethod("fromBase64", &Self::fromBase64ByName);
TINDRAL_SCRIPT_AREA_END()
