/*
 * Offers text operations that count in UTF-16 units over strings stored as UTF-8. Most of the work
 * rests on forEachCodePoint, which walks the bytes through decode, and on encode, which writes
 * code points back. Where positions matter, pure ASCII text is handled directly on its bytes,
 * since byte and unit positions then agree; other text is walked or converted with toUtf16, cut or
 * searched there, and turned back by fromUtf16. Searches that return no position, as in split and
 * replace, stay on the bytes.
 */
#include "runtime/Text.h"

#include <algorithm>
#include <cstring>

namespace rt::text {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isCont(unsigned char c) {
    // Continuation bytes have 10 as their top bits, so they run from 0x80 to 0xBF.
    return (c & 0xC0) == 0x80;
}

// Decodes the sequence at i (advancing it). Invalid bytes decode one at a time as U+FFFD; surrogates in
// 3-byte form are accepted, since cutting a pair in two produces them.
char32_t decode(std::string_view s, std::size_t& i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = at(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t n = s.size();
    // Leads 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes. As an
    // example, C3 A9 gives (3 << 6) | 0x29 = U+00E9.
    if (b >= 0xC2 && b <= 0xDF && i + 1 < n && isCont(at(i + 1))) {
        char32_t cp = ((b & 0x1Fu) << 6) | (at(i + 1) & 0x3Fu);
        i += 2;
        return cp;
    }
    if (b >= 0xE0 && b <= 0xEF && i + 2 < n && isCont(at(i + 1)) && isCont(at(i + 2))) {
        char32_t cp = ((b & 0x0Fu) << 12) | ((at(i + 1) & 0x3Fu) << 6) | (at(i + 2) & 0x3Fu);
        // A smaller value is an overlong form and falls through to the end. E0 80 80 thus becomes
        // three U+FFFD, one for each byte.
        if (cp >= 0x800) {
            i += 3;
            return cp;
        }
    }
    if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && isCont(at(i + 1)) && isCont(at(i + 2)) && isCont(at(i + 3))) {
        char32_t cp =
            ((b & 0x07u) << 18) | ((at(i + 1) & 0x3Fu) << 12) | ((at(i + 2) & 0x3Fu) << 6) | (at(i + 3) & 0x3Fu);
        // Rejects overlong forms and values past the last code point, such as F4 90 80 80, which
        // would be 0x110000.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    // Moving on by one byte keeps the callers' loops advancing and lets a valid sequence right
    // after the bad byte still be read.
    ++i;
    return REPLACEMENT;
}

// Surrogates are not filtered: a lone unit D83D takes the three-byte branch and becomes ED A0 BD,
// which decode reads back as the same unit.
void encode(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char16_t leadUnit(char32_t cp) {
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give the lead D83D, and its lower
    // ten, 0x200, give the trail DE00.
    return cp >= 0x10000 ? static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)) : static_cast<char16_t>(cp);
}

// The low surrogate of a code point above U+FFFF.
char16_t trailUnit(char32_t cp) {
    return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
}

// Decodes s in order, calling each(code point, its sequence's first byte, the byte after it) until it returns
// false; whether it reached the end. ASCII is decoded here, the rest by decode.
template <class Each>
bool forEachCodePoint(std::string_view s, Each&& each) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        const auto first = static_cast<unsigned char>(s[i]);
        const char32_t cp = first < 0x80 ? (++i, first) : decode(s, i);
        if (!each(cp, start, i)) return false;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool isAscii(std::string_view s) noexcept {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

Int length(std::string_view s) noexcept {
    Int units = 0;
    forEachCodePoint(s, [&](char32_t cp, std::size_t, std::size_t) {
        // A bad byte counts as one unit, as it decodes to U+FFFD. toUtf16 makes the same number of
        // units, so positions taken from either agree.
        units += cp >= 0x10000 ? 2 : 1;
        return true;
    });
    return units;
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // The byte count is enough room: one to three bytes give one unit and four bytes give two.
    out.reserve(s.size());
    forEachCodePoint(s, [&](char32_t cp, std::size_t, std::size_t) {
        out += leadUnit(cp);
        if (cp >= 0x10000) out += trailUnit(cp);
        return true;
    });
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // A lead surrogate is joined only with a trail right behind it; any other surrogate is
        // written alone. Two halves that were stored separately but stand next to each other
        // therefore come back as one four-byte character.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            encode(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            encode(out, u);
        }
    }
    return out;
}

std::optional<Int> charCodeAt(std::string_view s, Int index) noexcept {
    if (index < 0) return std::nullopt;
    Int unit = 0;
    std::optional<Int> code;
    forEachCodePoint(s, [&](char32_t cp, std::size_t, std::size_t) {
        // Here unit is the position of the code point's first unit, so a pair answers for two
        // indexes. In "a" followed by U+1F600, index 1 gives D83D and index 2 gives DE00. The scan
        // stops once a code is found, so the cost grows with the index.
        if (unit == index) code = leadUnit(cp);
        if (cp >= 0x10000 && unit + 1 == index) code = trailUnit(cp);
        unit += cp >= 0x10000 ? 2 : 1;
        return !code;
    });
    return code;
}

std::string charAt(std::string_view s, Int index) {
    auto code = charCodeAt(s, index);
    return code ? fromCharCode(*code) : std::string();
}

std::string fromCharCode(Int code) {
    std::string out;
    // Out-of-range codes become U+FFFD, as encode has no check of its own.
    if (code < 0 || code > 0x10FFFF) code = static_cast<Int>(REPLACEMENT);
    encode(out, static_cast<char32_t>(code));
    return out;
}

std::string substr(std::string_view s, Int pos, std::optional<Int> len) {
    bool ascii = isAscii(s);
    Int n = ascii ? static_cast<Int>(s.size()) : length(s);
    // With 5 units, -2 starts at 3, and -9 stops at 0.
    if (pos < 0) pos = std::max(0, n + pos);
    if (pos >= n) return {};
    Int count = len ? *len : n - pos;
    if (count <= 0) return {};
    // Limiting the count to what is left avoids adding pos and count, which could overflow for a
    // huge len.
    count = std::min(count, n - pos);
    if (ascii) return std::string(s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
    std::u16string u = toUtf16(s);
    // The cut is made in units, so it may split a pair and leave a lone surrogate at either end.
    return fromUtf16(std::u16string_view(u).substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
}

std::string substring(std::string_view s, Int start, std::optional<Int> end) {
    Int n = length(s);
    Int e = end ? *end : n;
    // Unlike in substr, a negative start means 0 here. Clamping comes before the swap, so the
    // length passed on is never negative: on "hello", 4 and 1 become 1 and 4 and give "ell".
    start = std::clamp(start, 0, n);
    e = std::clamp(e, 0, n);
    if (start > e) std::swap(start, e);
    return substr(s, start, e - start);
}

Int indexOf(std::string_view s, std::string_view sub, Int start) noexcept {
    if (start < 0) start = 0;
    if (isAscii(s) && isAscii(sub)) {
        // A start equal to the length is let through, because an empty sub is found there.
        if (static_cast<std::size_t>(start) > s.size()) return -1;
        auto at = s.find(sub, static_cast<std::size_t>(start));
        return at == std::string_view::npos ? -1 : static_cast<Int>(at);
    }
    // Byte positions would be wrong here: in "éa" the "a" is at byte 2 but at unit 1.
    std::u16string u = toUtf16(s), v = toUtf16(sub);
    if (static_cast<std::size_t>(start) > u.size()) return -1;
    auto at = u.find(v, static_cast<std::size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<Int>(at);
}

Int lastIndexOf(std::string_view s, std::string_view sub, std::optional<Int> start) noexcept {
    // Without this test a negative start would turn into a huge unsigned position and search the
    // whole text.
    if (start && *start < 0) return -1;
    if (isAscii(s) && isAscii(sub)) {
        // The start limits where a match may begin, not where it ends.
        auto at = s.rfind(sub, start ? static_cast<std::size_t>(*start) : std::string_view::npos);
        return at == std::string_view::npos ? -1 : static_cast<Int>(at);
    }
    std::u16string u = toUtf16(s), v = toUtf16(sub);
    auto at = u.rfind(v, start ? static_cast<std::size_t>(*start) : std::u16string::npos);
    return at == std::u16string::npos ? -1 : static_cast<Int>(at);
}

int compare(std::string_view a, std::string_view b) noexcept {
    std::size_t n = std::min(a.size(), b.size());
    std::size_t k = 0;
    while (k < n && a[k] == b[k]) ++k;
    // No difference within the shared length means that the shorter text sorts first, or that both
    // are equal.
    if (k == n) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    auto ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
    if (ca < 0x80 && cb < 0x80) return ca < cb ? -1 : 1;
    // Byte order is code point order; UTF-16 order differs only between a surrogate pair and the units above it.
    std::size_t start = k;
    while (start > 0 && isCont(static_cast<unsigned char>(a[start]))) --start;
    // The bytes before the difference are the same in both texts, so one start serves for both.
    std::size_t ia = start, ib = start;
    char16_t ua = leadUnit(decode(a, ia)), ub = leadUnit(decode(b, ib));
    // U+1F600 has the larger bytes, but its lead unit D83D is below U+FF5E, so it sorts first.
    if (ua != ub) return ua < ub ? -1 : 1;
    // Equal first units do not settle it: U+1F600 and U+1F601 share D83D and differ only in the
    // trail unit, so the rest is compared in full.
    std::u16string wa = toUtf16(a.substr(start)), wb = toUtf16(b.substr(start));
    int r = wa.compare(wb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compare(const std::string* a, const std::string* b) noexcept {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return compare(std::string_view(*a), std::string_view(*b));
}

std::vector<std::string> split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> out;
    if (delimiter.empty()) {
        std::u16string u = toUtf16(s);
        // A pair is split into two lone surrogates. An empty text gives no parts here, while with
        // a delimiter it gives one empty part.
        for (char16_t c : u) out.push_back(fromUtf16(std::u16string_view(&c, 1)));
        return out;
    }
    std::size_t from = 0;
    for (;;) {
        auto at = s.find(delimiter, from);
        if (at == std::string_view::npos) break;
        out.emplace_back(s.substr(from, at - from));
        // Continuing behind the match keeps matches from overlapping: "aaa" split on "aa" gives ""
        // and "a".
        from = at + delimiter.size();
    }
    // The rest is added even when empty, so "a,b," gives three parts and join can restore the
    // text.
    out.emplace_back(s.substr(from));
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::string replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) {
        // As splitting on "" and joining: "to" goes between every two units.
        return join(split(s, from), to);
    }
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        auto at = s.find(from, pos);
        if (at == std::string_view::npos) break;
        out.append(s.substr(pos, at - pos)).append(to);
        // The position moves through s, not through the output, so inserted text is not searched
        // again and replacing "a" with "aa" ends.
        pos = at + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) noexcept {
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) noexcept {
    // The size test must come first: the subtraction would wrap around for a longer suffix, and
    // substr would throw inside a noexcept function.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) {
    return ltrim(rtrim(s));
}

std::string toUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Bytes of multi-byte characters lie outside a to z, so changing single bytes cannot
        // damage them.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string toLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string fromUtf8Lossy(std::string_view bytes) {
    std::string out;
    // This is only a first guess, since one bad byte grows to the three bytes of U+FFFD.
    out.reserve(bytes.size());
    forEachCodePoint(bytes, [&](char32_t cp, std::size_t, std::size_t) {
        // A surrogate in 3-byte form is not valid UTF-8 from outside.
        encode(out, cp >= 0xD800 && cp <= 0xDFFF ? REPLACEMENT : cp);
        return true;
    });
    return out;
}

bool isValidUtf8(std::string_view bytes) noexcept {
    return forEachCodePoint(bytes, [&](char32_t cp, std::size_t start, std::size_t end) {
        // U+FFFD stands for a bad byte unless it was written out in its own 3 bytes.
        const bool written = end - start == 3 && static_cast<unsigned char>(bytes[start]) == 0xEF;
        // A bad byte spans 1 byte, while a written U+FFFD (EF BF BD) spans 3. Surrogates need
        // their own test because decode accepts them.
        return (cp != REPLACEMENT || written) && !(cp >= 0xD800 && cp <= 0xDFFF);
    });
}

}  // namespace rt::text
