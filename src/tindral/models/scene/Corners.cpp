/*
 * Renders the four corner points as text in the order top left, top right, bottom left, bottom
 * right, through one helper so that each point is formatted alike.
 */
#include "tindral/models/scene/Corners.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

namespace tindral::models::scene {

namespace {
std::string pointText(const Corners::Point& p) {
    return "(x=" + rt::floatToString(p.x) + ", y=" + rt::floatToString(p.y) + ")";
}
}  // namespace

std::string Corners::toString() const {
    return "TL: " + pointText(tl) + ", TR: " + pointText(tr) + ", BL: " + pointText(bl) + ", BR: " + pointText(br);
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Corners)
    RT_METHOD(toString);
RT_CLASS_END()
