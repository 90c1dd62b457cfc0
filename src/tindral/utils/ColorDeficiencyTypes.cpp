#include "tindral/utils/ColorDeficiencyTypes.h"

#include <array>
#include <string>
#include <utility>

#include "runtime/ClassBuilder.h"

namespace tindral::utils {

namespace {

using T = ColorDeficiencyTypes;
constexpr std::array<std::pair<std::string_view, T>, 8> names{{
    {"Protanopia", T::Protanopia},
    {"Protanomaly", T::Protanomaly},
    {"Deuteranopia", T::Deuteranopia},
    {"Deuteranomaly", T::Deuteranomaly},
    {"Tritanopia", T::Tritanopia},
    {"Tritanomaly", T::Tritanomaly},
    {"Achromatopsia", T::Achromatopsia},
    {"Achromatomaly", T::Achromatomaly},
}};

const T protanopia = T::Protanopia, protanomaly = T::Protanomaly, deuteranopia = T::Deuteranopia,
        deuteranomaly = T::Deuteranomaly, tritanopia = T::Tritanopia, tritanomaly = T::Tritanomaly,
        achromatopsia = T::Achromatopsia, achromatomaly = T::Achromatomaly;

// The index of the named value, null for any other name.
rt::Dynamic createByName(std::string name) {
    auto value = ColorDeficiencyTypesClass::fromName(name);
    return value ? rt::Dynamic(static_cast<rt::Int>(*value)) : rt::Dynamic();
}

}  // namespace

std::optional<ColorDeficiencyTypes> ColorDeficiencyTypesClass::fromName(std::string_view name) {
    for (const auto& [n, v] : names) {
        if (n == name) return v;
    }
    return std::nullopt;
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::ColorDeficiencyTypesClass, "com.tindral.utils.ColorDeficiencyTypes")
    table.staticField("Protanopia", &tindral::utils::protanopia);
    table.staticField("Protanomaly", &tindral::utils::protanomaly);
    table.staticField("Deuteranopia", &tindral::utils::deuteranopia);
    table.staticField("Deuteranomaly", &tindral::utils::deuteranomaly);
    table.staticField("Tritanopia", &tindral::utils::tritanopia);
    table.staticField("Tritanomaly", &tindral::utils::tritanomaly);
    table.staticField("Achromatopsia", &tindral::utils::achromatopsia);
    table.staticField("Achromatomaly", &tindral::utils::achromatomaly);
    table.staticMethod("createByName", &tindral::utils::createByName);
RT_CLASS_END()
