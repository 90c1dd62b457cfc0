/*
 * Each adjustment fills a temporary operation matrix that starts as the identity, and compose
 * multiplies it onto the twenty entry fields. Rows an operation does not set therefore pass their
 * channel through unchanged. The adjustments return the object itself so that calls can be
 * chained, which requires the object to be owned by a shared_ptr. identity, set and clearChannels
 * write the entries directly instead of composing, and getFilter, toArray, transformVector and
 * applyMatrix read the accumulated result. Hue rotation also uses two helper matrices that each
 * object builds once, on first need.
 */
#include "tindral/utils/ColorMatrix.h"

#include <cmath>

#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/utils/ARGB.h"
#include "tindral/utils/Mathematics.h"
#include "tindral/utils/Utils.h"

namespace tindral::utils {

namespace {

// An operation matrix that starts as the identity; rows are set one at a time.
struct Op {
    // Row i starts at 5 * i: indices 0, 6, 12 and 18 are the diagonal, and 4, 9, 14 and 19 the
    // offsets.
    rt::Float v[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    // Returns the Op for chaining; a temporary Op lives until the end of the full expression, so
    // its v stays valid during the compose call.
    Op& row(int i, rt::Float r, rt::Float g, rt::Float b, rt::Float a, rt::Float offset) {
        rt::Float* p = v + 5 * i;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
        p[4] = offset;
        return *this;
    }
    // Equal rows give red, green and blue the same value, so the result is a grey; the alpha row
    // is kept.
    Op& colorRows(rt::Float r, rt::Float g, rt::Float b, rt::Float a, rt::Float offset) {
        return row(0, r, g, b, a, offset).row(1, r, g, b, a, offset).row(2, r, g, b, a, offset);
    }
};

// M × O with the extra row (0, 0, 0, 0, 1) on both.
void multiply(const rt::Float (&m)[20], const rt::Float (&o)[20], rt::Float (&out)[20]) {
    // out must be a different array from m and o, because entries already written would be read
    // again for later columns.
    for (int i = 0; i < 4; ++i) {
        const rt::Float* mr = m + 5 * i;
        for (int j = 0; j < 5; ++j) {
            rt::Float sum = mr[0] * o[j] + mr[1] * o[5 + j] + mr[2] * o[10 + j] + mr[3] * o[15 + j];
            // The implied last row adds m's own offset to the offset column only. With m an
            // inversion (-1, 255) and o adding 25.5, the offset is -25.5 + 255 = 229.5, so 200
            // becomes 29.5: first raised to 225.5, then inverted.
            if (j == 4) sum += mr[4];
            out[5 * i + j] = sum;
        }
    }
}

// Rows of the colour-vision simulations, by ColorDeficiencyTypes index.
constexpr rt::Float deficiencyRows[8][9] = {
    {0.567, 0.433, 0, 0.558, 0.442, 0, 0, 0.242, 0.758},              // Protanopia
    {0.817, 0.183, 0, 0.333, 0.667, 0, 0, 0.125, 0.875},              // Protanomaly
    {0.625, 0.375, 0, 0.7, 0.3, 0, 0, 0.3, 0.7},                      // Deuteranopia
    {0.8, 0.2, 0, 0.258, 0.742, 0, 0, 0.142, 0.858},                  // Deuteranomaly
    {0.95, 0.05, 0, 0, 0.433, 0.567, 0, 0.475, 0.525},                // Tritanopia
    {0.967, 0.033, 0, 0, 0.733, 0.267, 0, 0.183, 0.817},              // Tritanomaly
    {0.299, 0.587, 0.114, 0.299, 0.587, 0.114, 0.299, 0.587, 0.114},  // Achromatopsia
    {0.618, 0.32, 0.062, 0.163, 0.775, 0.062, 0.163, 0.32, 0.516},    // Achromatomaly
};

}  // namespace

// Each set of three weights adds up to 1, so a grey keeps its level when reduced to luminance. The
// second set serves only initHue.
rt::Float ColorMatrix::LUMA_R = 0.212671;
rt::Float ColorMatrix::LUMA_G = 0.71516;
rt::Float ColorMatrix::LUMA_B = 0.072169;
rt::Float ColorMatrix::LUMA_R2 = 0.3086;
rt::Float ColorMatrix::LUMA_G2 = 0.6094;
rt::Float ColorMatrix::LUMA_B2 = 0.082;
rt::Float ColorMatrix::INV3 = 1.0 / 3.0;

// shared_from_this needs an existing shared_ptr owner, so a ColorMatrix on the stack cannot be
// used with the methods that return self.
std::shared_ptr<ColorMatrix> ColorMatrix::self() {
    return std::static_pointer_cast<ColorMatrix>(shared_from_this());
}

void ColorMatrix::entries(rt::Float (&out)[20]) const {
    const rt::Float e[20] = {m11, m12, m13, m14, m15, m21, m22, m23, m24, m25,
                             m31, m32, m33, m34, m35, m41, m42, m43, m44, m45};
    for (int i = 0; i < 20; ++i) out[i] = e[i];
}

// The pointer order must match the order in entries, or reading and writing back would shuffle the
// matrix.
void ColorMatrix::setEntries(const rt::Float (&in)[20]) {
    rt::Float* e[20] = {&m11, &m12, &m13, &m14, &m15, &m21, &m22, &m23, &m24, &m25,
                        &m31, &m32, &m33, &m34, &m35, &m41, &m42, &m43, &m44, &m45};
    for (int i = 0; i < 20; ++i) *e[i] = in[i];
}

// The product is built in a separate array and written back only when complete, since each new
// entry depends on several old ones.
std::shared_ptr<ColorMatrix> ColorMatrix::compose(const rt::Float (&o)[20]) {
    rt::Float m[20], out[20];
    entries(m);
    multiply(m, o, out);
    setEntries(out);
    return self();
}

std::shared_ptr<ColorMatrix> ColorMatrix::adjustBrightness(rt::Float amount) {
    return adjustBrightnessRGB(amount, amount, amount);
}

// Amounts are fractions of the full range: 0.1 adds 25.5 to a channel, and 0 changes nothing.
std::shared_ptr<ColorMatrix> ColorMatrix::adjustBrightnessRGB(rt::Float r, rt::Float g, rt::Float b) {
    return compose(Op().row(0, 1, 0, 0, 0, 255 * r).row(1, 0, 1, 0, 0, 255 * g).row(2, 0, 0, 1, 0, 255 * b).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::adjustContrast(rt::Float amount) {
    return adjustContrastRGB(amount, amount, amount);
}

// Scales around 128, which stays fixed. An amount of 0.5 gives scale 1.5 and offset -64, so 200
// becomes 236; -1 flattens the channel to 128.
std::shared_ptr<ColorMatrix> ColorMatrix::adjustContrastRGB(rt::Float r, rt::Float g, rt::Float b) {
    const rt::Float sr = 1 + r, sg = 1 + g, sb = 1 + b;
    return compose(Op().row(0, sr, 0, 0, 0, 128 * (1 - sr))
                       .row(1, 0, sg, 0, 0, 128 * (1 - sg))
                       .row(2, 0, 0, sb, 0, 128 * (1 - sb))
                       .v);
}

// Uses the same pivot, so lowering contrast also affects opaque pixels: with -0.5, alpha 255
// becomes 127.5 + 64 = 191.5.
std::shared_ptr<ColorMatrix> ColorMatrix::adjustAlphaContrast(rt::Float amount) {
    const rt::Float s = 1 + amount;
    return compose(Op().row(3, 0, 0, 0, s, 128 * (1 - s)).v);
}

// s is a factor, not a change: 1 leaves colours alone, 0 equals desaturate, and above 1
// strengthens them. Each row adds up to (1 - s) + s = 1, so greys do not move.
std::shared_ptr<ColorMatrix> ColorMatrix::adjustSaturation(rt::Float s) {
    const rt::Float lr = LUMA_R * (1 - s), lg = LUMA_G * (1 - s), lb = LUMA_B * (1 - s);
    return compose(Op().row(0, lr + s, lg, lb, 0, 0).row(1, lr, lg + s, lb, 0, 0).row(2, lr, lg, lb + s, 0, 0).v);
}

// At 0 degrees this is the identity. In each row the cosine parts cancel and so do the sine parts,
// for example 0.143 + 0.14 - 0.283 = 0, which keeps greys unchanged as long as the LUMA weights
// add up to 1.
std::shared_ptr<ColorMatrix> ColorMatrix::adjustHue(rt::Float degrees) {
    const rt::Float angle = degrees * DEG_TO_RAD;
    const rt::Float c = std::cos(angle), s = std::sin(angle);
    const rt::Float lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
    return compose(Op().row(0, lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb), 0, 0)
                       .row(1, lr - c * lr + 0.143 * s, lg + c * (1 - lg) + 0.14 * s, lb - c * lb - 0.283 * s, 0, 0)
                       .row(2, lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb, 0, 0)
                       .v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::desaturate() {
    return compose(Op().colorRows(LUMA_R, LUMA_G, LUMA_B, 0, 0).v);
}

// Mixes the original colour, weighted 1 - amount, with its luminance multiplied by the tint. With
// 0xFF8000 and amount 1, red becomes the luminance, green about 0.502 of it and blue 0. The top
// byte of rgb is ignored.
std::shared_ptr<ColorMatrix> ColorMatrix::colorize(rt::Int rgb, rt::Float amount) {
    const rt::Float r = ((rgb >> 16) & 0xFF) * 0.00392156862745098;
    const rt::Float g = ((rgb >> 8) & 0xFF) * 0.00392156862745098;
    const rt::Float b = (rgb & 0xFF) * 0.00392156862745098;
    const rt::Float i = 1 - amount;
    return compose(Op().row(0, i + amount * r * LUMA_R, amount * r * LUMA_G, amount * r * LUMA_B, 0, 0)
                       .row(1, amount * g * LUMA_R, i + amount * g * LUMA_G, amount * g * LUMA_B, 0, 0)
                       .row(2, amount * b * LUMA_R, amount * b * LUMA_G, i + amount * b * LUMA_B, 0, 0)
                       .v);
}

// Each colour x becomes 255 - x; composing it twice cancels out, since the offset becomes -255 +
// 255 = 0.
std::shared_ptr<ColorMatrix> ColorMatrix::invert() {
    return compose(Op().row(0, -1, 0, 0, 0, 255).row(1, 0, -1, 0, 0, 255).row(2, 0, 0, -1, 0, 255).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::invertAlpha() {
    return compose(Op().row(3, 0, 0, 0, -1, 255).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::luminance2Alpha() {
    return rgb2Alpha(LUMA_R, LUMA_G, LUMA_B);
}

std::shared_ptr<ColorMatrix> ColorMatrix::averageRGB2Alpha() {
    return rgb2Alpha(INV3, INV3, INV3);
}

// Colour becomes solid white and alpha the weighted sum of the input's red, green and blue; the
// old alpha is discarded. With weights adding up to 1, white turns opaque and black fully
// transparent.
std::shared_ptr<ColorMatrix> ColorMatrix::rgb2Alpha(rt::Float r, rt::Float g, rt::Float b) {
    return compose(Op().colorRows(0, 0, 0, 0, 255).row(3, r, g, b, 0, 0).v);
}

// The weights are not normalised, so a sum above 1 brightens the grey.
std::shared_ptr<ColorMatrix> ColorMatrix::average(rt::Float r, rt::Float g, rt::Float b) {
    return compose(Op().colorRows(r, g, b, 0, 0).v);
}

// Computes f * (luminance - t), with t on the 0 … 255 scale. For t = 128 and f = 256, luminance
// 128 gives 0 and 129 gives 256, a hard edge once clamped; a smaller f gives a softer ramp.
std::shared_ptr<ColorMatrix> ColorMatrix::threshold(rt::Float t, rt::Float f) {
    return compose(Op().colorRows(f * LUMA_R, f * LUMA_G, f * LUMA_B, 0, -f * t).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::thresholdAlpha(rt::Float t, rt::Float f) {
    return compose(Op().row(3, 0, 0, 0, f, -f * t).v);
}

// The default masks select each channel for itself and so compose the identity.
std::shared_ptr<ColorMatrix> ColorMatrix::setChannels(rt::Int r, rt::Int g, rt::Int b, rt::Int a) {
    Op op;
    const rt::Int masks[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        const rt::Int m = masks[i] & 15;
        const int n = (m & 1) + ((m >> 1) & 1) + ((m >> 2) & 1) + ((m >> 3) & 1);
        // An empty mask gives weight 0, avoiding a division by zero, and its output is 0. Mask 3
        // has two bits, so red and green each count half.
        const rt::Float w = n == 0 ? 0 : 1.0 / n;
        op.row(i, (m & 1) ? w : 0, (m & 2) ? w : 0, (m & 4) ? w : 0, (m & 8) ? w : 0, 0);
    }
    return compose(op.v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::setMultiplicators(rt::Float r, rt::Float g, rt::Float b, rt::Float a) {
    return compose(Op().row(0, r, 0, 0, 0, 0).row(1, 0, g, 0, 0, 0).row(2, 0, 0, b, 0, 0).row(3, 0, 0, 0, a, 0).v);
}

// This scales the alpha rather than replacing it: two calls with 0.5 leave a quarter.
std::shared_ptr<ColorMatrix> ColorMatrix::setAlpha(rt::Float alpha) {
    return compose(Op().row(3, 0, 0, 0, alpha, 0).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::applyColorDeficiency(ColorDeficiencyTypes kind) {
    const auto index = static_cast<rt::Int>(kind);
    // An enum made by casting an Int can hold any number, so the index is checked before the table
    // is read; an unknown kind leaves the matrix as it is.
    if (index < 0 || index > 7) return self();
    const rt::Float* k = deficiencyRows[index];
    return compose(Op().row(0, k[0], k[1], k[2], 0, 0).row(1, k[3], k[4], k[5], 0, 0).row(2, k[6], k[7], k[8], 0, 0).v);
}

// compose still calls self here, so shared ownership is needed even though nothing is returned.
void ColorMatrix::mul(const rt::Float (&values)[20]) {
    compose(values);
}

// Leaves red alone and turns the green-blue plane: at 90 degrees green becomes -blue and blue
// becomes the old green.
std::shared_ptr<ColorMatrix> ColorMatrix::rotateRed(rt::Float degrees) {
    const rt::Float a = degrees * DEG_TO_RAD, c = std::cos(a), s = std::sin(a);
    return compose(Op().row(1, 0, c, -s, 0, 0).row(2, 0, s, c, 0, 0).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::rotateGreen(rt::Float degrees) {
    const rt::Float a = degrees * DEG_TO_RAD, c = std::cos(a), s = std::sin(a);
    return compose(Op().row(0, c, 0, s, 0, 0).row(2, -s, 0, c, 0, 0).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::rotateBlue(rt::Float degrees) {
    const rt::Float a = degrees * DEG_TO_RAD, c = std::cos(a), s = std::sin(a);
    return compose(Op().row(0, c, -s, 0, 0, 0).row(1, s, c, 0, 0, 0).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::shearRed(rt::Float green, rt::Float blue) {
    return compose(Op().row(0, 1, green, blue, 0, 0).v);
}

std::shared_ptr<ColorMatrix> ColorMatrix::shearGreen(rt::Float red, rt::Float blue) {
    return compose(Op().row(1, red, 1, blue, 0, 0).v);
}

// Adds shares of red and green to blue. The same call with both signs flipped undoes it, which
// initHue uses.
std::shared_ptr<ColorMatrix> ColorMatrix::shearBlue(rt::Float red, rt::Float green) {
    return compose(Op().row(2, red, green, 1, 0, 0).v);
}

void ColorMatrix::initHue() {
    // Built once per object, so later changes to LUMA_R2, LUMA_G2 or LUMA_B2 do not reach an
    // object that has already rotated its hue.
    if (hueInitialized) return;
    hueInitialized = true;
    // pre turns the grey axis onto the blue axis and shears the luminance plane level; post undoes it.
    preHue = std::make_shared<ColorMatrix>();
    preHue->rotateRed(45);
    preHue->rotateGreen(-39.182655);
    // Must run after both rotations and before the shear, whose factors come from the rotated
    // weights. The default weights give a divisor of about 0.61 and factors of about 0.305 and
    // 0.404. The rotations have no alpha weight, so the 1.0 does not influence them.
    auto l = preHue->transformVector(Values::of({LUMA_R2, LUMA_G2, LUMA_B2, 1.0}));
    const rt::Float red = l->get(0) / l->get(2), green = l->get(1) / l->get(2);
    preHue->shearBlue(red, green);
    postHue = std::make_shared<ColorMatrix>();
    // The steps of preHue in reverse order with negated arguments, so preHue × postHue is the
    // identity up to rounding. A change to one needs the matching change in the other.
    postHue->shearBlue(-red, -green);
    postHue->rotateGreen(39.182655);
    postHue->rotateRed(-45);
}

std::shared_ptr<ColorMatrix> ColorMatrix::rotateHue(rt::Float degrees) {
    // Both helper matrices are null until this has run.
    initHue();
    rt::Float o[20];
    preHue->entries(o);
    compose(o);
    // Has to stand between the two helpers, giving M × preHue × rotation × postHue; at 0 degrees
    // the helpers cancel and M is kept up to rounding.
    rotateBlue(degrees);
    postHue->entries(o);
    return compose(o);
}

// Discards everything composed so far, but keeps the hue helpers, which do not depend on the
// entries.
std::shared_ptr<ColorMatrix> ColorMatrix::identity() {
    setEntries(Op().v);
    return self();
}

void ColorMatrix::set(const rt::Float (&values)[20]) {
    setEntries(values);
}

// Zeroes whole output rows, offset included. A zero row stays zero under later composing, so the
// channel remains cleared until identity or set replaces the entries.
std::shared_ptr<ColorMatrix> ColorMatrix::clearChannels(bool red, bool green, bool blue, bool alpha) {
    rt::Float e[20];
    entries(e);
    const bool clear[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i) {
        if (!clear[i]) continue;
        for (int j = 0; j < 5; ++j) e[5 * i + j] = 0;
    }
    setEntries(e);
    return self();
}

std::shared_ptr<platform::ColorMatrixFilter> ColorMatrix::getFilter() {
    // The matrix field does not follow the entries; within this class only getFilter refreshes it.
    toArray(matrix);
    return std::make_shared<platform::ColorMatrixFilter>(std::make_shared<Values>(matrix->items()));
}

std::shared_ptr<ColorMatrix::Values> ColorMatrix::transformVector(const std::shared_ptr<Values>& values) const {
    // All four inputs are read first because the results overwrite the same array. The results are
    // neither rounded nor clamped.
    const rt::Float r = values->get(0), g = values->get(1), b = values->get(2), a = values->get(3);
    values->set(0, m11 * r + m12 * g + m13 * b + m14 * a + m15);
    values->set(1, m21 * r + m22 * g + m23 * b + m24 * a + m25);
    values->set(2, m31 * r + m32 * g + m33 * b + m34 * a + m35);
    values->set(3, m41 * r + m42 * g + m43 * b + m44 * a + m45);
    return values;
}

// Writes indices 0 … 19 in row order into the caller's array and returns that same array.
std::shared_ptr<ColorMatrix::Values> ColorMatrix::toArray(const std::shared_ptr<Values>& values) const {
    rt::Float e[20];
    entries(e);
    for (int i = 0; i < 20; ++i) values->set(i, e[i]);
    return values;
}

std::shared_ptr<ARGB> ColorMatrix::applyMatrix(const std::shared_ptr<ARGB>& input,
                                               const std::shared_ptr<ARGB>& output) const {
    // The fields are taken as 0 … 255 values, not as the fractions that ARGB's getR8 expects, so a
    // field of 1 is almost black here.
    const rt::Float r = input->r, g = input->g, b = input->b, a = input->a;
    auto channel = [&](rt::Float w1, rt::Float w2, rt::Float w3, rt::Float w4, rt::Float offset) {
        return Utils::clamp(rt::toInt(w1 * r + w2 * g + w3 * b + w4 * a + offset + 0.5), 0, 255);
    };
    output->r = channel(m11, m12, m13, m14, m15);
    output->g = channel(m21, m22, m23, m24, m25);
    output->b = channel(m31, m32, m33, m34, m35);
    output->a = channel(m41, m42, m43, m44, m45);
    return output;
}

// b acts on a colour before a. Both operands are copied out before result is written.
std::shared_ptr<ColorMatrix> ColorMatrix::mulMatrixMatrix(const std::shared_ptr<ColorMatrix>& a,
                                                          const std::shared_ptr<ColorMatrix>& b,
                                                          const std::shared_ptr<ColorMatrix>& result) {
    rt::Float ea[20], eb[20], out[20];
    a->entries(ea);
    b->entries(eb);
    multiply(ea, eb, out);
    result->setEntries(out);
    return result;
}

// t = 0 gives a and t = 1 gives b; values outside that range extrapolate. Halfway between the
// identity and an inversion, the colour weights cancel and the offset is 127.5, a flat grey.
std::shared_ptr<ColorMatrix> ColorMatrix::blendMatrixMatrix(const std::shared_ptr<ColorMatrix>& a,
                                                            const std::shared_ptr<ColorMatrix>& b,
                                                            const std::shared_ptr<ColorMatrix>& result, rt::Float t) {
    rt::Float ea[20], eb[20], out[20];
    a->entries(ea);
    b->entries(eb);
    for (int i = 0; i < 20; ++i) out[i] = ea[i] * (1 - t) + eb[i] * t;
    result->setEntries(out);
    return result;
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::ColorMatrix)
    RT_FIELD(m11);
    RT_FIELD(m12);
    RT_FIELD(m13);
    RT_FIELD(m14);
    RT_FIELD(m15);
    RT_FIELD(m21);
    RT_FIELD(m22);
    RT_FIELD(m23);
    RT_FIELD(m24);
    RT_FIELD(m25);
    RT_FIELD(m31);
    RT_FIELD(m32);
    RT_FIELD(m33);
    RT_FIELD(m34);
    RT_FIELD(m35);
    RT_FIELD(m41);
    RT_FIELD(m42);
    RT_FIELD(m43);
    RT_FIELD(m44);
    RT_FIELD(m45);
    RT_FIELD(matrix);
    RT_FIELD(preHue);
    RT_FIELD(postHue);
    RT_FIELD(hueInitialized);
    // The single-axis rotations, the shears, initHue, mul and set have no entry in this list.
    RT_METHOD(adjustBrightness);
    RT_METHOD(adjustBrightnessRGB);
    RT_METHOD(adjustContrast);
    RT_METHOD(adjustContrastRGB);
    RT_METHOD(adjustAlphaContrast);
    RT_METHOD(adjustSaturation);
    RT_METHOD(adjustHue);
    RT_METHOD(desaturate);
    RT_METHOD(colorize);
    RT_METHOD(invert);
    RT_METHOD(invertAlpha);
    RT_METHOD(luminance2Alpha);
    RT_METHOD(averageRGB2Alpha);
    RT_METHOD(rgb2Alpha);
    RT_METHOD(average);
    RT_METHOD(threshold);
    RT_METHOD(thresholdAlpha);
    RT_METHOD(setChannels);
    RT_METHOD(setMultiplicators);
    RT_METHOD(setAlpha);
    RT_METHOD(applyColorDeficiency);
    RT_METHOD(rotateHue);
    RT_METHOD(identity);
    RT_METHOD(clearChannels);
    RT_METHOD(getFilter);
    RT_METHOD(transformVector);
    RT_METHOD(toArray);
    RT_METHOD(applyMatrix);
    // These are writable variables read at each call, so a new weight affects later adjustments
    // but not entries already composed.
    RT_STATIC(LUMA_R);
    RT_STATIC(LUMA_G);
    RT_STATIC(LUMA_B);
    RT_STATIC(LUMA_R2);
    RT_STATIC(LUMA_G2);
    RT_STATIC(LUMA_B2);
    RT_STATIC(INV3);
    RT_STATIC_METHOD(mulMatrixMatrix);
    RT_STATIC_METHOD(blendMatrixMatrix);
RT_CLASS_END()
