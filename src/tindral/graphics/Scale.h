#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::graphics {

// One of the five sizes the game's images are stored at, each with its own folder. The five constants are
// the only scales the system uses and are compared by identity.
class Scale : public rt::Object {
public:
    RT_CLASS()

    Scale() = default;
    explicit Scale(rt::Float value) : value(value) {}

    static const std::shared_ptr<Scale> _1X;
    static const std::shared_ptr<Scale> _1_5X;
    static const std::shared_ptr<Scale> _2X;
    static const std::shared_ptr<Scale> _3X;
    static const std::shared_ptr<Scale> _4X;

    // The constant of that exact name; any other text gives _1X.
    static std::shared_ptr<Scale> fromString(std::string_view text);

    // The asset scale for a desired scale (4, 3, 2, 1.5 or 1) among the enabled scales, which count only by
    // identity with the constants: the first of 4 (exactly), 3, 2 and 1.5 (at least) that is enabled, else _1X.
    static std::shared_ptr<Scale> choose(rt::Float desired, const rt::Array<std::shared_ptr<Scale>>& enabled);

    // The folder name, or "" for a value that is not one of the five.
    std::string toString() const override;

    rt::Float value = 0;
};

}  // namespace tindral::graphics
