#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

// A display object with children, drawn in order (index 0 at the back). Adding a child that has a parent moves
// it. A child gets "added" (bubbling) when it joins, and it and its descendants "addedToStage" when the
// container is on a stage; "removed" and "removedFromStage" go out before a child leaves.
// Index errors throw rt::TextError("The supplied index is out of bounds.").
class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    Kind kind() const override { return Kind::Container; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Puts the child on top and returns it. A null child, the container itself or one of its ancestors throws
    // rt::TextError.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    // index 0 … numChildren (numChildren appends). Re-adding a child of this container moves it to the index.
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Not a child (or null): nothing happens and null is returned.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from beginIndex to endIndex inclusive (the end is clamped to the last child).
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // -1 when the object is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    // The object is this container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    const std::vector<std::shared_ptr<DisplayObject>>& getChildren() const { return children_; }

    // False: the children never become pointer targets; hits on them count as hits on this container.
    bool mouseChildren() const { return mouseChildrenOn_; }
    void setMouseChildren(bool v) { mouseChildrenOn_ = v; }
    bool tabChildren() const { return tabChildrenOn_; }
    void setTabChildren(bool v) { tabChildrenOn_ = v; }

    InteractiveObject* pointerTarget(double stageX, double stageY) override;
    bool hitTestDeep(double stageX, double stageY, bool shapeFlag) const override;
    void collectBounds(const Matrix& toTarget, Rectangle& acc, bool& any) const override;

private:
    void setStage(Stage* s) override;
    void detach(int index);
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildrenOn_ = true;
    bool tabChildrenOn_ = true;
};

}  // namespace platform
