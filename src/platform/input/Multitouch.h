#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How pointer input from touch screens is reported.
struct MultitouchInputMode {
    static inline const std::string NONE = "none";
    static inline const std::string TOUCH_POINT = "touchPoint";
    static inline const std::string GESTURE = "gesture";
};

// Touch support. The desktop build reports touch events: SDL delivers them from any touch screen, and a
// machine without one simply never sends any.
class Multitouch {
public:
    static inline bool supportsTouchEvents = true;
    static inline bool supportsGestureEvents = false;
    static inline std::int32_t maxTouchPoints = 10;
    static inline std::string inputMode = MultitouchInputMode::TOUCH_POINT;
};

}  // namespace platform
