/*
 * Converts between Int, Float and text, and divides Ints, with a defined result where plain C++
 * would overflow. Int results wrap modulo 2^32, which the code gets by working in unsigned types
 * and casting back at the end. The parsers read the longest numeric prefix after leading blanks
 * and ignore what follows; only division by zero throws.
 */
#include "runtime/Number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "runtime/Error.h"

namespace rt {

// Truncates toward zero. Casting NaN or an out-of-range value straight to Int is undefined, so the
// ranges are tested first.
Int toInt(Float x) noexcept {
    if (std::isnan(x)) return std::numeric_limits<Int>::min();
    if (x > -2147483649.0 && x < 2147483648.0) return static_cast<Int>(x);
    if (x > -9223372036854775808.0 && x < 9223372036854775808.0) {
        // Keeps the low 32 bits: 4294967297.0 becomes 1 and 2147483648.0 becomes -2147483648.
        // Beyond the 64-bit range the result is 0.
        return static_cast<Int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(x))));
    }
    return 0;
}

// Halves go up, toward positive infinity: 2.5 gives 3 and -2.5 gives -2, unlike std::round.
Float fround(Float x) noexcept {
    return std::floor(x + 0.5);
}

Int round(Float x) noexcept {
    return toInt(fround(x));
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3 and 1.0 as 1.
// NaN is handled first because printf may add a sign to it.
std::string floatToString(Float x) {
    if (std::isnan(x)) return "nan";
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.15g", x);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string intToString(Int x) {
    return std::to_string(x);
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Int> parseInt(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Unsigned, so that too many digits wrap instead of overflowing: "4294967297" reads as 1.
    std::uint32_t value = 0;
    bool any = false;
    // The prefix counts only with a hex digit after it: "0x1F" is 31, while "0x" or "0xg" falls to
    // the decimal branch and reads as 0.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        hexValue(s[i + 2]) >= 0) {
        for (i += 2; i < s.size() && hexValue(s[i]) >= 0; ++i, any = true) {
            value = value * 16u + static_cast<std::uint32_t>(hexValue(s[i]));
        }
    } else {
        for (; i < s.size() && isDigit(s[i]); ++i, any = true)
            value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    }
    if (!any) return std::nullopt;
    return static_cast<Int>(negative ? 0u - value : value);
}

Float parseFloat(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::size_t start = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, but "." and "-"
    // give NaN.
    if (digits == 0) return std::numeric_limits<Float>::quiet_NaN();
    // The exponent is taken only if it has a digit: "2e3" is 2000, while "2e+" stops before the e
    // and reads as 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    // from_chars ignores the locale; it takes no sign, which was read above.
    Float value = 0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        std::string_view number = s.substr(start, i - start);
        std::size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<Float>::infinity();
    }
    return negative ? -value : value;
}

Int idiv(Int a, Int b) {
    if (b == 0) throw TextError("Mod by 0 Error.");
    // The lowest Int divided by -1 doesn't fit in an Int and is undefined in C++; unsigned
    // negation wraps it back to itself.
    if (b == -1) return static_cast<Int>(0u - static_cast<std::uint32_t>(a));
    return a / b;
}

Int imod(Int a, Int b) {
    if (b == 0) throw TextError("Mod by 0 Error.");
    // The remainder is 0 for every a, and returning early avoids the same undefined case.
    if (b == -1) return 0;
    return a % b;
}

}  // namespace rt
