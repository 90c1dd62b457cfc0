#pragma once

#include <memory>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/utils/ColorDeficiencyTypes.h"

namespace platform {
class ColorMatrixFilter;
}

namespace tindral::utils {

class ARGB;

// A 4 × 5 colour transform (rows red, green, blue, alpha; four weights and an offset on the 0 … 255 scale) into
// which adjustments are composed: each composing operation O replaces the matrix M by M × O, so the operation
// added last acts on a colour first. getFilter turns it into a colour-matrix filter.
class ColorMatrix : public rt::Object {
public:
    RT_CLASS()

    using Values = rt::Array<rt::Float>;

    static rt::Float LUMA_R, LUMA_G, LUMA_B;
    static rt::Float LUMA_R2, LUMA_G2, LUMA_B2;
    static rt::Float INV3;

    ColorMatrix() = default;

    std::shared_ptr<ColorMatrix> adjustBrightness(rt::Float amount);
    std::shared_ptr<ColorMatrix> adjustBrightnessRGB(rt::Float r, rt::Float g, rt::Float b);
    std::shared_ptr<ColorMatrix> adjustContrast(rt::Float amount);
    std::shared_ptr<ColorMatrix> adjustContrastRGB(rt::Float r, rt::Float g, rt::Float b);
    std::shared_ptr<ColorMatrix> adjustAlphaContrast(rt::Float amount);
    std::shared_ptr<ColorMatrix> adjustSaturation(rt::Float s);
    std::shared_ptr<ColorMatrix> adjustHue(rt::Float degrees);
    std::shared_ptr<ColorMatrix> desaturate();
    std::shared_ptr<ColorMatrix> colorize(rt::Int rgb, rt::Float amount = 1);
    std::shared_ptr<ColorMatrix> invert();
    std::shared_ptr<ColorMatrix> invertAlpha();
    std::shared_ptr<ColorMatrix> luminance2Alpha();
    std::shared_ptr<ColorMatrix> averageRGB2Alpha();
    std::shared_ptr<ColorMatrix> rgb2Alpha(rt::Float r, rt::Float g, rt::Float b);
    std::shared_ptr<ColorMatrix> average(rt::Float r = 0.33333333, rt::Float g = 0.33333333, rt::Float b = 0.33333333);
    std::shared_ptr<ColorMatrix> threshold(rt::Float threshold, rt::Float factor = 256);
    std::shared_ptr<ColorMatrix> thresholdAlpha(rt::Float threshold, rt::Float factor = 256);
    // Masks of the source channels feeding each output: 1 red, 2 green, 4 blue, 8 alpha, averaged.
    std::shared_ptr<ColorMatrix> setChannels(rt::Int r = 1, rt::Int g = 2, rt::Int b = 4, rt::Int a = 8);
    std::shared_ptr<ColorMatrix> setMultiplicators(rt::Float r = 1, rt::Float g = 1, rt::Float b = 1, rt::Float a = 1);
    std::shared_ptr<ColorMatrix> setAlpha(rt::Float alpha);
    std::shared_ptr<ColorMatrix> applyColorDeficiency(ColorDeficiencyTypes kind);
    void mul(const rt::Float (&values)[20]);

    // Hue rotation around the grey axis, and the rotations and shears it is made of (composing).
    std::shared_ptr<ColorMatrix> rotateHue(rt::Float degrees);
    std::shared_ptr<ColorMatrix> rotateRed(rt::Float degrees);
    std::shared_ptr<ColorMatrix> rotateGreen(rt::Float degrees);
    std::shared_ptr<ColorMatrix> rotateBlue(rt::Float degrees);
    std::shared_ptr<ColorMatrix> shearRed(rt::Float green, rt::Float blue);
    std::shared_ptr<ColorMatrix> shearGreen(rt::Float red, rt::Float blue);
    std::shared_ptr<ColorMatrix> shearBlue(rt::Float red, rt::Float green);
    void initHue();

    std::shared_ptr<ColorMatrix> identity();
    void set(const rt::Float (&values)[20]);
    std::shared_ptr<ColorMatrix> clearChannels(bool red = false, bool green = false, bool blue = false,
                                               bool alpha = false);

    // Refills `matrix` with the 20 entries and returns a filter over a copy of them, so that a later change of this
    // matrix does not reach filters already handed out.
    std::shared_ptr<platform::ColorMatrixFilter> getFilter();
    // Entries 0 … 3 (R, G, B, A; missing ones read as 0) are replaced by their transform; returns the array.
    std::shared_ptr<Values> transformVector(const std::shared_ptr<Values>& values) const;
    std::shared_ptr<Values> toArray(const std::shared_ptr<Values>& values) const;
    // input's channels on the 0 … 255 scale, rounded and clamped into output; input may be output.
    std::shared_ptr<ARGB> applyMatrix(const std::shared_ptr<ARGB>& input, const std::shared_ptr<ARGB>& output) const;

    // result = a × b (a distinct third matrix).
    static std::shared_ptr<ColorMatrix> mulMatrixMatrix(const std::shared_ptr<ColorMatrix>& a,
                                                        const std::shared_ptr<ColorMatrix>& b,
                                                        const std::shared_ptr<ColorMatrix>& result);
    static std::shared_ptr<ColorMatrix> blendMatrixMatrix(const std::shared_ptr<ColorMatrix>& a,
                                                          const std::shared_ptr<ColorMatrix>& b,
                                                          const std::shared_ptr<ColorMatrix>& result, rt::Float t);

    rt::Float m11 = 1, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
    rt::Float m21 = 0, m22 = 1, m23 = 0, m24 = 0, m25 = 0;
    rt::Float m31 = 0, m32 = 0, m33 = 1, m34 = 0, m35 = 0;
    rt::Float m41 = 0, m42 = 0, m43 = 0, m44 = 1, m45 = 0;
    std::shared_ptr<Values> matrix = std::make_shared<Values>();
    std::shared_ptr<ColorMatrix> preHue;
    std::shared_ptr<ColorMatrix> postHue;
    bool hueInitialized = false;

private:
    std::shared_ptr<ColorMatrix> self();
    // The 20 entries in row order, read and written together.
    void entries(rt::Float (&out)[20]) const;
    void setEntries(const rt::Float (&in)[20]);
    std::shared_ptr<ColorMatrix> compose(const rt::Float (&o)[20]);
};

}  // namespace tindral::utils
