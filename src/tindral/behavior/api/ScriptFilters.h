#pragma once

#include <memory>
#include <optional>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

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

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
