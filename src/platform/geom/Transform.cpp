#include "platform/geom/Transform.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Matrix Transform::matrix() const {
    return owner.localMatrix();
}

void Transform::setMatrix(const Matrix& m) {
    owner.setMatrixFromTransform(m);
}

Matrix Transform::concatenatedMatrix() const {
    return owner.concatenatedMatrix();
}

}  // namespace platform
