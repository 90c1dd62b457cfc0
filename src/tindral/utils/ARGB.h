#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils {

// A colour as four channel fractions (0 … 1 by the accessors' convention; nothing enforces it), and the functions
// that read and write channels of packed 0xAARRGGBB Ints.
class ARGB : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int BLACK = static_cast<rt::Int>(0xFF000000u);
    static constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);
    static constexpr rt::Int RED = static_cast<rt::Int>(0xFFFF0000u);
    static constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF00FF00u);
    static constexpr rt::Int BLUE = static_cast<rt::Int>(0xFF0000FFu);
    static constexpr rt::Int CYAN = static_cast<rt::Int>(0xFF00FFFFu);
    static constexpr rt::Int MAGENTA = static_cast<rt::Int>(0xFFFF00FFu);
    static constexpr rt::Int YELLOW = static_cast<rt::Int>(0xFFFFFF00u);

    explicit ARGB(rt::Float a = 0, rt::Float r = 0, rt::Float g = 0, rt::Float b = 0) : a(a), r(r), g(g), b(b) {}

    void set(rt::Float na, rt::Float nr, rt::Float ng, rt::Float nb);
    rt::Int getA8() const;
    rt::Int getR8() const;
    rt::Int getG8() const;
    rt::Int getB8() const;
    // The bytes are not masked: one outside 0 … 255 spills into its neighbour's bits.
    rt::Int get24() const;
    rt::Int get32() const;
    // Only the low 8 bits of each argument count.
    void set24(rt::Int r8, rt::Int g8, rt::Int b8);
    void set32(rt::Int a8, rt::Int r8, rt::Int g8, rt::Int b8);
    // output = this + (target - this) * t, channel by channel; output may be this or target.
    void lerp(const std::shared_ptr<ARGB>& target, rt::Float t, const std::shared_ptr<ARGB>& output) const;
    std::shared_ptr<ARGB> copy(const std::shared_ptr<ARGB>& target) const;

    static rt::Int setARGBi(rt::Int a, rt::Int r, rt::Int g, rt::Int b);
    static rt::Int setARGBf(rt::Float a, rt::Float r, rt::Float g, rt::Float b);
    static std::shared_ptr<ARGB> toARGB(rt::Int c);
    static rt::Int getRGB(rt::Int c);
    static rt::Int setRGB(rt::Int c, rt::Int r, rt::Int g, rt::Int b);
    static rt::Int getA(rt::Int c);
    static rt::Int getR(rt::Int c);
    static rt::Int getG(rt::Int c);
    static rt::Int getB(rt::Int c);
    static rt::Float getAf(rt::Int c);
    static rt::Float getRf(rt::Int c);
    static rt::Float getGf(rt::Int c);
    static rt::Float getBf(rt::Int c);
    static rt::Int setA(rt::Int c, rt::Int a);
    static rt::Int setAf(rt::Int c, rt::Float f);
    static rt::Int setR(rt::Int c, rt::Int r);
    static rt::Int setRf(rt::Int c, rt::Float f);
    // g and b are not masked here (unlike RGB's).
    static rt::Int setG(rt::Int c, rt::Int g);
    static rt::Int setGf(rt::Int c, rt::Float f);
    static rt::Int setB(rt::Int c, rt::Int b);
    static rt::Int setBf(rt::Int c, rt::Float f);

    rt::Float a = 0;
    rt::Float r = 0;
    rt::Float g = 0;
    rt::Float b = 0;
};

}  // namespace tindral::utils
