#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte that `keep` refuses as "%" and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view text, bool (*keep)(unsigned char));
// "+" is a space and "%" with two hexadecimal digits a byte; anything else, a "%" without its digits too, stays.
std::string percentDecode(std::string_view text);

}  // namespace platform
