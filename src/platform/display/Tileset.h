#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A picture cut into rectangles; a tile shows the rectangle whose id it carries (ids count from 0 in the order
// the rectangles were added). Rectangles are whole pixels, clipped to the picture.
class Tileset : public rt::Object {
public:
    explicit Tileset(std::shared_ptr<BitmapData> bitmapData, std::vector<Rectangle> rects = {});
    ~Tileset() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmap_; }
    void setBitmapData(std::shared_ptr<BitmapData> b);
    // Returns the new rectangle's id.
    int addRect(const Rectangle& r);
    bool hasRect(int id) const { return id >= 0 && id < numRects(); }
    std::optional<Rectangle> getRect(int id) const;
    // The id of an equal rectangle, or -1.
    int getRectID(double x, double y, double width, double height) const;
    int numRects() const { return static_cast<int>(rects_.size()); }

    // For the renderer: a pattern over the rectangle alone (null for an empty or unknown one); made once.
    cairo_pattern_t* tilePattern(int id) const;

private:
    void dropPatterns() const;
    std::shared_ptr<BitmapData> bitmap_;
    std::vector<Rectangle> rects_;
    mutable std::vector<cairo_pattern_t*> patterns_;
    mutable cairo_surface_t* patternsOf_ = nullptr;
};

}  // namespace platform
