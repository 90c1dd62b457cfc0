#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that pointer and keyboard events can target.
class InteractiveObject : public DisplayObject {
public:
    InteractiveObject();
    ~InteractiveObject() override;

    // False: the object itself is never the target of pointer events (its children may be).
    bool mouseEnabled() const { return mouseOn_; }
    void setMouseEnabled(bool v) { mouseOn_ = v; }
    bool doubleClickEnabled() const { return doubleClickOn_; }
    void setDoubleClickEnabled(bool v) { doubleClickOn_ = v; }
    bool tabEnabled() const { return tabOn_; }
    void setTabEnabled(bool v) { tabOn_ = v; }

    // The object pointer events at the stage point go to, from this subtree, or null when it takes none.
    virtual InteractiveObject* pointerTarget(double stageX, double stageY);

private:
    bool mouseOn_ = true;
    bool doubleClickOn_ = false;
    bool tabOn_ = false;
};

}  // namespace platform
