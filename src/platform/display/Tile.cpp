/*
 * Scales about the origin, then rotates, then translates; another order would shift the pivot.
 */
#include "platform/display/Tile.h"

#include <cmath>

namespace platform {

Matrix Tile::matrix() const {
    Matrix m(scaleX, 0, 0, scaleY, -originX * scaleX, -originY * scaleY);
    if (rotation != 0) m.rotate(rotation * 3.141592653589793 / 180);
    m.translate(x, y);
    return m;
}

}  // namespace platform
