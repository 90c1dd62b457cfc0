/*
 * Declares a mutable colour whose channels are fractions, together with static helpers on packed
 * Ints. The two forms meet in get24, which packs the fields, and set24, which fills them from
 * three bytes.
 */
#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils {

// A colour as three channel fractions, and the functions on packed 0xRRGGBB Ints.
class RGB : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int BLACK = 0x000000;
    static constexpr rt::Int WHITE = 0xFFFFFF;
    static constexpr rt::Int RED = 0xFF0000;
    static constexpr rt::Int GREEN = 0x00FF00;
    static constexpr rt::Int BLUE = 0x0000FF;
    static constexpr rt::Int CYAN = 0x00FFFF;
    static constexpr rt::Int MAGENTA = 0xFF00FF;
    static constexpr rt::Int YELLOW = 0xFFFF00;

    // Without arguments this is black; explicit stops a single number from silently becoming a
    // colour with only red set.
    explicit RGB(rt::Float r = 0, rt::Float g = 0, rt::Float b = 0) : r(r), g(g), b(b) {}

    void set(rt::Float nr, rt::Float ng, rt::Float nb);
    rt::Int getR8() const;
    rt::Int getG8() const;
    rt::Int getB8() const;
    rt::Int get24() const;
    void set24(rt::Int r8, rt::Int g8, rt::Int b8);
    // Note the order: output before t (ARGB's lerp takes t first).
    void lerp(const std::shared_ptr<RGB>& target, const std::shared_ptr<RGB>& output, rt::Float t) const;
    std::shared_ptr<RGB> copy(const std::shared_ptr<RGB>& target) const;

    // Despite the set in their names, the static functions change nothing: they return a packed
    // Int that the caller must store.
    static rt::Int setRGBi(rt::Int r, rt::Int g, rt::Int b);
    static rt::Int setRGBf(rt::Float r, rt::Float g, rt::Float b);
    static rt::Int getR(rt::Int c);
    static rt::Int getG(rt::Int c);
    static rt::Int getB(rt::Int c);
    static rt::Float getRf(rt::Int c);
    static rt::Float getGf(rt::Int c);
    static rt::Float getBf(rt::Int c);
    static rt::Int setR(rt::Int c, rt::Int r);
    static rt::Int setRf(rt::Int c, rt::Float f);
    static rt::Int setG(rt::Int c, rt::Int g);
    static rt::Int setGf(rt::Int c, rt::Float f);
    static rt::Int setB(rt::Int c, rt::Int b);
    static rt::Int setBf(rt::Int c, rt::Float f);

    // Stored as given: neither the constructor nor set() limits the range, so lerp can leave
    // values outside 0 to 1.
    rt::Float r = 0;
    rt::Float g = 0;
    rt::Float b = 0;
};

}  // namespace tindral::utils
