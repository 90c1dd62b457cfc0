#pragma once

#include <optional>
#include <string_view>

#include "runtime/Class.h"
#include "runtime/Types.h"

namespace tindral::utils {

// The kinds of colour-vision deficiency ColorMatrix can simulate, by index.
enum class ColorDeficiencyTypes : rt::Int {
    Protanopia = 0,
    Protanomaly = 1,
    Deuteranopia = 2,
    Deuteranomaly = 3,
    Tritanopia = 4,
    Tritanomaly = 5,
    Achromatopsia = 6,
    Achromatomaly = 7,
};

// The enumeration's reflection: each value by its name (as its index), and creation from a name.
struct ColorDeficiencyTypesClass {
    static const rt::Class& staticClass();
    static std::optional<ColorDeficiencyTypes> fromName(std::string_view name);
    ColorDeficiencyTypesClass() = delete;
};

}  // namespace tindral::utils
