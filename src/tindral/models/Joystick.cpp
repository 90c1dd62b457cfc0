/*
 * Draws on-screen joysticks and turns touches or mouse drags into a distance from 0 to 1 and a
 * direction in degrees. Each joystick listens on the stage itself; its handlers reduce both kinds
 * of event to onBegin, onMove and onEnd, and follow does the geometry. Callers use the static
 * functions, which look a joystick up by ID in joystickMap and do nothing, or return zero or
 * false, when there is none. Lengths passed in are multiplied by Engine::SCALE for storage and
 * divided by it when read back. Stored centres leave out the view offset, while touch regions
 * include it.
 */
#include "tindral/models/Joystick.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"

namespace tindral::models {

// Null before the first start and again after stop, which is why lookups go through find.
std::shared_ptr<rt::IntMap<std::shared_ptr<Joystick>>> Joystick::joystickMap;
// The two values of joystickType: one is grabbed inside its circle at a set place, the other jumps
// to any press inside its touch region.
rt::Int Joystick::fixedCenter = 0;
rt::Int Joystick::showWherePressed = 1;
// Copied from the engine's screen offset by the first start and kept until resetStatics, so later
// changes of that offset are not seen.
rt::Int Joystick::viewOffsetX = 0, Joystick::viewOffsetY = 0;
bool Joystick::initialized = false;

namespace {

// The constant the directions are computed with (not full-precision pi): scripts see its results.
constexpr rt::Float PI_APPROX = 3.1415926535;

// A screen scale of 0 is treated as 1, so that event positions can be divided by it.
rt::Float screenScale(rt::Float s) {
    return s != 0 ? s : 1;
}

// A bitmap is positioned by its top left corner: a 40 by 40 image centred on (100, 100) goes to
// (80, 80).
void placeCentred(platform::Bitmap* image, const platform::Point& at) {
    if (!image) return;
    image->setX(at.x - image->width() * 0.5);
    image->setY(at.y - image->height() * 0.5);
}

void removeFromRoot(const std::shared_ptr<platform::Bitmap>& image) {
    if (image && Engine::engine && Engine::engine->root) Engine::engine->root->removeChild(image);
}

}  // namespace

// The stage's listeners hold only weak references, so they cannot keep a joystick alive; this
// takes them off the stage when it dies.
Joystick::~Joystick() {
    unlisten();
}

void Joystick::resetStatics() {
    joystickMap = nullptr;
    fixedCenter = 0;
    showWherePressed = 1;
    viewOffsetX = viewOffsetY = 0;
    // Makes the next start create the map and copy the screen offsets afresh.
    initialized = false;
}

std::shared_ptr<Joystick> Joystick::find(rt::Int id) {
    return joystickMap ? joystickMap->get(id) : nullptr;
}

std::string Joystick::imagePath(const std::string& name) {
    const rt::Float s = Engine::SCALE;
    const char* suffix = s == 1 ? ".png" : s == 1.5 ? "@1.5x.png" : s == 2 ? "@2x.png" : "@4x.png";
    return "assets/data/" + name + suffix;
}

// The joystick must already be owned by a shared_ptr, because shared_from_this is used below.
// Without a stage the shared setup is still done, but nothing listens.
void Joystick::start() {
    if (!initialized) {
        initialized = true;
        joystickMap = std::make_shared<rt::IntMap<std::shared_ptr<Joystick>>>();
        viewOffsetX = Engine::screenOffsetX;
        viewOffsetY = Engine::screenOffsetY;
    }
    if (!Engine::stage) return;
    // Drops listeners from an earlier start, so that one event is not handled twice.
    unlisten();
    // A strong reference here would form a cycle, since the joystick itself stores these functions
    // in listening.
    std::weak_ptr<Joystick> weak = std::static_pointer_cast<Joystick>(shared_from_this());
    auto bind = [weak](void (Joystick::*handler)(const std::shared_ptr<platform::Event>&)) {
        return rt::Function::fromLambda([weak, handler](const std::shared_ptr<platform::Event>& e) {
            if (auto self = weak.lock()) ((*self).*handler)(e);
        });
    };
    // Only one kind of event is listened for, so a press cannot arrive both as a touch and as a
    // mouse event. The functions are kept in listening because removal has to name the same ones
    // that were added.
    if (platform::Multitouch::supportsTouchEvents) {
        listening = {
            {platform::TouchEvent::TOUCH_BEGIN, bind(&Joystick::onTouchBegin)},
            {platform::TouchEvent::TOUCH_MOVE,  bind(&Joystick::onTouchMove) },
            {platform::TouchEvent::TOUCH_END,   bind(&Joystick::onTouchEnd)  }
        };
        platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
    } else {
        listening = {
            {platform::MouseEvent::MOUSE_DOWN, bind(&Joystick::onMouseDown)},
            {platform::MouseEvent::MOUSE_MOVE, bind(&Joystick::onMouseMove)},
            {platform::MouseEvent::MOUSE_UP,   bind(&Joystick::onMouseUp)  }
        };
    }
    for (const auto& l : listening) Engine::stage->addEventListener(l.type, l.listener);
}

void Joystick::unlisten() {
    if (Engine::stage)
        for (const auto& l : listening) Engine::stage->removeEventListener(l.type, l.listener);
    // Cleared even without a stage, so a later start begins with an empty list.
    listening.clear();
}

void Joystick::stop() {
    unlisten();
    // The map may hold the last reference to this joystick, so this stays the final step: no
    // member may be touched after it. initialized stays true, and with it the stored view offsets.
    joystickMap = nullptr;
}

void Joystick::onTouchBegin(const std::shared_ptr<platform::Event>& event) {
    // An event of another class fails the cast and is ignored.
    if (auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event)) onBegin(e->stageX, e->stageY, e->touchPointID);
}
void Joystick::onTouchMove(const std::shared_ptr<platform::Event>& event) {
    if (auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event)) onMove(e->stageX, e->stageY, e->touchPointID);
}
void Joystick::onTouchEnd(const std::shared_ptr<platform::Event>& event) {
    if (auto e = std::dynamic_pointer_cast<platform::TouchEvent>(event)) onEnd(e->stageX, e->stageY, e->touchPointID);
}
void Joystick::onMouseDown(const std::shared_ptr<platform::Event>& event) {
    // The mouse always counts as touch 0, which cannot be confused with -1, the mark for no touch.
    if (auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event)) onBegin(e->stageX, e->stageY, 0);
}
void Joystick::onMouseMove(const std::shared_ptr<platform::Event>& event) {
    if (auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event)) onMove(e->stageX, e->stageY, 0);
}
void Joystick::onMouseUp(const std::shared_ptr<platform::Event>& event) {
    if (auto e = std::dynamic_pointer_cast<platform::MouseEvent>(event)) onEnd(e->stageX, e->stageY, 0);
}

// Moves the knob to the pointer, held within travel of the centre, and sets distance and
// direction. With centre (100, 100), travel 40, scale 1 and no offset, a pointer at (130, 100)
// gives distance 30 / 40 = 0.75.
void Joystick::follow(rt::Float x, rt::Float y) {
    const rt::Float px = x / screenScale(Engine::screenScaleX), py = y / screenScale(Engine::screenScaleY);
    // The vector runs from the pointer back to the centre, so its angle is opposite to the push.
    // The knob formula therefore subtracts, and the direction adds 180.
    const rt::Float dx = center.x + viewOffsetX - px, dy = center.y + viewOffsetY - py;
    const rt::Float dist = std::sqrt(dx * dx + dy * dy);
    const rt::Float a = std::atan2(dy, dx);
    const rt::Float travel = outerRadius - innerRadius;
    platform::Point knob;
    rt::Float d;
    if (dist > travel) {
        // Past the limit the knob stays on the circle: in the example above, a pointer at (190,
        // 100) puts it at (140, 100) with distance 1.
        knob = {center.x - std::cos(a) * travel, center.y - std::sin(a) * travel};
        d = travel;
    } else {
        // Takes the view offset out again, because images are placed in the same space as center.
        knob = {px - viewOffsetX, py - viewOffsetY};
        d = dist;
    }
    placeCentred(innerImage.get(), knob);
    // With no room to travel the distance is 0 instead of a division by zero.
    joystickDistance = travel > 0 ? d / travel : 0;
    // The result runs from 0 to about 360 and, with y pointing down, grows clockwise: down is 90,
    // left 180, up 270 and right about 360. A pointer exactly on the centre gives 180 with
    // distance 0.
    joystickDirection = a * 180 / PI_APPROX + 180;
}

void Joystick::centreImages() {
    placeCentred(outerImage.get(), center);
    placeCentred(innerImage.get(), center);
}

void Joystick::onBegin(rt::Float x, rt::Float y, rt::Int touchID) {
    // One touch owns the joystick until it ends; further touches are ignored meanwhile.
    if (joystickTouchID != -1) return;
    if (outerImage) outerImage->setAlpha(outerAlphaWhenPressed);
    if (innerImage) innerImage->setAlpha(innerAlphaWhenPressed);
    const rt::Float px = x / screenScale(Engine::screenScaleX), py = y / screenScale(Engine::screenScaleY);
    if (joystickType == fixedCenter) {
        const rt::Float dx = center.x + viewOffsetX - px, dy = center.y + viewOffsetY - py;
        // A press exactly on the edge of the circle still counts.
        if (std::sqrt(dx * dx + dy * dy) > outerRadius) return;
        // A fixed joystick reports a direction from the press itself, without waiting for a move.
        follow(x, y);
        isPressed = true;
        joystickTouchID = touchID;
    } else if (joystickType == showWherePressed) {
        const auto& b = joystickBounds;
        // The region already includes the view offset, so px and py are compared as they are; its
        // edges belong to it.
        if (px < b.x || px > b.x + b.width || py < b.y || py > b.y + b.height) return;
        isPressed = true;
        // The joystick is moved under the finger, so the press itself is no deflection: distance
        // stays 0 and the direction keeps its resting value until the first move.
        center = {px - viewOffsetX, py - viewOffsetY};
        centreImages();
        if (hideWhenReleased) {
            if (outerImage) outerImage->setVisible(true);
            if (innerImage) innerImage->setVisible(true);
        }
        joystickTouchID = touchID;
    }
}

void Joystick::onMove(rt::Float x, rt::Float y, rt::Int touchID) {
    if (joystickTouchID == -1 || touchID != joystickTouchID) return;
    follow(x, y);
}

void Joystick::onEnd(rt::Float, rt::Float, rt::Int touchID) {
    // Another finger lifting must not release the joystick.
    if (joystickTouchID == -1 || touchID != joystickTouchID) return;
    joystickTouchID = -1;
    isPressed = false;
    if (outerImage) {
        outerImage->setAlpha(outerAlphaWhenReleased);
        // The centre is read back from where the outer image stands, so a joystick that jumped to
        // a press does not return to its earlier place.
        center = {outerRadius + outerImage->x(), outerRadius + outerImage->y()};
    }
    if (innerImage) innerImage->setAlpha(innerAlphaWhenReleased);
    placeCentred(innerImage.get(), center);
    if (hideWhenReleased) {
        if (outerImage) outerImage->setVisible(false);
        if (innerImage) innerImage->setVisible(false);
    }
    joystickDistance = 0;
    // At rest the direction is the configured default, not the last one pushed.
    joystickDirection = joystickDefaultDirection;
}

// The order matters: start creates the map and the offsets used here, the joystick has to be in
// the map before its images are set by ID, and the outer image goes before the inner, whose radius
// is derived from the outer one.
void Joystick::addJoystick(rt::Int id, rt::Float x, rt::Float y, std::optional<rt::Int> type,
                           std::optional<rt::Float> regionX, std::optional<rt::Float> regionY,
                           std::optional<rt::Float> regionWidth, std::optional<rt::Float> regionHeight,
                           std::optional<bool> hide) {
    // Replacing the map entry alone would leave the old images on the root, so the old joystick is
    // removed properly first.
    if (joystickMap && joystickMap->exists(id)) removeJoystick(id);
    auto joystick = std::make_shared<Joystick>();
    joystick->start();
    // After stop the map is gone while the class stays initialised: a new joystick makes it again.
    if (!joystickMap) joystickMap = std::make_shared<rt::IntMap<std::shared_ptr<Joystick>>>();
    joystick->id = id;
    joystick->joystickTouchID = -1;
    joystick->joystickDistance = joystick->joystickDirection = joystick->joystickDefaultDirection = 0;
    joystick->joystickType = type.value_or(fixedCenter);
    joystick->center = {x * Engine::SCALE, y * Engine::SCALE};
    joystickMap->set(id, joystick);
    setJoystickImage(id, true, "outer-joystick");
    setJoystickImage(id, false, "inner-joystick");
    joystick->outerAlphaWhenReleased = joystick->outerAlphaWhenPressed = 1;
    joystick->innerAlphaWhenReleased = joystick->innerAlphaWhenPressed = 1;
    if (joystick->joystickType == showWherePressed) {
        const rt::Float s = Engine::SCALE;
        // Positions are scaled and then shifted: at scale 2 with an offset of 5, a regionX of 10
        // is stored as 25. Without region values the area has no size until setTouchRegionForRJ
        // gives it one.
        joystick->joystickBounds = {s * regionX.value_or(0) + viewOffsetX, s * regionY.value_or(0) + viewOffsetY,
                                    s * regionWidth.value_or(0), s * regionHeight.value_or(0)};
    }
    // Comes after the images are set, since it hides the ones present at that moment.
    if (hide.value_or(false)) alwaysHideRJ(id);
}

void Joystick::removeJoystick(rt::Int id) {
    auto joystick = find(id);
    if (!joystick) return;
    // The local pointer keeps the joystick alive for the steps after it leaves the map.
    joystickMap->remove(id);
    removeFromRoot(joystick->outerImage);
    removeFromRoot(joystick->innerImage);
    // A removed joystick must stop answering touches (and re-adding must not pile up listeners).
    joystick->unlisten();
}

// The flag picks the value: true for the distance, false for the direction.
rt::Float Joystick::getJoystickDisDir(rt::Int id, bool distance) {
    auto j = find(id);
    return !j ? 0 : distance ? j->joystickDistance : j->joystickDirection;
}

void Joystick::setJoystickCenter(rt::Int id, rt::Float x, rt::Float y) {
    auto j = find(id);
    if (!j) return;
    j->center = {x * Engine::SCALE, y * Engine::SCALE};
    j->centreImages();
}

// Returns the current centre, so for a joystick that jumps to presses it is the place of the
// latest one.
rt::Float Joystick::getJoystickCenter(rt::Int id, bool x) {
    auto j = find(id);
    return j ? (x ? j->center.x : j->center.y) / Engine::SCALE : 0;
}

// Changes the press circle and the knob's travel but not the size of the images. Setting one
// radius leaves the other as it is.
void Joystick::setJoystickRadius(rt::Int id, bool outer, rt::Float radius) {
    auto j = find(id);
    if (!j) return;
    (outer ? j->outerRadius : j->innerRadius) = radius * Engine::SCALE;
}

// The flag is the reverse of the setter's: true means the inner radius here and the outer one
// there.
rt::Float Joystick::getJoystickRadius(rt::Int id, bool inner) {
    auto j = find(id);
    return j ? (inner ? j->innerRadius : j->outerRadius) / Engine::SCALE : 0;
}

void Joystick::alwaysHideRJ(rt::Int id) {
    auto j = find(id);
    if (!j) return;
    j->hideWhenReleased = true;
    if (j->outerImage) j->outerImage->setVisible(false);
    if (j->innerImage) j->innerImage->setVisible(false);
}

void Joystick::setDefaultDirection(rt::Int id, rt::Float direction) {
    // Sets the present direction too, so the default can be read at once; on a held joystick it
    // lasts until the next move.
    if (auto j = find(id)) j->joystickDirection = j->joystickDefaultDirection = direction;
}

bool Joystick::isJoystickPressed(rt::Int id) {
    auto j = find(id);
    return j && j->isPressed;
}

void Joystick::setTouchRegionForRJ(rt::Int id, rt::Float x, rt::Float y, rt::Float width, rt::Float height) {
    auto j = find(id);
    // A fixed joystick has no touch region, so the call is ignored for it.
    if (!j || j->joystickType != showWherePressed) return;
    const rt::Float s = Engine::SCALE;
    j->joystickBounds = {s * x + viewOffsetX, s * y + viewOffsetY, s * width, s * height};
}

// Undoes the offset and scaling of setTouchRegionForRJ. Properties 1, 2 and 3 are x, y and width;
// any other number gives the height.
rt::Float Joystick::getTouchRegionPropertyForRJ(rt::Int id, rt::Int property) {
    auto j = find(id);
    if (!j || j->joystickType != showWherePressed) return 0;
    const auto& b = j->joystickBounds;
    switch (property) {
        case 1:
            return (b.x - viewOffsetX) / Engine::SCALE;
        case 2:
            return (b.y - viewOffsetY) / Engine::SCALE;
        case 3:
            return b.width / Engine::SCALE;
        default:
            return b.height / Engine::SCALE;
    }
}

void Joystick::setJoystickImage(rt::Int id, bool isOuter, const std::string& name) {
    auto j = find(id);
    if (!j) return;
    auto image = std::make_shared<platform::Bitmap>(platform::Assets::getBitmapData(imagePath(name)));
    auto& slot = isOuter ? j->outerImage : j->innerImage;
    // The old image has to leave the root before the slot is overwritten, as the slot is what
    // names it.
    removeFromRoot(slot);
    slot = image;
    placeCentred(image.get(), j->center);
    if (Engine::engine && Engine::engine->root) Engine::engine->root->addChild(image);
    if (isOuter) {
        // A new image overwrites a radius set through setJoystickRadius.
        j->outerRadius = image->width() * 0.5;
    } else {
        // Uses the outer radius as it stands now; a later change of the outer image does not
        // recompute this value.
        j->innerRadius = j->outerRadius - image->width() * 0.5;
    }
}

void Joystick::setJoystickAlpha(rt::Int id, bool isOuter, rt::Float alpha, bool whenReleased) {
    auto j = find(id);
    if (!j) return;
    if (isOuter) {
        (whenReleased ? j->outerAlphaWhenReleased : j->outerAlphaWhenPressed) = alpha;
        // The released alpha shows at once, while a pressed alpha is only stored and applied by
        // the next onBegin.
        if (whenReleased && j->outerImage) j->outerImage->setAlpha(alpha);
    } else {
        (whenReleased ? j->innerAlphaWhenReleased : j->innerAlphaWhenPressed) = alpha;
        if (whenReleased && j->innerImage) j->innerImage->setAlpha(alpha);
    }
}

}  // namespace tindral::models

// center, joystickBounds, start and stop are not exposed here; the centre and the region are
// reached through the static functions.
RT_CLASS_BEGIN(tindral::models::Joystick)
    RT_STATIC(joystickMap);
    RT_STATIC(fixedCenter);
    RT_STATIC(showWherePressed);
    RT_STATIC(viewOffsetX);
    RT_STATIC(viewOffsetY);
    RT_STATIC(initialized);
    RT_FIELD(outerRadius);
    RT_FIELD(innerRadius);
    RT_FIELD(joystickTouchID);
    RT_FIELD(id);
    RT_FIELD(joystickDistance);
    RT_FIELD(joystickDirection);
    RT_FIELD(joystickDefaultDirection);
    RT_FIELD(joystickType);
    RT_FIELD(hideWhenReleased);
    RT_FIELD(outerImage);
    RT_FIELD(innerImage);
    RT_FIELD(outerAlphaWhenReleased);
    RT_FIELD(outerAlphaWhenPressed);
    RT_FIELD(innerAlphaWhenReleased);
    RT_FIELD(innerAlphaWhenPressed);
    RT_FIELD(isPressed);
    RT_STATIC_METHOD(resetStatics);
    RT_STATIC_METHOD(addJoystick);
    RT_STATIC_METHOD(removeJoystick);
    RT_STATIC_METHOD(getJoystickDisDir);
    RT_STATIC_METHOD(setJoystickCenter);
    RT_STATIC_METHOD(getJoystickCenter);
    RT_STATIC_METHOD(setJoystickRadius);
    RT_STATIC_METHOD(getJoystickRadius);
    RT_STATIC_METHOD(alwaysHideRJ);
    RT_STATIC_METHOD(setDefaultDirection);
    RT_STATIC_METHOD(isJoystickPressed);
    RT_STATIC_METHOD(setTouchRegionForRJ);
    RT_STATIC_METHOD(getTouchRegionPropertyForRJ);
    RT_STATIC_METHOD(setJoystickImage);
    RT_STATIC_METHOD(setJoystickAlpha);
RT_CLASS_END()
