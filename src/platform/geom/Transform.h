#pragma once

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace platform {

class DisplayObject;

// The transform of one display object: its matrix and its colour transform. Part of the object (the object's
// transform() returns the same one every time); setting the matrix moves, scales and turns the object.
class Transform {
public:
    explicit Transform(DisplayObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& ct) { color_ = ct; }
    Matrix concatenatedMatrix() const;

private:
    DisplayObject& owner_;
    ColorTransform color_;
};

}  // namespace platform
