#pragma once

#include <memory>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "runtime/Types.h"

// By name a point or a rectangle is a record of its fields (a copy, so a script cannot change the value behind
// the engine's back), and is written from any object that has those fields (a missing one reads as 0).
namespace tindral::utils::byname {

inline rt::Float number(const rt::Dynamic& from, const char* name) {
    return rt::reflect::field(from, name).toFloat();
}

inline std::shared_ptr<rt::Record> view(rt::Float x, rt::Float y) {
    return rt::Record::make({{"x", rt::Dynamic(x)}, {"y", rt::Dynamic(y)}});
}
inline std::shared_ptr<rt::Record> view(const platform::Point& p) {
    return view(p.x, p.y);
}
inline std::shared_ptr<rt::Record> view(const platform::Rectangle& r) {
    return rt::Record::make({{"x", rt::Dynamic(r.x)},
                             {"y", rt::Dynamic(r.y)},
                             {"width", rt::Dynamic(r.width)},
                             {"height", rt::Dynamic(r.height)}});
}

inline void assign(platform::Point& p, const rt::Dynamic& v) {
    p = {number(v, "x"), number(v, "y")};
}
inline void assign(platform::Rectangle& r, const rt::Dynamic& v) {
    r = {number(v, "x"), number(v, "y"), number(v, "width"), number(v, "height")};
}

}  // namespace tindral::utils::byname
