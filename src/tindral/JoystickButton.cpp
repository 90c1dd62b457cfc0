/*
 * Turns the text of a gamepad input into a small integer array and keeps one shared object per
 * text. A lookup goes to the cache first; on a miss the text is split into an optional device
 * prefix and an input part, which is read as an axis, a hat direction or a plain button number.
 * Input::multipleGamepadsEnabled decides whether a prefix is expected, and it is consulted only on
 * a miss, so it has to be set before the first lookup of a text.
 */
#include "tindral/JoystickButton.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "runtime/ClassBuilder.h"
#include "tindral/Input.h"

namespace tindral {

namespace {

// The leading decimal integer of a text (an optional sign, then digits); 0 when it starts with no number.
rt::Int leadingInt(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    // Only one sign is consumed, so "-12 x" gives -12 while "--1" stops at the second sign and
    // gives 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::int64_t n = 0;
    // The cast matters because isdigit is undefined for a negative char, which a non-ASCII byte
    // can be.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        n = n * 10 + (s[i] - '0');
        if (n > 2147483648LL) n = 2147483648LL;  // saturate: a hostile id must not overflow
    }
    if (negative) n = -n;
    // The cap is one above INT32_MAX so that -2147483648 survives; the positive case is clamped to
    // 2147483647.
    return static_cast<rt::Int>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

std::shared_ptr<rt::StringMap<std::shared_ptr<JoystickButton>>> JoystickButton::cacheFromID =
    std::make_shared<rt::StringMap<std::shared_ptr<JoystickButton>>>();

// Repeated calls with one text return the same object, so a change made to its array is seen by
// every holder. With several gamepads on, "1, -axis 0" gives device 1, rest "-axis 0" and the
// array [1, 0, 0, -1].
std::shared_ptr<JoystickButton> JoystickButton::fromID(const std::string& id) {
    if (auto cached = cacheFromID->get(id)) return cached;
    auto button = std::make_shared<JoystickButton>();
    button->id = id;
    std::string_view rest = id;
    rt::Int device = 0;
    if (Input::multipleGamepadsEnabled) {
        std::size_t comma = rest.find(',');
        device = leadingInt(rest.substr(0, comma));
        // The input part starts two characters after the comma, past the blank. The size check
        // keeps substr from throwing on a text such as "1,"; there, and when no comma exists, the
        // rest is empty and ends up as button 0 of that device.
        rest = comma == std::string_view::npos || comma + 2 > rest.size() ? std::string_view() : rest.substr(comma + 2);
    }
    if (rest.find("axis") != std::string_view::npos) {
        std::size_t blank = rest.rfind(' ');
        // The index follows the last blank, so "+axis 12" gives 12; with no blank, parsing starts
        // at the word itself and gives 0 for "axis".
        rt::Int index = leadingInt(blank == std::string_view::npos ? rest : rest.substr(blank + 1));
        // Anything but a leading '+' counts as the negative direction, including a text with no
        // sign.
        rt::Int direction = !rest.empty() && rest[0] == '+' ? 1 : -1;
        button->a = rt::Array<rt::Int>::of({device, AXIS, index, direction});
    } else if (rest.find("hat") != std::string_view::npos) {
        // The third number picks the hat component, 0 horizontal or 1 vertical, and the fourth its
        // sign, with up negative: "up hat" gives [0, 1, 1, -1]. An unknown word gets direction 0.
        std::string_view word = rest.substr(0, rest.find(' '));
        if (word == "down")
            button->a = rt::Array<rt::Int>::of({device, HAT, 1, 1});
        else if (word == "left")
            button->a = rt::Array<rt::Int>::of({device, HAT, 0, -1});
        else if (word == "right")
            button->a = rt::Array<rt::Int>::of({device, HAT, 0, 1});
        else if (word == "up")
            button->a = rt::Array<rt::Int>::of({device, HAT, 1, -1});
        else
            button->a = rt::Array<rt::Int>::of({device, HAT, 0, 0});
    } else {
        button->a = rt::Array<rt::Int>::of({device, BUTTON, leadingInt(rest)});
    }
    cacheFromID->set(id, button);
    return button;
}

}  // namespace tindral

RT_CLASS_BEGIN(tindral::JoystickButton)
    RT_STATIC(cacheFromID);
    RT_STATIC_METHOD(fromID);
    RT_FIELD(id);
    RT_FIELD(a);
    RT_METHOD(equals);
RT_CLASS_END()
