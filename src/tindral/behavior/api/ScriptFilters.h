#pragma once

#include <memory>
#include <optional>

#include "runtime/Types.h"

namespace platform {
class ColorMatrixFilter;
}

namespace tindral::behavior::api {

// The script operations that make colour filters for actors and images. Each call builds a new filter over a new
// matrix. Static members of Script.
struct ScriptFilters {
    static std::shared_ptr<platform::ColorMatrixFilter> createGrayscaleFilter();
    static std::shared_ptr<platform::ColorMatrixFilter> createSepiaFilter();
    static std::shared_ptr<platform::ColorMatrixFilter> createNegativeFilter();
    // A null amount tints fully (1).
    static std::shared_ptr<platform::ColorMatrixFilter> createTintFilter(rt::Int color,
                                                                         std::optional<rt::Float> amount = 1.0);
    static std::shared_ptr<platform::ColorMatrixFilter> createHueFilter(rt::Float h);
    // Percentages: 100 leaves saturation unchanged; brightness 75 adds 0.75 x 255 to red, green and blue.
    static std::shared_ptr<platform::ColorMatrixFilter> createSaturationFilter(rt::Float s);
    static std::shared_ptr<platform::ColorMatrixFilter> createBrightnessFilter(rt::Float b);

    template <class Table>
    static void byName(Table& table) {
        table.staticMethod("createGrayscaleFilter", &createGrayscaleFilter);
        table.staticMethod("createSepiaFilter", &createSepiaFilter);
        table.staticMethod("createNegativeFilter", &createNegativeFilter);
        table.staticMethod("createTintFilter", &createTintFilter);
        table.staticMethod("createHueFilter", &createHueFilter);
        table.staticMethod("createSaturationFilter", &createSaturationFilter);
        table.staticMethod("createBrightnessFilter", &createBrightnessFilter);
    }
};

}  // namespace tindral::behavior::api
