/*
 * Keeps a picture with its list of cut-out rectangles and builds, on demand, one cairo pattern per
 * rectangle. Patterns are cached by rectangle id and belong to the surface remembered in
 * patternsOf_; a different surface or a new bitmap empties the cache, and the destructor releases
 * what is left.
 */
#include "platform/display/Tileset.h"

#include <cairo.h>

#include <cmath>

namespace platform {

Tileset::Tileset(std::shared_ptr<BitmapData> bitmapData, std::vector<Rectangle> list) : bitmap_(std::move(bitmapData)) {
    for (const Rectangle& r : list) addRect(r);
}

Tileset::~Tileset() {
    dropPatterns();
}

void Tileset::dropPatterns() const {
    for (cairo_pattern_t* p : patterns_)
        if (p) cairo_pattern_destroy(p);
    patterns_.clear();
    patternsOf_ = nullptr;
}

void Tileset::setBitmapData(std::shared_ptr<BitmapData> b) {
    bitmap_ = std::move(b);
    dropPatterns();
}

int Tileset::addRect(const Rectangle& r) {
    rects_.push_back(r);
    return numRects() - 1;
}

std::optional<Rectangle> Tileset::getRect(int id) const {
    if (!hasRect(id)) return std::nullopt;
    return rects_[size_t(id)];
}

int Tileset::getRectID(double x, double y, double width, double height) const {
    // The lowest id wins when equal rectangles were added more than once.
    for (size_t i = 0; i < rects_.size(); ++i)
        if (rects_[i] == Rectangle(x, y, width, height)) return int(i);
    return -1;
}

cairo_pattern_t* Tileset::tilePattern(int id) const {
    if (!bitmap_ || !hasRect(id)) return nullptr;
    cairo_surface_t* surface = bitmap_->surface();
    if (!surface) return nullptr;
    if (surface != patternsOf_) {
        dropPatterns();
        patternsOf_ = surface;
    }
    // Rectangles may have been added since the last call; new slots start null, meaning not built
    // yet.
    if (patterns_.size() < rects_.size()) patterns_.resize(rects_.size(), nullptr);
    cairo_pattern_t*& p = patterns_[size_t(id)];
    if (!p) {
        Rectangle r = rects_[size_t(id)].intersection(bitmap_->rect());
        // Both edges are floored, not the width: x 1.5 to 4.5 becomes 1 to 4, so w is 3.
        double x = std::floor(r.x), y = std::floor(r.y), w = std::floor(r.right()) - x, h = std::floor(r.bottom()) - y;
        if (!(w > 0) || !(h > 0)) return nullptr;
        cairo_surface_t* sub = cairo_surface_create_for_rectangle(surface, x, y, w, h);
        p = cairo_pattern_create_for_surface(sub);
        // The pattern holds its own reference to the sub-surface.
        cairo_surface_destroy(sub);
    }
    return p;
}

}  // namespace platform
