/*
 * Keeps the ordered child list and the parent and stage pointers that go with it, and extends
 * bounds, hit tests and pointer lookup to the children. Adding and removing dispatch events in the
 * middle of the work, and listeners may change the tree, so parent and stage are checked again
 * after each dispatch. Stage changes run down the branch through setStage, which sends no events
 * itself. Later children lie on top, so hit tests walk the list from the end.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "runtime/Error.h"

namespace platform {

namespace {

const char* const OUT_OF_BOUNDS = "The supplied index is out of bounds.";

// Lists an object before its descendants. The shared pointers form a snapshot that stays valid
// while listeners add or remove objects.
void collectSubtree(const std::shared_ptr<DisplayObject>& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
        for (const auto& child : c->getChildren()) collectSubtree(child, out);
}

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

// Children may be held elsewhere and outlive the container, so their parent pointer, and the stage
// pointers of their whole branch, are cleared. No removal events go out here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        c->parentPtr_ = nullptr;
        c->setStage(nullptr);
    }
}

void DisplayObjectContainer::setStage(Stage* s) {
    DisplayObject::setStage(s);
    for (auto& c : children_) c->setStage(s);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    int n = numChildren();
    // A child already here only moves, and the last valid index is then one lower: with three
    // children, re-adding one uses index 2, a new one index 3.
    if (child && child->parentPtr_ == this) n -= 1;
    return addChildAt(child, n);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
    if (!child) throw rt::TextError("Parameter child must be non-null.");
    if (child.get() == this || child->kind() == Kind::Stage)
        throw rt::TextError("An object cannot be added as a child of itself or one of its children.");
    // A cycle would make every walk up the parent pointers endless.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this))
        throw rt::TextError("An object cannot be added as a child of itself or one of its children.");
    // A move within the same container sends no events.
    if (child->parentPtr_ == this) {
        setChildIndex(child, index);
        return child;
    }
    if (index < 0 || index > numChildren()) throw rt::TextError(OUT_OF_BOUNDS);
    std::shared_ptr<DisplayObject> keep = child;
    if (child->parentPtr_) child->parentPtr_->removeChild(child.get());
    // The removal's listeners may have changed this container.
    index = std::min(index, numChildren());
    // A parent at this point means a listener has placed the child somewhere during the removal;
    // that placement stands.
    if (child->parentPtr_) return child;
    children_.insert(children_.begin() + index, child);
    child->parentPtr_ = this;
    // Sent once the parent is set, so that it bubbles through this container, but before the
    // branch gets its stage.
    child->dispatchEvent(std::make_shared<Event>(Event::ADDED, true));
    if (Stage* s = stage(); s && child->parentPtr_ == this) {
        child->setStage(s);
        std::vector<std::shared_ptr<DisplayObject>> subtree;
        collectSubtree(child, subtree);
        // An earlier listener may have taken an object off the stage, so each one is checked just
        // before its turn.
        for (auto& o : subtree)
            if (o->stage() == s) o->dispatchEvent(std::make_shared<Event>(Event::ADDED_TO_STAGE));
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parentPtr_ != this) return nullptr;
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

// The events go out while the child is still attached: REMOVED can bubble through the ancestors,
// and REMOVED_FROM_STAGE listeners still see the stage. Only then are the pointers cleared.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw rt::TextError(OUT_OF_BOUNDS);
    std::shared_ptr<DisplayObject> child = children_[size_t(index)];
    child->dispatchEvent(std::make_shared<Event>(Event::REMOVED, true));
    if (Stage* s = stage(); s && child->parentPtr_ == this) {
        std::vector<std::shared_ptr<DisplayObject>> subtree;
        collectSubtree(child, subtree);
        for (auto& o : subtree)
            if (o->stage() == s) o->dispatchEvent(std::make_shared<Event>(Event::REMOVED_FROM_STAGE));
    }
    // Listeners may have moved the child meanwhile.
    if (child->parentPtr_ == this) {
        // Searched again because listeners may have shifted the child away from index.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) children_.erase(it);
        child->parentPtr_ = nullptr;
        child->setStage(nullptr);
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    if (children_.empty()) return;
    endIndex = std::min(endIndex, numChildren() - 1);
    if (beginIndex < 0 || beginIndex > endIndex) return;
    // Later children slide down after each removal, so the same index is used throughout: of five
    // children, 1 to 3 removes index 1 three times and leaves the first and last. The size check
    // covers listeners that remove more.
    for (int n = endIndex - beginIndex + 1; n > 0 && beginIndex < numChildren(); --n) removeChildAt(beginIndex);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw rt::TextError(OUT_OF_BOUNDS);
    return children_[size_t(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

// The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D. numChildren is
// refused, since the list is one shorter when the child goes back in.
void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int from = getChildIndex(child.get());
    if (from < 0 || index < 0 || index >= numChildren()) throw rt::TextError(OUT_OF_BOUNDS);
    if (from == index) return;
    std::shared_ptr<DisplayObject> keep = children_[size_t(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b) {
    int i = getChildIndex(a.get()), j = getChildIndex(b.get());
    if (i < 0 || j < 0) throw rt::TextError(OUT_OF_BOUNDS);
    std::swap(children_[size_t(i)], children_[size_t(j)]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw rt::TextError(OUT_OF_BOUNDS);
    std::swap(children_[size_t(a)], children_[size_t(b)]);
}

// Climbs from the object instead of searching the subtree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parentPtr_)
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::collectBounds(const Matrix& toTarget, Rectangle& acc, bool& any) const {
    DisplayObject::collectBounds(toTarget, acc, any);
    for (const auto& c : children_) {
        // A child's scroll rectangle stands for its whole subtree, however far the content
        // reaches. It is in content coordinates, hence contentMatrix.
        if (c->scrollRect()) {
            Matrix m = c->contentMatrix();
            m.concat(toTarget);
            const Rectangle& s = *c->scrollRect();
            Rectangle r = m.transformRect(s);
            acc = any ? acc.unionWith(r) : r;
            any = true;
            continue;
        }
        Matrix m = c->localMatrix();
        m.concat(toTarget);
        c->collectBounds(m, acc, any);
    }
}

bool DisplayObjectContainer::hitTestDeep(double sx, double sy, bool shapeFlag) const {
    if (!visible()) return false;
    if (DisplayObject::hitTestDeep(sx, sy, shapeFlag)) return true;
    // The base test also fails for a point outside the scroll rectangle, so the clip is tested
    // separately before the children get a chance.
    if (scrollRect()) {
        Point l = concatenatedMatrix().inverted().transformPoint({sx, sy});
        const Rectangle& s = *scrollRect();
        if (!Rectangle(s.x, s.y, s.width, s.height).contains(l.x, l.y)) return false;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->hitTestDeep(sx, sy, shapeFlag)) return true;
    return false;
}

InteractiveObject* DisplayObjectContainer::pointerTarget(double sx, double sy) {
    if (!visible()) return nullptr;
    if (scrollRect()) {
        Point l = concatenatedMatrix().inverted().transformPoint({sx, sy});
        const Rectangle& s = *scrollRect();
        if (!Rectangle(s.x, s.y, s.width, s.height).contains(l.x, l.y)) return nullptr;
    }
    // With mouseChildren off, a hit anywhere in the subtree counts for this container, and no
    // child is asked.
    if (!mouseChildrenOn_) return mouseEnabled() && hitTestDeep(sx, sy, true) ? this : nullptr;
    // Children from the top; a copy, as nothing here should change the list, but a hit test is cheap to guard.
    for (size_t k = children_.size(); k-- > 0;) {
        DisplayObject* c = children_[k].get();
        if (!c->visible()) continue;
        if (auto* io = dynamic_cast<InteractiveObject*>(c)) {
            // Null from an interactive child lets the search go on to the siblings beneath it.
            if (InteractiveObject* t = io->pointerTarget(sx, sy)) return t;
        } else if (c->hitTestDeep(sx, sy, true)) {
            // A shape or bitmap belongs to its container; a container that takes no pointer lets it through.
            if (mouseEnabled()) return this;
        }
    }
    // Own content lies behind the children, so it comes last. The qualified call tests that
    // content alone; the override would count children that have just declined the pointer.
    if (mouseEnabled() && DisplayObject::hitTestDeep(sx, sy, true)) return this;
    return nullptr;
}

}  // namespace platform
