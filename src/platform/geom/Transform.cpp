/*
 * Forwards matrix reads and writes to the owning display object, so no copy of the matrix is kept
 * here.
 */
#include "platform/geom/Transform.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Matrix Transform::matrix() const {
    return owner_.localMatrix();
}

void Transform::setMatrix(const Matrix& m) {
    owner_.setMatrixFromTransform(m);
}

Matrix Transform::concatenatedMatrix() const {
    return owner_.concatenatedMatrix();
}

}  // namespace platform
