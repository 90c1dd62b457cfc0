#include "tindral/utils/ColorDeficiencyTypes.h"

#include <string>

#include "runtime/ClassBuilder.h"
#include "runtime/EnumNames.h"

namespace tindral::utils {

namespace {

using T = ColorDeficiencyTypes;
// clang-format off
constexpr auto NAMES = rt::enumNames<T>({
    {"Protanopia",    T::Protanopia},
    {"Protanomaly",   T::Protanomaly},
    {"Deuteranopia",  T::Deuteranopia},
    {"Deuteranomaly", T::Deuteranomaly},
    {"Tritanopia",    T::Tritanopia},
    {"Tritanomaly",   T::Tritanomaly},
    {"Achromatopsia", T::Achromatopsia},
    {"Achromatomaly", T::Achromatomaly},
});
// clang-format on

// The index of the named value, null for any other name.
rt::Dynamic createByName(std::string name) {
    auto value = ColorDeficiencyTypesClass::fromName(name);
    return value ? rt::Dynamic(static_cast<rt::Int>(*value)) : rt::Dynamic();
}

}  // namespace

std::optional<ColorDeficiencyTypes> ColorDeficiencyTypesClass::fromName(std::string_view name) {
    return NAMES.value(name);
}

}  // namespace tindral::utils

RT_CLASS_BEGIN_NAMED(tindral::utils::ColorDeficiencyTypesClass, "com.tindral.utils.ColorDeficiencyTypes")
    // Each value by its name, in declaration order.
    for (const auto& row : tindral::utils::NAMES) table.staticField(std::string(row.name), &row.value);
    table.staticMethod("createByName", &tindral::utils::createByName);
RT_CLASS_END()
