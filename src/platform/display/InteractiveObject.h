#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that pointer and keyboard events can target.
class InteractiveObject : public DisplayObject {
public:
    InteractiveObject();
    ~InteractiveObject() override;

    // False: the object itself is never the target of pointer events (its children may be).
    bool mouseEnabled() const { return mouseOn; }
    void setMouseEnabled(bool v) { mouseOn = v; }
    bool doubleClickEnabled() const { return doubleClickOn; }
    void setDoubleClickEnabled(bool v) { doubleClickOn = v; }
    bool tabEnabled() const { return tabOn; }
    void setTabEnabled(bool v) { tabOn = v; }

    // The object pointer events at the stage point go to, from this subtree, or null when it takes none.
    virtual InteractiveObject* pointerTarget(double stageX, double stageY);

private:
    bool mouseOn = true;
    bool doubleClickOn = false;
    bool tabOn = false;
};

}  // namespace platform
