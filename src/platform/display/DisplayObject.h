#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/geom/Transform.h"

namespace platform {

class BitmapFilter;
class DisplayObjectContainer;
class Stage;

// A node of the display list. Position, scale and rotation (degrees) are kept together with the matrix they
// make; setting the matrix (transform().setMatrix) sets them back. Children are owned by their parent; the
// parent and stage pointers are observers, valid while the object is in that parent / on that stage.
//
// Events: dispatchEvent runs the capture phase (capture listeners of the ancestors, from the stage down), the
// target phase, and, for bubbling events, the bubble phase (ancestors upwards). "enterFrame", "exitFrame",
// "render", "activate" and "deactivate" are broadcast: every display object listening for them gets them,
// whether or not it is on a stage (see Stage::enterFrame and Stage::injectActivate).
class DisplayObject : public EventDispatcher {
public:
    // What the renderer draws for the object (a cheap switch instead of casts).
    enum class Kind { Other, Container, Shape, Sprite, Bitmap, Tilemap, TextField, Stage };

    DisplayObject();
    ~DisplayObject() override;

    virtual Kind kind() const { return Kind::Other; }

    double x() const { return posX_; }
    void setX(double v);
    double y() const { return posY_; }
    void setY(double v);
    double scaleX() const { return scX_; }
    void setScaleX(double v);
    double scaleY() const { return scY_; }
    void setScaleY(double v);
    // Degrees, kept in -180 … 180.
    double rotation() const { return rot_; }
    void setRotation(double degrees);
    double alpha() const { return alphaValue_; }
    void setAlpha(double v);
    bool visible() const { return isVisible_; }
    void setVisible(bool v) { isVisible_ = v; }
    const std::string& name() const { return objectName_; }
    void setName(std::string v) { objectName_ = std::move(v); }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    // The filters are kept as given (not copied), so a filter changed later changes the drawing.
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filterList_; }
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> list) { filterList_ = std::move(list); }
    // A hint only: drawing is the same either way.
    bool cacheAsBitmap() const { return cacheBitmap_; }
    void setCacheAsBitmap(bool v) { cacheBitmap_ = v; }
    // Clips the object to the rectangle (own coordinates) and shows that rectangle at the object's origin.
    const std::optional<Rectangle>& scrollRect() const { return scroll_; }
    void setScrollRect(std::optional<Rectangle> r) { scroll_ = std::move(r); }

    // The width and height of the bounds in the parent's coordinates. Setting one scales the object so that
    // its bounds get that size; an object with nothing to measure ignores it. (Tile maps and text fields
    // change their own size instead.)
    virtual double width() const;
    virtual void setWidth(double v);
    virtual double height() const;
    virtual void setHeight(double v);

    // The pointer position in the object's own coordinates (0, 0 when not on a stage).
    double mouseX() const;
    double mouseY() const;

    DisplayObjectContainer* parent() const { return parentPtr_; }
    Stage* stage() const { return stagePtr_; }
    // The topmost container below the stage on the object's branch (the object itself at the top); null when
    // the object is not on a stage.
    DisplayObject* root() const;

    Transform& transform() { return transformObj_; }
    const Transform& transform() const { return transformObj_; }
    // The object's own matrix (what transform().matrix() gives).
    const Matrix& localMatrix() const { return matrix_; }
    // What the object's content and children are drawn with: the own matrix, preceded by the scroll rectangle's
    // offset when there is one.
    Matrix contentMatrix() const;
    // Own matrix followed by every ancestor's, up to the stage.
    Matrix concatenatedMatrix() const;

    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds of the object and its descendants in the coordinates of `targetSpace` (null: the object's own).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }
    // x, y in stage coordinates. shapeFlag false tests the bounds, true the drawn shapes themselves.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // False for objects drawn by another path (GL passes); the software renderer skips them.
    virtual bool renderedByCairo() const { return true; }

    bool dispatchEvent(const std::shared_ptr<Event>& event) override;
    bool willTrigger(const std::string& type) const override;

    // Own content only, in own coordinates, without children. Overridden by the drawable kinds.
    virtual Rectangle contentBounds() const { return {}; }
    // Own content only, point in own coordinates.
    virtual bool hitTestContent(double localX, double localY, bool shapeFlag) const;
    // Own content or any visible descendant, point in stage coordinates.
    virtual bool hitTestDeep(double stageX, double stageY, bool shapeFlag) const;

    // Accumulates the bounds of the subtree under `toTarget` (content coordinates to target coordinates).
    virtual void collectBounds(const Matrix& toTarget, Rectangle& acc, bool& any) const;
    // Bounds in the object's own space (its scroll rectangle when it has one); none when it draws nothing.
    std::optional<Rectangle> unscaledBounds() const;

protected:
    void listenersChanged(const std::string& type, bool present) override;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class Transform;
    void setMatrixFromTransform(const Matrix& m);
    void rebuildMatrix();
    // Called by containers as the object joins or leaves a stage.
    virtual void setStage(Stage* s);

    double posX_ = 0, posY_ = 0, scX_ = 1, scY_ = 1, rot_ = 0;
    double rotCos_ = 1, rotSin_ = 0;
    Matrix matrix_;
    double alphaValue_ = 1;
    bool isVisible_ = true;
    bool cacheBitmap_ = false;
    BlendMode blend_ = BlendMode::NORMAL;
    std::string objectName_;
    std::vector<std::shared_ptr<BitmapFilter>> filterList_;
    std::optional<Rectangle> scroll_;
    Transform transformObj_;
    DisplayObjectContainer* parentPtr_ = nullptr;
    Stage* stagePtr_ = nullptr;
    unsigned broadcastMask_ = 0;
};

}  // namespace platform
