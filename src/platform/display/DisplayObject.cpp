/*
 * Implements the geometry, hit testing and event dispatch of a display list node, plus the lists
 * behind the broadcast events. Position, scale and rotation are stored next to matrix_, and their
 * setters keep both in step. Stage-space bounds and hit tests start from concatenatedMatrix, which
 * climbs the parent pointers, and measure through the virtual contentBounds and collectBounds. A
 * scroll rectangle, when set, replaces the measured content and shifts what is drawn.
 */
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
    // The index is the position of the lowest set bit, so RENDER (4) gives list 2. The search
    // stops at 4, the list of DEACTIVATE (16).
    unsigned i = 0;
    while (i < 4 && !(bit & (1u << i))) ++i;
    return lists[i];
}

}  // namespace broadcast

namespace {
constexpr double DEG = 3.141592653589793 / 180;
}

DisplayObject::DisplayObject() : transformObj_(*this) {}

DisplayObject::~DisplayObject() {
    // The lists hold raw pointers, so the object has to leave those it is in before it is gone;
    // the mask says which.
    for (unsigned bit = 1; bit <= broadcast::DEACTIVATE; bit <<= 1) {
        if (broadcastMask_ & bit) {
            auto& l = broadcast::listeners(bit);
            l.erase(std::remove(l.begin(), l.end(), this), l.end());
        }
    }
}

void DisplayObject::listenersChanged(const std::string& type, bool present) {
    unsigned bit = broadcast::bitOf(type);
    if (!bit) return;
    auto& l = broadcast::listeners(bit);
    // The mask keeps the object in a list at most once, however often this is called with present
    // true.
    if (present && !(broadcastMask_ & bit)) {
        l.push_back(this);
        broadcastMask_ |= bit;
    } else if (!present && (broadcastMask_ & bit)) {
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        broadcastMask_ &= ~bit;
    }
}

// Scale applies first, then rotation, then position. Skew has no term here, so a skew set through
// setMatrixFromTransform is lost at the next scale or rotation change, while setX and setY
// preserve it.
void DisplayObject::rebuildMatrix() {
    matrix_.a = rotCos_ * scX_;
    matrix_.b = rotSin_ * scX_;
    matrix_.c = -rotSin_ * scY_;
    matrix_.d = rotCos_ * scY_;
    matrix_.tx = posX_;
    matrix_.ty = posY_;
}

void DisplayObject::setX(double v) {
    posX_ = v;
    matrix_.tx = v;
}

void DisplayObject::setY(double v) {
    posY_ = v;
    matrix_.ty = v;
}

void DisplayObject::setScaleX(double v) {
    scX_ = v;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double v) {
    scY_ = v;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    // fmod keeps the sign, and one more turn then brings the angle within -180 to 180: 270 becomes
    // -90. NaN and infinity end up as 0.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (!std::isfinite(r)) r = 0;
    rot_ = r;
    // Quarter turns get exact values, because std::cos and std::sin of a rounded multiple of pi
    // can leave tiny remainders in the matrix.
    if (r == 0) {
        rotCos_ = 1;
        rotSin_ = 0;
    } else if (r == 90) {
        rotCos_ = 0;
        rotSin_ = 1;
    } else if (r == -90) {
        rotCos_ = 0;
        rotSin_ = -1;
    } else if (r == 180 || r == -180) {
        rotCos_ = -1;
        rotSin_ = 0;
    } else {
        rotCos_ = std::cos(r * DEG);
        rotSin_ = std::sin(r * DEG);
    }
    rebuildMatrix();
}

void DisplayObject::setAlpha(double v) {
    // std::clamp would pass NaN through, so it is caught first.
    alphaValue_ = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

void DisplayObject::setMatrixFromTransform(const Matrix& m) {
    matrix_ = m;
    posX_ = m.tx;
    posY_ = m.ty;
    // The scales are the lengths of the matrix columns, which carry no sign. A mirrored matrix,
    // with a negative determinant, therefore gets a negative scaleY: a = -1, d = 1 reads back as
    // scaleX 1, scaleY -1, rotation 180.
    scX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scY_ = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0) scY_ = -scY_;
    // With scaleX 0 the first column has no direction, so the angle comes from the second.
    double r = (scX_ != 0) ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    rot_ = r / DEG;
    rotCos_ = std::cos(r);
    rotSin_ = std::sin(r);
}

Matrix DisplayObject::contentMatrix() const {
    if (!scroll_) return matrix_;
    // The shift comes before the own matrix: with a scroll rectangle at (10, 20), the content
    // point (10, 20) lands on the object's position.
    Matrix m(1, 0, 0, 1, -scroll_->x, -scroll_->y);
    m.concat(matrix_);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parentPtr_; p; p = p->parentPtr_) m.concat(p->contentMatrix());
    return m;
}

DisplayObject* DisplayObject::root() const {
    if (!stagePtr_) return nullptr;
    const DisplayObject* o = this;
    while (o->parentPtr_ && o->parentPtr_ != static_cast<const DisplayObject*>(stagePtr_)) o = o->parentPtr_;
    return const_cast<DisplayObject*>(o);
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
    return stagePtr_ ? globalToLocal({stagePtr_->pointerX(), stagePtr_->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    return stagePtr_ ? globalToLocal({stagePtr_->pointerX(), stagePtr_->pointerY()}).y : 0;
}

void DisplayObject::collectBounds(const Matrix& toTarget, Rectangle& acc, bool& any) const {
    Rectangle own = contentBounds();
    if (own.width > 0 || own.height > 0) {
        Rectangle r = toTarget.transformRect(own);
        acc = any ? acc.unionWith(r) : r;
        // A flat rectangle, such as a horizontal line, is merged by hand so that its extent
        // counts: (0, 0, 10, 10) with (0, 20, 30, 0) gives (0, 0, 30, 20).
        if (any && (r.width == 0 || r.height == 0)) {
            double l = std::min(acc.x, r.x), t = std::min(acc.y, r.y);
            acc = {l, t, std::max(acc.right(), r.right()) - l, std::max(acc.bottom(), r.bottom()) - t};
        }
        any = true;
    }
}

// A null targetSpace leaves the result in the coordinates at the top of the tree, which
// hitTestPoint and hitTestObject rely on.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    // Own coordinates to the target's: up to the stage, then down into the target.
    Matrix toTarget;
    if (targetSpace != this) {
        toTarget = concatenatedMatrix();
        if (targetSpace) toTarget.concat(targetSpace->concatenatedMatrix().inverted());
    }
    Rectangle acc;
    bool any = false;
    if (scroll_) {
        Rectangle r(scroll_->x, scroll_->y, scroll_->width, scroll_->height);
        Matrix m = toTarget;
        if (targetSpace != this) {
            // toTarget already holds the scroll offset, and r is in content coordinates.
        } else {
            m = Matrix(1, 0, 0, 1, -scroll_->x, -scroll_->y);
        }
        return m.transformRect(r);
    }
    if (targetSpace == this) {
        collectBounds(Matrix(), acc, any);
    } else {
        collectBounds(toTarget, acc, any);
    }
    // With nothing to measure, the result is an empty rectangle at the object's origin in the
    // target space.
    return any ? acc : Rectangle(toTarget.tx, toTarget.ty, 0, 0);
}

double DisplayObject::width() const {
    Rectangle acc;
    bool any = false;
    if (scroll_) return matrix_.transformRect({0, 0, scroll_->width, scroll_->height}).width;
    collectBounds(matrix_, acc, any);
    return any ? acc.width : 0;
}

double DisplayObject::height() const {
    Rectangle acc;
    bool any = false;
    if (scroll_) return matrix_.transformRect({0, 0, scroll_->width, scroll_->height}).height;
    collectBounds(matrix_, acc, any);
    return any ? acc.height : 0;
}

std::optional<Rectangle> DisplayObject::unscaledBounds() const {
    if (scroll_) return Rectangle(0, 0, scroll_->width, scroll_->height);
    Rectangle acc;
    bool any = false;
    collectBounds(Matrix(), acc, any);
    if (!any) return std::nullopt;
    return acc;
}

// Divides by the width measured without the object's own scale, so an object 50 wide set to 100
// gets scaleX 2 whatever its scale was, even 0.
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
    if (!isVisible_) return false;
    // The inverse leads to content coordinates, the ones scroll_ is given in.
    Point l = concatenatedMatrix().inverted().transformPoint({sx, sy});
    if (scroll_ && !Rectangle(scroll_->x, scroll_->y, scroll_->width, scroll_->height).contains(l.x, l.y)) return false;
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
    stagePtr_ = s;
}

bool DisplayObject::willTrigger(const std::string& type) const {
    for (const DisplayObject* o = this; o; o = o->parentPtr_)
        if (o->hasEventListener(type)) return true;
    return false;
}

// The path is fixed before the first listener runs, so moving objects during the dispatch does not
// change the route. For an object in B, in A, on the stage, path is B, A, stage: capture walks it
// backwards, bubbling forwards.
bool DisplayObject::dispatchEvent(const std::shared_ptr<Event>& event) {
    if (!event) return false;
    std::shared_ptr<Event> e = prepare(event);
    // Ancestors from the parent upwards, kept alive for the whole dispatch.
    std::vector<std::shared_ptr<rt::Object>> keep;
    std::vector<DisplayObject*> path;
    for (DisplayObject* p = parentPtr_; p; p = p->parentPtr_) {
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
