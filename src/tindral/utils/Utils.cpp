/*
 * Provides the shared helpers for numbers, movement, distances, packed colours, camera and sound
 * settings, along with the static state behind some of them. The movement helpers read and write
 * positions through getX, getY and setXY, so they accept display objects as well as script objects
 * with x and y fields. anchorTo and stepTowards share the static point as scratch space, so its
 * contents last only until the next such call. Volume and pan setters keep the stored value and
 * the shared sound transform in step.
 */
#include "tindral/utils/Utils.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/SoundTransform.h"
#include "platform/storage/SharedObject.h"
#include "runtime/DeepCopy.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"

namespace tindral::utils {

// Each entry of the list expands to the definition of one static with its starting value;
// resetStatics walks the same list, so a static added there is both defined and reset.
#define DEFINE(type, name, start, ...) type Utils::name = start;
TINDRAL_UTILS_STATICS(DEFINE)
#undef DEFINE

namespace {

// x and y of any object by name; display objects have them as properties of their own.
rt::Float getX(const rt::Dynamic& o) {
    // The cast gives null for anything that is not a display object, and the field is then looked
    // up by name.
    if (auto* d = dynamic_cast<platform::DisplayObject*>(o.objectPtr())) return d->x();
    return rt::reflect::field(o, "x").toFloat();
}

rt::Float getY(const rt::Dynamic& o) {
    if (auto* d = dynamic_cast<platform::DisplayObject*>(o.objectPtr())) return d->y();
    return rt::reflect::field(o, "y").toFloat();
}

void setXY(const rt::Dynamic& o, rt::Float x, rt::Float y) {
    if (auto* d = dynamic_cast<platform::DisplayObject*>(o.objectPtr())) {
        d->setX(x);
        d->setY(y);
        return;
    }
    rt::reflect::setField(o, "x", rt::Dynamic(x));
    rt::reflect::setField(o, "y", rt::Dynamic(y));
}

// Gives a null target or anchor a script error before its position is read. Callers wrap the first
// access and use the plain reference afterwards.
const rt::Dynamic& object(const rt::Dynamic& o) {
    if (o.isNull()) throw rt::TextError("Null Object Reference");
    return o;
}

}  // namespace

rt::Int Utils::sign(rt::Float value) {
    if (value < 0) return -1;
    if (value > 0) return 1;
    return 0;
}

// Moves by amount without passing the target: 9 towards 10 by 3 gives 10, and 10 towards 4 by 3
// gives 7. The amount is expected not to be negative.
rt::Float Utils::approach(rt::Float value, rt::Float target, rt::Float amount) {
    if (target > value) return std::min(value + amount, target);
    return std::max(value - amount, target);
}

rt::Float Utils::lerp(rt::Float a, rt::Float b, std::optional<rt::Float> t) {
    // A missing t means 1, which gives b; t is not limited, so values outside 0 to 1 extrapolate.
    return a + (b - a) * t.value_or(1);
}

rt::Float Utils::clamp(rt::Float value, rt::Float min, rt::Float max) {
    // Written so that NaN gives the upper bound.
    if (min < max) {
        if (value < max) return value > min ? value : min;
        return max;
    }
    // Here min is the upper bound, so the bounds may come in either order: clamp(12, 10, 0) gives
    // 10.
    if (value < min) return value > max ? value : max;
    return min;
}

rt::Float Utils::scale(rt::Float value, rt::Float min, rt::Float max, rt::Float min2, rt::Float max2) {
    // Maps 5 in 0..10 onto 100..200 as 0.5 * 100 + 100 = 150. min and max must differ, as their
    // difference is the divisor.
    return (value - min) / (max - min) * (max2 - min2) + min2;
}

rt::Float Utils::scaleClamp(rt::Float value, rt::Float min, rt::Float max, rt::Float min2, rt::Float max2) {
    // An output range that runs downwards works because clamp takes its bounds in either order: 12
    // in 0..10 onto 100..0 scales to -20 and is held at 0.
    return clamp(scale(value, min, max, min2, max2), min2, max2);
}

rt::Dynamic Utils::swap(const rt::Dynamic& current, const rt::Dynamic& a, const rt::Dynamic& b) {
    // A current value that equals neither gives a.
    return current == a ? b : a;
}

std::shared_ptr<rt::Array<rt::Int>> Utils::frames(rt::Int from, rt::Int to, std::optional<rt::Int> skip) {
    // A step of 0 or less would never reach the end; skips below 0 count as 0. Steps run in 64 bits so that
    // a value near the Int limits cannot wrap past the end either.
    const std::int64_t step = std::int64_t{std::max<rt::Int>(skip.value_or(0), 0)} + 1;
    auto out = rt::Array<rt::Int>::make();
    // Both ends count, but the last is reached only if the step lands on it: 0 to 5 with skip 1
    // gives 0, 2, 4, and 5 to 1 gives 5, 3, 1. Equal ends give one frame.
    if (from < to) {
        for (std::int64_t v = from; v <= to; v += step) out->push(static_cast<rt::Int>(v));
    } else {
        for (std::int64_t v = from; v >= to; v -= step) out->push(static_cast<rt::Int>(v));
    }
    return out;
}

// Returns the seconds since the previous call, or since the time put in by set_time, and starts
// the next interval: a timer at 1500 ms after a mark of 1.0 gives 0.5.
rt::Float Utils::timeFlag() {
    rt::Int t = platform::Lib::getTimer();
    rt::Float seconds = t > 0 ? t / 1000.0 : 0.0;
    rt::Float result = seconds - _time;
    _time = seconds;
    return result;
}

rt::Float Utils::set_time(rt::Float value) {
    _time = value;
    return value;
}

bool Utils::toBoolean(const rt::Dynamic& value) {
    // The exact text is needed: "True" and values that are not text give false.
    return value.isString() && value.stringView() == "true";
}

rt::Float Utils::angle(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2) {
    rt::Float a = std::atan2(y2 - y1, x2 - x1) * DEG;
    // atan2 gives negative angles for half the circle; adding 360 brings them into 0 to 360, so
    // -90 becomes 270.
    return a < 0 ? a + 360 : a;
}

void Utils::angleXY(const rt::Dynamic& target, rt::Float angle, std::optional<rt::Float> length,
                    std::optional<rt::Float> x, std::optional<rt::Float> y) {
    rt::Float len = length.value_or(1);
    setXY(object(target), std::cos(angle * RAD) * len + x.value_or(0), std::sin(angle * RAD) * len + y.value_or(0));
}

void Utils::rotateAround(const rt::Dynamic& target, const rt::Dynamic& anchor, std::optional<rt::Float> angle,
                         std::optional<bool> relative) {
    rt::Float ax = getX(object(anchor)), ay = getY(anchor);
    rt::Float ox = getX(object(target)), oy = getY(target);
    rt::Float a = angle.value_or(0);
    // By default the angle is added to the current one: a target at 30 degrees turned by 15 ends
    // at 45, while relative = false puts it at 15. The distance to the anchor is kept either way.
    if (relative.value_or(true)) a += Utils::angle(ax, ay, ox, oy);
    angleXY(target, a, distance(ax, ay, ox, oy), ax, ay);
}

void Utils::anchorTo(const rt::Dynamic& target, const rt::Dynamic& anchor, std::optional<rt::Float> distance) {
    rt::Float ax = getX(object(anchor)), ay = getY(anchor);
    point->setTo(getX(object(target)) - ax, getY(target) - ay);
    rt::Float d = distance.value_or(0);
    // Only a target farther away than the distance is pulled in: one 10 units away with distance 4
    // ends 4 units from the anchor, in the same direction.
    if (point->length() > d) point->normalize(d);
    setXY(target, ax + point->x, ay + point->y);
}

void Utils::stepTowards(const rt::Dynamic& target, rt::Float x, rt::Float y, std::optional<rt::Float> distance) {
    rt::Float ox = getX(object(target)), oy = getY(target);
    point->setTo(x - ox, y - oy);
    rt::Float d = distance.value_or(1);
    // Landing exactly on the goal when it is within one step avoids overshooting, and avoids
    // normalising a vector of no length once the target is there.
    if (point->length() <= d) {
        setXY(target, x, y);
        return;
    }
    point->normalize(d);
    setXY(target, ox + point->x, oy + point->y);
}

void Utils::clampInRect(const rt::Dynamic& target, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                        std::optional<rt::Float> margin) {
    rt::Float m = margin.value_or(0);
    // A margin over half the width crosses the bounds, which clamp puts in order: x = 0, width 10
    // and margin 6 give 6 and 4, so the target is held between 4 and 6.
    rt::Float nx = clamp(getX(object(target)), x + m, x + width - m);
    setXY(target, nx, getY(target));
    rt::Float ny = clamp(getY(target), y + m, y + height - m);
    setXY(target, getX(target), ny);
}

rt::Float Utils::distance(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Saves the square root where distances are only compared; a limit must then be squared too.
rt::Float Utils::distanceSquared(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

rt::Float Utils::distanceRects(rt::Float x1, rt::Float y1, rt::Float w1, rt::Float h1, rt::Float x2, rt::Float y2,
                               rt::Float w2, rt::Float h2) {
    // Overlap on one axis leaves just the gap on the other, and overlap on both gives 0.
    if (x1 < x2 + w2 && x2 < x1 + w1) {
        if (y1 < y2 + h2 && y2 < y1 + h1) return 0;
        if (y1 > y2) return y1 - (y2 + h2);
        return y2 - (y1 + h1);
    }
    if (y1 < y2 + h2 && y2 < y1 + h1) {
        if (x1 > x2) return x1 - (x2 + w2);
        return x2 - (x1 + w1);
    }
    // With no overlap on either axis the nearest corners are measured: (0,0) sized 10 by 10 and a
    // rectangle at (13,14) to its lower right give corners (10,10) and (13,14), distance 5.
    if (x1 > x2) {
        if (y1 > y2) return distance(x1, y1, x2 + w2, y2 + h2);
        return distance(x1, y1 + h1, x2 + w2, y2);
    }
    if (y1 > y2) return distance(x1 + w1, y1, x2, y2 + h2);
    return distance(x1 + w1, y1 + h1, x2, y2);
}

rt::Float Utils::distanceRectPoint(rt::Float px, rt::Float py, rt::Float rx, rt::Float ry, rt::Float rw, rt::Float rh) {
    // Edges count as inside here, so a point on the border is at distance 0.
    if (px >= rx && px <= rx + rw) {
        if (py >= ry && py <= ry + rh) return 0;
        if (py > ry) return py - (ry + rh);
        return ry - py;
    }
    if (py >= ry && py <= ry + rh) {
        if (px > rx) return px - (rx + rw);
        return rx - px;
    }
    if (px > rx) {
        if (py > ry) return distance(px, py, rx + rw, ry + rh);
        return distance(px, py, rx + rw, ry);
    }
    if (py > ry) return distance(px, py, rx, ry + rh);
    return distance(px, py, rx, ry);
}

std::shared_ptr<platform::Point> Utils::getAnchorPoint(const std::shared_ptr<platform::DisplayObject>& object) {
    const platform::DisplayObject& o = rt::deref(object);
    // Bounds are taken in the object's own space, so the negated corner is the origin's offset
    // from the top left: a corner at (-5, -8) gives (5, 8).
    platform::Rectangle b = o.getBounds(&o);
    return std::make_shared<platform::Point>(-b.x, -b.y);
}

rt::Int Utils::getColorRGB(rt::Int r, rt::Int g, rt::Int b) {
    // Channels are not masked and must be 0 to 255: a green of 256 would land in the red bits.
    return static_cast<rt::Int>(static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                                static_cast<std::uint32_t>(b));
}

rt::Int Utils::getRed(rt::Int color) {
    return (color >> 16) & 0xFF;
}

rt::Int Utils::getGreen(rt::Int color) {
    return (color >> 8) & 0xFF;
}

rt::Int Utils::getBlue(rt::Int color) {
    return color & 0xFF;
}

rt::Int Utils::convertColor(rt::Int color) {
    // Adds 2^24 to a negative colour, so -1 becomes 0xFFFFFF.
    return color < 0 ? color + 0x1000000 : color;
}

rt::Int Utils::colorLerp(rt::Int fromColor, rt::Int toColor, std::optional<rt::Float> t) {
    rt::Float f = t.value_or(1);
    if (f <= 0) return fromColor;
    if (f >= 1) return toColor;
    // Unsigned copies keep the shifts free of the sign bit. All four bytes are blended, the top
    // one included: 0x10 towards 0x30 at 0.5 gives 16 + 16 = 0x20.
    auto from = static_cast<std::uint32_t>(fromColor), to = static_cast<std::uint32_t>(toColor);
    std::uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        rt::Int a = static_cast<rt::Int>((from >> shift) & 0xFF), b = static_cast<rt::Int>((to >> shift) & 0xFF);
        rt::Int byte = a + rt::toInt((b - a) * f);
        out |= (static_cast<std::uint32_t>(byte) & 0xFF) << shift;
    }
    return static_cast<rt::Int>(out);
}

void Utils::setCamera(rt::Float x, rt::Float y) {
    // Puts a new point in place of the old one, so a pointer taken earlier keeps the former
    // position.
    camera = std::make_shared<platform::Point>(x, y);
}

void Utils::resetCamera() {
    camera = std::make_shared<platform::Point>(0, 0);
}

rt::Float Utils::get_volume() {
    return _volume;
}

rt::Float Utils::get_pan() {
    return _pan;
}

rt::Float Utils::set_volume(rt::Float value) {
    // Negative volumes become 0, and there is no upper limit. The transform is written only when
    // the stored value changes.
    if (value < 0) value = 0;
    if (value != _volume) {
        _volume = value;
        _soundTransform->volume = value;
    }
    return _volume;
}

rt::Float Utils::set_pan(rt::Float value) {
    // Limited before the comparison, so a repeated out-of-range value such as 3 counts as 1 and
    // writes nothing the second time.
    value = std::clamp(value, -1.0, 1.0);
    if (value != _pan) {
        _pan = value;
        _soundTransform->pan = value;
    }
    return _pan;
}

void Utils::resetStatics(){TINDRAL_UTILS_STATICS(RT_STATIC_RESET)}

rt::Dynamic Utils::clone(const rt::Dynamic& value) {
    return rt::deepCopy(value);
}

}  // namespace tindral::utils
