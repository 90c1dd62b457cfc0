/*
 * Converts colours between an object holding four channel fractions and a packed Int holding four
 * bytes. The instance methods round fractions to bytes without clamping, while the static
 * functions that take a Float clamp first and then call their byte versions. Packing shifts
 * unsigned values and casts back at the end, so a colour with alpha 128 or more is a negative Int.
 */
#include "tindral/utils/ARGB.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/ColorBytes.h"

namespace tindral::utils {

using namespace colorbytes;

void ARGB::set(rt::Float na, rt::Float nr, rt::Float ng, rt::Float nb) {
    a = na;
    r = nr;
    g = ng;
    b = nb;
}

rt::Int ARGB::getA8() const {
    return byteOf(a);
}
rt::Int ARGB::getR8() const {
    return byteOf(r);
}
rt::Int ARGB::getG8() const {
    return byteOf(g);
}
rt::Int ARGB::getB8() const {
    return byteOf(b);
}

// A red of 1.5 gives byte 383 (0x17F), whose top bit lands in bit 24, so fractions should lie in 0
// … 1 before packing.
rt::Int ARGB::get24() const {
    return packed(shl(getR8(), 16) | shl(getG8(), 8) | bits(getB8()));
}

rt::Int ARGB::get32() const {
    return packed(shl(getA8(), 24) | bits(get24()));
}

// Alpha is left alone. A byte of 128 becomes about 0.502, which getR8 rounds back to 128.
void ARGB::set24(rt::Int r8, rt::Int g8, rt::Int b8) {
    r = fractionOf(r8 & 0xFF);
    g = fractionOf(g8 & 0xFF);
    b = fractionOf(b8 & 0xFF);
}

void ARGB::set32(rt::Int a8, rt::Int r8, rt::Int g8, rt::Int b8) {
    a = fractionOf(a8 & 0xFF);
    set24(r8, g8, b8);
}

// t is not clamped: 0 gives this colour, 0.5 the midpoint, and a value above 1 runs past target.
void ARGB::lerp(const std::shared_ptr<ARGB>& target, rt::Float t, const std::shared_ptr<ARGB>& output) const {
    const ARGB from = *this, to = *target;
    output->a = (to.a - from.a) * t + from.a;
    output->r = (to.r - from.r) * t + from.r;
    output->g = (to.g - from.g) * t + from.g;
    output->b = (to.b - from.b) * t + from.b;
}

std::shared_ptr<ARGB> ARGB::copy(const std::shared_ptr<ARGB>& target) const {
    target->set(a, r, g, b);
    return target;
}

// Alpha needs no mask because the shift by 24 pushes its higher bits out; the other channels would
// spill upwards.
rt::Int ARGB::setARGBi(rt::Int a, rt::Int r, rt::Int g, rt::Int b) {
    return packed(shl(a, 24) | shl(r & 0xFF, 16) | shl(g & 0xFF, 8) | bits(b & 0xFF));
}

rt::Int ARGB::setARGBf(rt::Float a, rt::Float r, rt::Float g, rt::Float b) {
    return setARGBi(clampedByteOf(a), clampedByteOf(r), clampedByteOf(g), clampedByteOf(b));
}

std::shared_ptr<ARGB> ARGB::toARGB(rt::Int c) {
    return std::make_shared<ARGB>(getAf(c), getRf(c), getGf(c), getBf(c));
}

rt::Int ARGB::getRGB(rt::Int c) {
    return c & 0xFFFFFF;
}

// Keeps only the alpha of c. The new bytes are ORed in unmasked, so r = 256 would set alpha's
// lowest bit.
rt::Int ARGB::setRGB(rt::Int c, rt::Int r, rt::Int g, rt::Int b) {
    return packed((bits(c) & 0xFF000000u) | shl(r, 16) | shl(g, 8) | bits(b));
}

// The unsigned shift fills with zeros, so alpha 255 comes out as 255; shifting the signed Int
// would give -1.
rt::Int ARGB::getA(rt::Int c) {
    return packed(bits(c) >> 24);
}
rt::Int ARGB::getR(rt::Int c) {
    return (c >> 16) & 0xFF;
}
rt::Int ARGB::getG(rt::Int c) {
    return (c >> 8) & 0xFF;
}
rt::Int ARGB::getB(rt::Int c) {
    return c & 0xFF;
}
rt::Float ARGB::getAf(rt::Int c) {
    return fractionOf(getA(c));
}
rt::Float ARGB::getRf(rt::Int c) {
    return fractionOf(getR(c));
}
rt::Float ARGB::getGf(rt::Int c) {
    return fractionOf(getG(c));
}
rt::Float ARGB::getBf(rt::Int c) {
    return fractionOf(getB(c));
}

rt::Int ARGB::setA(rt::Int c, rt::Int a) {
    return packed((bits(c) & 0x00FFFFFFu) | shl(a, 24));
}
rt::Int ARGB::setAf(rt::Int c, rt::Float f) {
    return setA(c, clampedByteOf(f));
}
// The mask after the shift turns 256 into 0 instead of letting it reach alpha.
rt::Int ARGB::setR(rt::Int c, rt::Int r) {
    return packed((bits(c) & ~0x00FF0000u) | (shl(r, 16) & 0x00FF0000u));
}
rt::Int ARGB::setRf(rt::Int c, rt::Float f) {
    return setR(c, clampedByteOf(f));
}
rt::Int ARGB::setG(rt::Int c, rt::Int g) {
    return packed((bits(c) & ~0xFF00u) | shl(g, 8));
}
// Clamping guarantees a byte that fits, which setG needs because it does not mask.
rt::Int ARGB::setGf(rt::Int c, rt::Float f) {
    return setG(c, clampedByteOf(f));
}
rt::Int ARGB::setB(rt::Int c, rt::Int b) {
    return packed((bits(c) & 0xFFFFFF00u) | bits(b));
}
rt::Int ARGB::setBf(rt::Int c, rt::Float f) {
    return setB(c, clampedByteOf(f));
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::ARGB)
    RT_FIELD(a);
    RT_FIELD(r);
    RT_FIELD(g);
    RT_FIELD(b);
    RT_METHOD(set);
    RT_METHOD(getA8);
    RT_METHOD(getR8);
    RT_METHOD(getG8);
    RT_METHOD(getB8);
    RT_METHOD(get24);
    RT_METHOD(get32);
    RT_METHOD(set24);
    RT_METHOD(set32);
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
    RT_STATIC_METHOD(setARGBi);
    RT_STATIC_METHOD(setARGBf);
    RT_STATIC_METHOD(toARGB);
    RT_STATIC_METHOD(getRGB);
    RT_STATIC_METHOD(setRGB);
    RT_STATIC_METHOD(getA);
    RT_STATIC_METHOD(getR);
    RT_STATIC_METHOD(getG);
    RT_STATIC_METHOD(getB);
    RT_STATIC_METHOD(getAf);
    RT_STATIC_METHOD(getRf);
    RT_STATIC_METHOD(getGf);
    RT_STATIC_METHOD(getBf);
    RT_STATIC_METHOD(setA);
    RT_STATIC_METHOD(setAf);
    RT_STATIC_METHOD(setR);
    RT_STATIC_METHOD(setRf);
    RT_STATIC_METHOD(setG);
    RT_STATIC_METHOD(setGf);
    RT_STATIC_METHOD(setB);
    RT_STATIC_METHOD(setBf);
    // All four parameters are spelled out because default arguments are not part of a
    // constructor's signature.
    RT_CONSTRUCTOR(rt::Float, rt::Float, rt::Float, rt::Float);
RT_CLASS_END()
