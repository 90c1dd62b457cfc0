#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Broadcast.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace broadcast {

unsigned bitOf(const std::string& type) {
    if (type == Event::ENTER_FRAME) return ENTER_FRAME;
    if (type == Event::EXIT_FRAME) return EXIT_FRAME;
    if (type == Event::RENDER) return RENDER;
    if (type == Event::ACTIVATE) return ACTIVATE;
    if (type == Event::DEACTIVATE) return DEACTIVATE;
    return 0;
}

std::vector<DisplayObject*>& listeners(unsigned bit) {
    // Never destroyed: display objects held by other statics (the root clip) leave these lists from their
    // destructors at exit, whatever the order statics are destroyed in.
    static auto* const lists = new std::vector<DisplayObject*>[5];
    unsigned i = 0;
    while (i < 4 && !(bit & (1u << i))) ++i;
    return lists[i];
}

}  // namespace broadcast

namespace {
constexpr double DEG = 3.141592653589793 / 180;
}

DisplayObject::DisplayObject() : transformObj(*this) {}

DisplayObject::~DisplayObject() {
    for (unsigned bit = 1; bit <= broadcast::DEACTIVATE; bit <<= 1) {
        if (broadcastMask & bit) {
            auto& l = broadcast::listeners(bit);
            l.erase(std::remove(l.begin(), l.end(), this), l.end());
        }
    }
}

void DisplayObject::listenersChanged(const std::string& type, bool present) {
    unsigned bit = broadcast::bitOf(type);
    if (!bit) return;
    auto& l = broadcast::listeners(bit);
    if (present && !(broadcastMask & bit)) {
        l.push_back(this);
        broadcastMask |= bit;
    } else if (!present && (broadcastMask & bit)) {
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        broadcastMask &= ~bit;
    }
}

void DisplayObject::rebuildMatrix() {
    matrix.a = rotCos * scX;
    matrix.b = rotSin * scX;
    matrix.c = -rotSin * scY;
    matrix.d = rotCos * scY;
    matrix.tx = posX;
    matrix.ty = posY;
}

void DisplayObject::setX(double v) {
    posX = v;
    matrix.tx = v;
}

void DisplayObject::setY(double v) {
    posY = v;
    matrix.ty = v;
}

void DisplayObject::setScaleX(double v) {
    scX = v;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double v) {
    scY = v;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (!std::isfinite(r)) r = 0;
    rot = r;
    if (r == 0) {
        rotCos = 1;
        rotSin = 0;
    } else if (r == 90) {
        rotCos = 0;
        rotSin = 1;
    } else if (r == -90) {
        rotCos = 0;
        rotSin = -1;
    } else if (r == 180 || r == -180) {
        rotCos = -1;
        rotSin = 0;
    } else {
        rotCos = std::cos(r * DEG);
        rotSin = std::sin(r * DEG);
    }
    rebuildMatrix();
}

void DisplayObject::setAlpha(double v) {
    alphaValue = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

void DisplayObject::setMatrixFromTransform(const Matrix& m) {
    matrix = m;
    posX = m.tx;
    posY = m.ty;
    scX = std::sqrt(m.a * m.a + m.b * m.b);
    scY = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0) scY = -scY;
    double r = (scX != 0) ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    rot = r / DEG;
    rotCos = std::cos(r);
    rotSin = std::sin(r);
}

Matrix DisplayObject::contentMatrix() const {
    if (!scroll) return matrix;
    Matrix m(1, 0, 0, 1, -scroll->x, -scroll->y);
    m.concat(matrix);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parentPtr; p; p = p->parentPtr) m.concat(p->contentMatrix());
    return m;
}

DisplayObject* DisplayObject::root() const {
    if (!stagePtr) return nullptr;
    const DisplayObject* o = this;
    while (o->parentPtr && o->parentPtr != static_cast<const DisplayObject*>(stagePtr)) o = o->parentPtr;
    return const_cast<DisplayObject*>(o);
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
    return stagePtr ? globalToLocal({stagePtr->pointerX(), stagePtr->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    return stagePtr ? globalToLocal({stagePtr->pointerX(), stagePtr->pointerY()}).y : 0;
}

void DisplayObject::collectBounds(const Matrix& toTarget, Rectangle& acc, bool& any) const {
    Rectangle own = contentBounds();
    if (own.width > 0 || own.height > 0) {
        Rectangle r = toTarget.transformRect(own);
        acc = any ? acc.unionWith(r) : r;
        if (any && (r.width == 0 || r.height == 0)) {
            double l = std::min(acc.x, r.x), t = std::min(acc.y, r.y);
            acc = {l, t, std::max(acc.right(), r.right()) - l, std::max(acc.bottom(), r.bottom()) - t};
        }
        any = true;
    }
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    // Own coordinates to the target's: up to the stage, then down into the target.
    Matrix toTarget;
    if (targetSpace != this) {
        toTarget = concatenatedMatrix();
        if (targetSpace) toTarget.concat(targetSpace->concatenatedMatrix().inverted());
    }
    Rectangle acc;
    bool any = false;
    if (scroll) {
        Rectangle r(scroll->x, scroll->y, scroll->width, scroll->height);
        Matrix m = toTarget;
        if (targetSpace != this) {
            // toTarget already holds the scroll offset, and r is in content coordinates.
        } else {
            m = Matrix(1, 0, 0, 1, -scroll->x, -scroll->y);
        }
        return m.transformRect(r);
    }
    if (targetSpace == this) {
        collectBounds(Matrix(), acc, any);
    } else {
        collectBounds(toTarget, acc, any);
    }
    return any ? acc : Rectangle(toTarget.tx, toTarget.ty, 0, 0);
}

double DisplayObject::width() const {
    Rectangle acc;
    bool any = false;
    if (scroll) return matrix.transformRect({0, 0, scroll->width, scroll->height}).width;
    collectBounds(matrix, acc, any);
    return any ? acc.width : 0;
}

double DisplayObject::height() const {
    Rectangle acc;
    bool any = false;
    if (scroll) return matrix.transformRect({0, 0, scroll->width, scroll->height}).height;
    collectBounds(matrix, acc, any);
    return any ? acc.height : 0;
}

std::optional<Rectangle> DisplayObject::unscaledBounds() const {
    if (scroll) return Rectangle(0, 0, scroll->width, scroll->height);
    Rectangle acc;
    bool any = false;
    collectBounds(Matrix(), acc, any);
    if (!any) return std::nullopt;
    return acc;
}

void DisplayObject::setWidth(double v) {
    auto bounds = unscaledBounds();
    if (!bounds || !(bounds->width > 0) || !std::isfinite(v)) return;
    setScaleX(v / bounds->width);
}

void DisplayObject::setHeight(double v) {
    auto bounds = unscaledBounds();
    if (!bounds || !(bounds->height > 0) || !std::isfinite(v)) return;
    setScaleY(v / bounds->height);
}

bool DisplayObject::hitTestContent(double lx, double ly, bool) const {
    return contentBounds().contains(lx, ly);
}

bool DisplayObject::hitTestDeep(double sx, double sy, bool shapeFlag) const {
    if (!isVisible) return false;
    Point l = concatenatedMatrix().inverted().transformPoint({sx, sy});
    if (scroll && !Rectangle(scroll->x, scroll->y, scroll->width, scroll->height).contains(l.x, l.y)) return false;
    return hitTestContent(l.x, l.y, shapeFlag);
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (shapeFlag) return hitTestDeep(sx, sy, true);
    Rectangle b = getBounds(nullptr);
    return sx >= b.x && sy >= b.y && sx <= b.right() && sy <= b.bottom();
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

void DisplayObject::setStage(Stage* s) {
    stagePtr = s;
}

bool DisplayObject::willTrigger(const std::string& type) const {
    for (const DisplayObject* o = this; o; o = o->parentPtr)
        if (o->hasEventListener(type)) return true;
    return false;
}

bool DisplayObject::dispatchEvent(const std::shared_ptr<Event>& event) {
    if (!event) return false;
    std::shared_ptr<Event> e = prepare(event);
    // Ancestors from the parent upwards, kept alive for the whole dispatch.
    std::vector<std::shared_ptr<rt::Object>> keep;
    std::vector<DisplayObject*> path;
    for (DisplayObject* p = parentPtr; p; p = p->parentPtr) {
        path.push_back(p);
        keep.push_back(p->weak_from_this().lock());
    }
    for (size_t i = path.size(); i-- > 0 && !e->isPropagationStopped();) {
        e->eventPhase = EventPhase::CAPTURING_PHASE;
        path[i]->invokeListeners(e, true);
    }
    if (!e->isPropagationStopped()) {
        e->eventPhase = EventPhase::AT_TARGET;
        invokeListeners(e, false);
    }
    if (e->bubbles) {
        for (size_t i = 0; i < path.size() && !e->isPropagationStopped(); ++i) {
            e->eventPhase = EventPhase::BUBBLING_PHASE;
            path[i]->invokeListeners(e, false);
        }
    }
    finish(*e);
    return !e->isDefaultPrevented();
}

}  // namespace platform
