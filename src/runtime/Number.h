#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Types.h"

namespace rt {

// Truncates toward zero. NaN gives -2147483648; outside the Int range the result is the low 32 bits of the
// 64-bit truncation (0 where even that overflows, as the hardware's 64-bit conversion does for ±Inf).
Int toInt(Float x) noexcept;

// floor(x + 0.5): halves round up, also below zero (-2.5 gives -2).
Int round(Float x) noexcept;
Float fround(Float x) noexcept;

// "%.15g"; NaN prints as "nan" whatever its sign bit.
std::string floatToString(Float x);
std::string intToString(Int x);

// Leading blanks, an optional sign, then decimal digits or "0x"/"0X" and hexadecimal digits; only the leading
// digits count ("2.5" gives 2, "12px" gives 12). No digit gives nothing. Values wrap to 32 bits.
std::optional<Int> parseInt(std::string_view text) noexcept;

// Leading blanks, then the longest prefix of the form [sign] digits [. digits] [e [sign] digits], where either
// side of the point may be empty (".25", "5."). No number at the start gives NaN.
Float parseFloat(std::string_view text) noexcept;

// Integer division and remainder; a zero divisor throws TextError "Mod by 0 Error.". The remainder takes the
// dividend's sign. INT_MIN / -1 wraps to INT_MIN instead of trapping.
Int idiv(Int a, Int b);
Int imod(Int a, Int b);

}  // namespace rt
