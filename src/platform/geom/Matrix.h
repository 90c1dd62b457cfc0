#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// 2-D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty). The operations that modify it
// (rotate, scale, translate, concat) apply the new transform after the existing one, as the display list does.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    void setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
        *this = {na, nb, nc, nd, ntx, nty};
    }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    void rotate(double radians);
    // this = this followed by m.
    void concat(const Matrix& m);
    // Sets the matrix to scale, then rotate, then translate.
    void createBox(double sx, double sy, double rotation = 0, double ntx = 0, double nty = 0);
    // The box a linear gradient fill spans (its -819.2 … 819.2 range) for a rectangle of the given size.
    void createGradientBox(double width, double height, double rotation = 0, double ntx = 0, double nty = 0);
    // A singular matrix inverts to one that maps everything to its translation origin.
    void invert();
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    double determinant() const { return a * d - b * c; }
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Bounding box of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    // a ∘ b: first b, then a.
    static Matrix multiply(const Matrix& first, const Matrix& then);
    void copyFrom(const Matrix& m) { *this = m; }
    Matrix clone() const { return *this; }
    bool equals(const Matrix& m) const { return *this == m; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
