/*
 * Holds a rectangle as position plus size and derives its edges, so moving x or y moves the right
 * and bottom edges too. The set operations share one idea of emptiness, isEmpty, and intersects is
 * decided by computing the intersection and testing that.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/geom/Point.h"

namespace platform {

// Axis-aligned rectangle; a width or height of zero or less makes it empty.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {x + width, y + height}; }
    Point size() const { return {width, height}; }

    // Written as negated comparisons so that a NaN size counts as empty.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }
    void setTo(double nx, double ny, double w, double h) {
        x = nx;
        y = ny;
        width = w;
        height = h;
    }
    // Left and top edges are inside, right and bottom edges outside, so a point on the border
    // shared by two adjacent rectangles belongs to only one.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const {
        // An empty rectangle is never contained, even when its position lies inside.
        if (r.isEmpty()) return false;
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
    bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
    Rectangle intersection(const Rectangle& r) const {
        // One NaN among the terms makes the whole sum NaN, as do opposite infinities; either gives
        // the empty result.
        if (std::isnan(x + y + width + height + r.x + r.y + r.width + r.height)) return {};
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        // Rectangles that only touch along an edge do not intersect, and the result is all zeros.
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }
    // An empty operand adds nothing.
    Rectangle unionWith(const Rectangle& r) const {
        // When both are empty, r is returned unchanged, position included.
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        double l = std::min(x, r.x), t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    // Grows both sides, keeping the centre: x 10, width 20 inflated by 5 becomes x 5, width 30.
    // Negative amounts shrink it and can push a size below zero, which makes it empty.
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    bool equals(const Rectangle& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
    void copyFrom(const Rectangle& r) { *this = r; }
    Rectangle clone() const { return *this; }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform
