/*
 * Converts between channel fractions and packed colour Ints, and registers both sets of functions
 * by name. Instance methods work on the r, g and b fields, while the static ones take a packed Int
 * and return a result without touching an object. Most of the static functions forward to ARGB;
 * the packing functions, setG and setB work on the bits here.
 */
#include "tindral/utils/RGB.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/ARGB.h"
#include "tindral/utils/ColorBytes.h"

namespace tindral::utils {

using namespace colorbytes;

void RGB::set(rt::Float nr, rt::Float ng, rt::Float nb) {
    r = nr;
    g = ng;
    b = nb;
}

rt::Int RGB::getR8() const {
    return byteOf(r);
}
rt::Int RGB::getG8() const {
    return byteOf(g);
}
rt::Int RGB::getB8() const {
    return byteOf(b);
}

rt::Int RGB::get24() const {
    // Red goes to bits 16-23, green to 8-15 and blue to 0-7, so bytes 255, 128, 0 pack to
    // 0xFF8000.
    return packed(shl(getR8(), 16) | shl(getG8(), 8) | bits(getB8()));
}

void RGB::set24(rt::Int r8, rt::Int g8, rt::Int b8) {
    // Masking wraps instead of clamping: 256 becomes 0 and 0x1FF becomes 255.
    r = fractionOf(r8 & 0xFF);
    g = fractionOf(g8 & 0xFF);
    b = fractionOf(b8 & 0xFF);
}

void RGB::lerp(const std::shared_ptr<RGB>& target, const std::shared_ptr<RGB>& output, rt::Float t) const {
    // Both ends are copied first, so output may be this object or target. t is not limited: from
    // 0.25 to 0.5, t = 2 gives 0.75.
    const RGB from = *this, to = *target;
    output->r = (to.r - from.r) * t + from.r;
    output->g = (to.g - from.g) * t + from.g;
    output->b = (to.b - from.b) * t + from.b;
}

std::shared_ptr<RGB> RGB::copy(const std::shared_ptr<RGB>& target) const {
    // Overwrites the caller's object, which must not be null, and returns that same object.
    target->set(r, g, b);
    return target;
}

rt::Int RGB::setRGBi(rt::Int r, rt::Int g, rt::Int b) {
    return packed(shl(r & 0xFF, 16) | shl(g & 0xFF, 8) | bits(b & 0xFF));
}

rt::Int RGB::setRGBf(rt::Float r, rt::Float g, rt::Float b) {
    // Clamps each fraction before packing, so the masks in setRGBi have nothing to wrap.
    return setRGBi(clampedByteOf(r), clampedByteOf(g), clampedByteOf(b));
}

rt::Int RGB::getR(rt::Int c) {
    return ARGB::getR(c);
}
rt::Int RGB::getG(rt::Int c) {
    return ARGB::getG(c);
}
rt::Int RGB::getB(rt::Int c) {
    return ARGB::getB(c);
}
rt::Float RGB::getRf(rt::Int c) {
    return ARGB::getRf(c);
}
rt::Float RGB::getGf(rt::Int c) {
    return ARGB::getGf(c);
}
rt::Float RGB::getBf(rt::Int c) {
    return ARGB::getBf(c);
}
rt::Int RGB::setR(rt::Int c, rt::Int r) {
    return ARGB::setR(c, r);
}
rt::Int RGB::setRf(rt::Int c, rt::Float f) {
    return ARGB::setRf(c, f);
}
rt::Int RGB::setG(rt::Int c, rt::Int g) {
    // Replaces bits 8-15 and keeps the rest, including any above bit 23: c = 0x112233 with g =
    // 0x1FF gives 0x11FF33.
    return packed((bits(c) & ~0xFF00u) | (shl(g, 8) & 0xFF00u));
}
rt::Int RGB::setGf(rt::Int c, rt::Float f) {
    return ARGB::setGf(c, f);
}
rt::Int RGB::setB(rt::Int c, rt::Int b) {
    return packed((bits(c) & ~0xFFu) | bits(b & 0xFF));
}
rt::Int RGB::setBf(rt::Int c, rt::Float f) {
    return ARGB::setBf(c, f);
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::RGB)
    RT_FIELD(r);
    RT_FIELD(g);
    RT_FIELD(b);
    RT_METHOD(set);
    RT_METHOD(getR8);
    RT_METHOD(getG8);
    RT_METHOD(getB8);
    RT_METHOD(get24);
    RT_METHOD(set24);
    RT_METHOD(lerp);
    RT_METHOD(copy);
    RT_STATIC_CONSTANT(BLACK);
    RT_STATIC_CONSTANT(WHITE);
    RT_STATIC_CONSTANT(RED);
    RT_STATIC_CONSTANT(GREEN);
    RT_STATIC_CONSTANT(BLUE);
    RT_STATIC_CONSTANT(CYAN);
    RT_STATIC_CONSTANT(MAGENTA);
    RT_STATIC_CONSTANT(YELLOW);
    RT_STATIC_METHOD(setRGBi);
    RT_STATIC_METHOD(setRGBf);
    RT_STATIC_METHOD(getR);
    RT_STATIC_METHOD(getG);
    RT_STATIC_METHOD(getB);
    RT_STATIC_METHOD(getRf);
    RT_STATIC_METHOD(getGf);
    RT_STATIC_METHOD(getBf);
    RT_STATIC_METHOD(setR);
    RT_STATIC_METHOD(setRf);
    RT_STATIC_METHOD(setG);
    RT_STATIC_METHOD(setGf);
    RT_STATIC_METHOD(setB);
    RT_STATIC_METHOD(setBf);
    RT_CONSTRUCTOR(rt::Float, rt::Float, rt::Float);
RT_CLASS_END()
