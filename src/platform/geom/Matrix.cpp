/*
 * Composes, inverts and applies 2-D affine transforms. rotate goes through concat and multiply,
 * while scale and the box builders write the entries directly.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Matrix::scale(double sx, double sy) {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::concat(const Matrix& m) {
    *this = multiply(*this, m);
}

// f acts first: t's linear part is applied to f's translation before t's own translation is added.
Matrix Matrix::multiply(const Matrix& f, const Matrix& t) {
    return {f.a * t.a + f.b * t.c, f.a * t.b + f.b * t.d,          f.c * t.a + f.d * t.c,
            f.c * t.b + f.d * t.d, f.tx * t.a + f.ty * t.c + t.tx, f.tx * t.b + f.ty * t.d + t.ty};
}

// The entries equal a rotation followed by scale(sx, sy), with the translation last.
void Matrix::createBox(double sx, double sy, double rotation, double ntx, double nty) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    *this = {cs * sx, sn * sy, -sn * sx, cs * sy, ntx, nty};
}

void Matrix::createGradientBox(double width, double height, double rotation, double ntx, double nty) {
    // With no rotation and width 200, 819.2 * 200 / 1638.4 = 100, so the gradient range covers ntx
    // to ntx + 200 around the centre.
    double sx = width / 1638.4, sy = height / 1638.4;
    double cs = std::cos(rotation), sn = std::sin(rotation);
    *this = {cs * sx, sn * sy, -sn * sx, cs * sy, ntx + width / 2, nty + height / 2};
}

void Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        *this = {0, 0, 0, 0, -tx, -ty};
        return;
    }
    // Computed into locals because the old entries are needed throughout. For a = 2, d = 4, tx =
    // 10, ty = 8 the inverse has a = 0.5, d = 0.25, tx = -5, ty = -2.
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    double ntx = -(na * tx + nc * ty), nty = -(nb * tx + nd * ty);
    *this = {na, nb, nc, nd, ntx, nty};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // All four corners are needed, since rotation or skew can make any of them the extreme one.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                  transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace platform
