#pragma once

#include <cmath>
#include <memory>

namespace platform {

// A 2-D point or vector. Plain value; shared by pointer where callers keep one object and mutate it in place.
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static Point interpolate(const Point& a, const Point& b, double f) {
        return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
    }
    static Point polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }

    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    void setTo(double nx, double ny) {
        x = nx;
        y = ny;
    }
    void copyFrom(const Point& o) { *this = o; }
    // Scales the vector to the given length; a zero vector stays zero.
    void normalize(double thickness);
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    Point clone() const { return *this; }
    bool operator==(const Point&) const = default;
};

inline void Point::normalize(double thickness) {
    double len = length();
    if (len > 0) {
        x *= thickness / len;
        y *= thickness / len;
    }
}

}  // namespace platform
