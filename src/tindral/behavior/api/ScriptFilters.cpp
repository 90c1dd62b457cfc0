/*
 * Builds colour matrix filters in two ways: the grayscale, sepia and negative filters list their
 * matrix outright through fixed, while the others let a ColorMatrix compute it from the script's
 * arguments and then ask it for the filter.
 */
#include "tindral/behavior/api/ScriptFilters.h"

#include <initializer_list>

#include "platform/filters/ColorMatrixFilter.h"
#include "tindral/utils/ColorMatrix.h"

namespace tindral::behavior::api {

namespace {

using platform::ColorMatrixFilter;
using utils::ColorMatrix;

// Expects 20 values: four rows for the resulting red, green, blue and alpha, each with the weights
// of the source's red, green, blue and alpha followed by an offset on the 0 to 255 scale.
std::shared_ptr<ColorMatrixFilter> fixed(std::initializer_list<rt::Float> values) {
    auto matrix = std::make_shared<ColorMatrixFilter::Values>();
    matrix->items().assign(values.begin(), values.end());
    return std::make_shared<ColorMatrixFilter>(matrix);
}

}  // namespace

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createGrayscaleFilter() {
    // The weights of a row add up to 1.5, so the grey is brighter than the average: 100, 100, 100
    // becomes 150.
    return fixed({0.5, 0.5, 0.5, 0, 0,  //
                  0.5, 0.5, 0.5, 0, 0,  //
                  0.5, 0.5, 0.5, 0, 0,  //
                  0, 0, 0, 1, 0});
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createSepiaFilter() {
    // Each row averages the colour and the offsets then warm it: grey 100 becomes 130, 120, 100.
    return fixed({0.34, 0.33, 0.33, 0, 30,  //
                  0.33, 0.34, 0.33, 0, 20,  //
                  0.33, 0.33, 0.34, 0, 0,   //
                  0, 0, 0, 1, 0});
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createNegativeFilter() {
    // Each colour channel becomes 255 minus itself, so 200 turns into 55; alpha is kept.
    return fixed({-1, 0, 0, 0, 255,  //
                  0, -1, 0, 0, 255,  //
                  0, 0, -1, 0, 255,  //
                  0, 0, 0, 1, 0});
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createTintFilter(rt::Int color, std::optional<rt::Float> amount) {
    auto matrix = std::make_shared<ColorMatrix>();
    matrix->colorize(color, amount.value_or(1.0));
    return matrix->getFilter();
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createHueFilter(rt::Float h) {
    auto matrix = std::make_shared<ColorMatrix>();
    matrix->adjustHue(h);
    // A factor of 1 leaves saturation unchanged, as 100 percent does in createSaturationFilter.
    matrix->adjustSaturation(1);
    return matrix->getFilter();
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createSaturationFilter(rt::Float s) {
    auto matrix = std::make_shared<ColorMatrix>();
    // Percent to factor: 50 becomes 0.5.
    matrix->adjustSaturation(s / 100);
    return matrix->getFilter();
}

std::shared_ptr<ColorMatrixFilter> ScriptFilters::createBrightnessFilter(rt::Float b) {
    auto matrix = std::make_shared<ColorMatrix>();
    matrix->adjustBrightness(b / 100);
    return matrix->getFilter();
}

}  // namespace tindral::behavior::api
