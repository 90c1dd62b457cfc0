/*
 * Wraps a hat's direction bits in a small value type that can be asked for each direction and
 * compared.
 */
#pragma once

#include <cstdint>

namespace platform {

// Where a joystick's hat points: a set of the four directions (two at once on a diagonal).
class JoystickHatPosition {
public:
    // The four bits have the same values as SDL's hat constants, so SdlInput can pass SDL's number
    // on without a table.
    static constexpr std::int32_t CENTER = 0;
    static constexpr std::int32_t UP = 1;
    static constexpr std::int32_t RIGHT = 2;
    static constexpr std::int32_t DOWN = 4;
    static constexpr std::int32_t LEFT = 8;

    constexpr JoystickHatPosition() = default;
    // Other bits are masked off: 3 stays up and right, while 16 becomes CENTER.
    constexpr explicit JoystickHatPosition(std::int32_t value) : value_(value & (UP | RIGHT | DOWN | LEFT)) {}

    constexpr bool left() const { return (value_ & LEFT) != 0; }
    constexpr bool right() const { return (value_ & RIGHT) != 0; }
    constexpr bool up() const { return (value_ & UP) != 0; }
    constexpr bool down() const { return (value_ & DOWN) != 0; }
    constexpr bool center() const { return value_ == CENTER; }
    constexpr std::int32_t value() const { return value_; }

    constexpr bool operator==(const JoystickHatPosition&) const = default;

private:
    std::int32_t value_ = CENTER;
};

}  // namespace platform
