#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/Frame.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class BitmapData;
class DisplayObject;
class Stage;

// Rasterises display objects with Cairo. Alpha multiplies down the tree (children of a half-transparent
// container are each drawn at half alpha); an object with filters, a colour transform other than alpha, or a
// blend mode that needs the whole object first is drawn into a scratch surface of its device bounds, filtered
// and transformed there, then composited. Blend modes map to Cairo operators ("alpha" and "erase" cut the
// surface drawn on so far, as DEST_IN and DEST_OUT); "subtract" and "invert" are per-pixel routines.
// Pictures are sampled nearest-neighbour unless the bitmap, tile map or fill asks for smoothing.
// One renderer keeps its scratch surfaces between frames; it is not thread-safe.
class Renderer {
public:
    struct DrawOptions {
        Matrix matrix;
        std::optional<ColorTransform> colorTransform;
        BlendMode blendMode = BlendMode::NORMAL;
        std::optional<Rectangle> clip;  // in target pixels
        bool smoothing = false;         // bilinear sampling for every picture
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Resizes the frame to the stage's frame layout (Stage::setFrameLayout), or to its window size without one,
    // and draws the stage over its colour (black when none). A layout with a content whose frame is not the
    // window pixel for pixel puts what the stage draws after the content into the frame's overlay instead, at
    // window pixels, cut to the window.
    void render(Stage& stage, Frame& frame);
    // Draws a display object's subtree over an ARGB32 image surface; the object's own transform, colour
    // transform and blend mode are replaced by the options'.
    void draw(cairo_surface_t* target, const DisplayObject& object, const DrawOptions& options);
    void draw(cairo_surface_t* target, const BitmapData& bitmap, const DrawOptions& options);
    // Objects the last render left to another path (renderedByCairo() false), in drawing order.
    const std::vector<const DisplayObject*>& skipped() const;

    // The renderer BitmapData::draw uses (main thread).
    static Renderer& shared();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
