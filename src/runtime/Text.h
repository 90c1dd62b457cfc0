#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Types.h"

// Text is UTF-8 in std::string; lengths, positions, char codes and order count UTF-16 code units. A character
// outside the basic plane is two units. A lone surrogate (from cutting a pair) is kept as its 3-byte form.
namespace rt::text {

bool isAscii(std::string_view s) noexcept;

Int length(std::string_view s) noexcept;

// The code unit at a position, nothing outside the text.
std::optional<Int> charCodeAt(std::string_view s, Int index) noexcept;

// The unit at a position as a text of its own; "" outside the text.
std::string charAt(std::string_view s, Int index);

// The text of one code unit or code point (a surrogate pair's code point gives both units).
std::string fromCharCode(Int code);

// From pos (negative counts from the end) for len units, or to the end; a negative len gives "".
std::string substr(std::string_view s, Int pos, std::optional<Int> len = std::nullopt);

// The units from start up to end (both clamped to the text, swapped when reversed).
std::string substring(std::string_view s, Int start, std::optional<Int> end = std::nullopt);

// Unit position of the first match at or after start, -1 when absent.
Int indexOf(std::string_view s, std::string_view sub, Int start = 0) noexcept;
Int lastIndexOf(std::string_view s, std::string_view sub, std::optional<Int> start = std::nullopt) noexcept;

// By code unit; a prefix sorts first. Negative, 0 or positive.
int compare(std::string_view a, std::string_view b) noexcept;
// A null text sorts before every other.
int compare(const std::string* a, const std::string* b) noexcept;

std::vector<std::string> split(std::string_view s, std::string_view delimiter);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replace(std::string_view s, std::string_view from, std::string_view to);
bool startsWith(std::string_view s, std::string_view prefix) noexcept;
bool endsWith(std::string_view s, std::string_view suffix) noexcept;
// Blanks are the ASCII space, tab, line feed, carriage return, vertical tab and form feed.
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// ASCII letters only; other characters stay as they are.
std::string toUpperCase(std::string_view s);
std::string toLowerCase(std::string_view s);

std::u16string toUtf16(std::string_view s);
std::string fromUtf16(std::u16string_view s);
// Bytes read from outside: every invalid sequence becomes U+FFFD, so the result is safe for every operation.
std::string fromUtf8Lossy(std::string_view bytes);
bool isValidUtf8(std::string_view bytes) noexcept;

}  // namespace rt::text
