#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// Where on the keyboard a key sits (both Shifts share a key code and differ here).
enum class KeyLocation : int { STANDARD = 0, LEFT = 1, RIGHT = 2, NUM_PAD = 3 };

// A key press or release. Auto-repeat arrives as further "keyDown" events.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, uint32_t charCode = 0,
                           uint32_t keyCode = 0, KeyLocation keyLocation = KeyLocation::STANDARD, bool ctrlKey = false,
                           bool altKey = false, bool shiftKey = false, bool controlKey = false,
                           bool commandKey = false);

    uint32_t charCode = 0;  // the character's code (UTF-16 unit) or 0
    uint32_t keyCode = 0;   // the key's code; keys with no code of their own have codes above 7000
    KeyLocation keyLocation = KeyLocation::STANDARD;
    bool ctrlKey = false;  // Ctrl, or the command key on systems that use it as the shortcut key
    bool altKey = false;
    bool shiftKey = false;
    bool controlKey = false;  // the physical Ctrl key
    bool commandKey = false;  // the system (command) key

    std::shared_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace platform
