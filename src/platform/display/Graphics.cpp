/*
 * Records drawing calls as a list of commands and turns them into Cairo paths only when something
 * asks to paint, measure or hit-test. groups() replays the list once, tracking the pen, the
 * current fill and the line style, and caches the resulting figures; render(), bounds() and
 * hitTest() all work from that cache. The cached groups hold pointers into the command list, so
 * every change to the list has to go through invalidate(). Gradient patterns are cached separately
 * by command index and live until the list is cleared or the object destroyed.
 */
#include "platform/display/Graphics.h"

#include <cairo.h>

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/render/ImageSurface.h"
#include "platform/render/PixelOps.h"

namespace platform {

namespace {

// Distance of a control point from the end of a quarter arc, as a share of the radius, when one
// cubic curve stands for that quarter. With a radius of 100 the control points lie about 55.2 from
// the arc's ends.
constexpr double KAPPA = 0.5522847498307936;

using PathOp = Graphics::PathOp;

// Four quarter curves starting and ending at the rightmost point, which is also where groups()
// leaves the pen after a circle or ellipse. Negative radii only reverse the side it starts from.
void ellipseOps(std::vector<PathOp>& ops, double cx, double cy, double rx, double ry) {
    double kx = rx * KAPPA, ky = ry * KAPPA;
    ops.push_back({PathOp::Move, cx + rx, cy});
    ops.push_back({PathOp::Curve, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry});
    ops.push_back({PathOp::Curve, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy});
    ops.push_back({PathOp::Curve, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry});
    ops.push_back({PathOp::Curve, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy});
    ops.push_back({PathOp::Close});
}

void rectOps(std::vector<PathOp>& ops, double x, double y, double w, double h) {
    ops.push_back({PathOp::Move, x, y});
    ops.push_back({PathOp::Line, x + w, y});
    ops.push_back({PathOp::Line, x + w, y + h});
    ops.push_back({PathOp::Line, x, y + h});
    ops.push_back({PathOp::Close});
}

void roundRectOps(std::vector<PathOp>& ops, double x, double y, double w, double h, double ew, double eh) {
    // A corner can take up at most half a side: a width of 10 with a corner width of 30 gives rx =
    // 5, so opposite corners meet without overlapping. Absolute values let negative sizes go
    // through the same limit.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    // A corner that is flat in either direction is no curve at all, so the figure becomes a plain
    // rectangle.
    if (!(rx > 0) || !(ry > 0)) {
        rectOps(ops, x, y, w, h);
        return;
    }
    // The radii take the sign of their side so that corners still point inwards when the rectangle
    // extends left or up: with w = -10 and rx = 2, the top edge starts at x - 2 and ends at x - 8.
    double sx = w < 0 ? -1 : 1, sy = h < 0 ? -1 : 1;
    rx *= sx;
    ry *= sy;
    double kx = rx * KAPPA, ky = ry * KAPPA;
    double r = x + w, b = y + h;
    ops.push_back({PathOp::Move, x + rx, y});
    ops.push_back({PathOp::Line, r - rx, y});
    ops.push_back({PathOp::Curve, r - rx + kx, y, r, y + ry - ky, r, y + ry});
    ops.push_back({PathOp::Line, r, b - ry});
    ops.push_back({PathOp::Curve, r, b - ry + ky, r - rx + kx, b, r - rx, b});
    ops.push_back({PathOp::Line, x + rx, b});
    ops.push_back({PathOp::Curve, x + rx - kx, b, x, b - ry + ky, x, b - ry});
    ops.push_back({PathOp::Line, x, y + ry});
    ops.push_back({PathOp::Curve, x, y + ry - ky, x + rx - kx, y, x + rx, y});
    ops.push_back({PathOp::Close});
}

// Replaces the context's current path. Cairo transforms each point by the matrix in force at this
// moment, so a later change of matrix affects the pen but not the outline; the hairlines in
// render() rely on this.
void emit(cairo_t* cr, const std::vector<PathOp>& ops) {
    cairo_new_path(cr);
    for (const PathOp& o : ops) {
        switch (o.kind) {
            case PathOp::Move:
                cairo_move_to(cr, o.x1, o.y1);
                break;
            case PathOp::Line:
                cairo_line_to(cr, o.x1, o.y1);
                break;
            case PathOp::Curve:
                cairo_curve_to(cr, o.x1, o.y1, o.x2, o.y2, o.x3, o.y3);
                break;
            case PathOp::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// Lets groups() drop a whole command when one of its numbers is NaN or infinite, before it reaches
// a path or the pen position.
bool finite(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

void setLineStyle(cairo_t* cr, const Graphics::Command& s) {
    cairo_set_line_width(cr, s.thickness);
    cairo_set_line_cap(cr, s.caps == CapsStyle::NONE     ? CAIRO_LINE_CAP_BUTT
                           : s.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, s.joints == JointStyle::BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                            : s.joints == JointStyle::MITER ? CAIRO_LINE_JOIN_MITER
                                                            : CAIRO_LINE_JOIN_ROUND);
    // Values below 1 are raised to 1, the smallest ratio of miter length to line width that a join
    // can have.
    cairo_set_miter_limit(cr, std::max(1.0, s.miterLimit));
}

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    UnitRgb c = unitRgb(rgb);
    // The finite test comes first because std::clamp passes NaN through. An alpha of 1.5 becomes
    // 1, while NaN and infinities become fully transparent.
    cairo_set_source_rgba(cr, c.r, c.g, c.b, std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0);
}

}  // namespace

Graphics::Graphics() = default;

Graphics::~Graphics() {
    for (auto& p : gradientPatterns_) cairo_pattern_destroy(p.second);
}

// Must follow every change to list_: the cached groups point at commands inside the vector, and a
// push_back that reallocates would leave those pointers dangling. Gradient patterns may stay,
// because appending doesn't alter the index of an earlier command.
void Graphics::invalidate() {
    groupsValid_ = false;
    boundsValid_ = false;
    cachedGroups_.clear();
}

void Graphics::add(Command c) {
    list_.push_back(std::move(c));
    invalidate();
}

void Graphics::clear() {
    list_.clear();
    // Patterns are keyed by command index, so one left here would be painted for whichever new
    // gradient fill landed on the same index.
    for (auto& p : gradientPatterns_) cairo_pattern_destroy(p.second);
    gradientPatterns_.clear();
    invalidate();
}

void Graphics::copyFrom(const Graphics& other) {
    // Without this test, copying an object onto itself would clear the list before reading it.
    if (&other == this) return;
    clear();
    // Only the commands are copied, and both lists then share their bitmaps and gradients. Cairo
    // patterns stay with their owner; this object builds its own when first rendered.
    list_ = other.list_;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
    Command c{Op::LineStyle};
    c.thickness = thickness;
    // Keeps the lower 24 bits, so 0xFF336699 is stored as 0x336699; opacity comes from alpha
    // alone.
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
    c.caps = caps;
    c.joints = joints;
    c.miterLimit = miterLimit;
    add(std::move(c));
}

namespace {

Graphics::Command point(Graphics::Op op, double x, double y) {
    Graphics::Command c{op};
    c.x = x;
    c.y = y;
    return c;
}

Graphics::Command box(Graphics::Op op, double x, double y, double w, double h) {
    Graphics::Command c = point(op, x, y);
    c.width = w;
    c.height = h;
    return c;
}

}  // namespace

void Graphics::moveTo(double x, double y) {
    add(point(Op::MoveTo, x, y));
}

void Graphics::lineTo(double x, double y) {
    add(point(Op::LineTo, x, y));
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    Command c = point(Op::CurveTo, ax, ay);
    c.controlX = cx;
    c.controlY = cy;
    add(std::move(c));
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    Command c = point(Op::CubicCurveTo, ax, ay);
    c.controlX = c1x;
    c.controlY = c1y;
    c.control2X = c2x;
    c.control2Y = c2y;
    add(std::move(c));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    add(box(Op::DrawRect, x, y, w, h));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    Command c = box(Op::DrawRoundRect, x, y, w, h);
    c.ellipseWidth = ew;
    c.ellipseHeight = std::isnan(eh) ? ew : eh;
    add(std::move(c));
}

void Graphics::drawCircle(double x, double y, double r) {
    Command c = point(Op::DrawCircle, x, y);
    c.radius = r;
    add(std::move(c));
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    add(box(Op::DrawEllipse, x, y, w, h));
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Command c{Op::BeginFill};
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
    add(std::move(c));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix, bool repeat,
                               bool smooth) {
    Command c{Op::BeginBitmapFill};
    c.bitmap = bitmap;
    // The matrix is copied, so the caller's pointer need not outlive the call.
    if (matrix) c.matrix = *matrix;
    c.repeat = repeat;
    c.smooth = smooth;
    add(std::move(c));
}

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix* matrix, SpreadMethod spread) {
    Command c{Op::BeginGradientFill};
    // Held by shared pointer so that copying a command, as copyFrom() does, doesn't duplicate the
    // three lists.
    auto g = std::make_shared<Gradient>();
    g->type = type;
    g->colors = std::move(colors);
    g->alphas = std::move(alphas);
    g->ratios = std::move(ratios);
    if (matrix) g->matrix = *matrix;
    g->spread = spread;
    c.gradient = std::move(g);
    add(std::move(c));
}

void Graphics::endFill() {
    add(Command{Op::EndFill});
}

// The returned reference and the command pointers in it hold only until the next change to the
// drawing.
const std::vector<Graphics::FillGroup>& Graphics::groups() const {
    if (groupsValid_) return cachedGroups_;
    cachedGroups_.clear();
    FillGroup g;
    // Line style and pen live outside the group, so they carry over when a fill begins or ends.
    const Command* style = nullptr;
    double penX = 0, penY = 0;
    bool fillOpen = false;  // the fill has an unfinished figure
    bool runOpen = false;   // the last stroke run continues at the pen

    auto closeFill = [&] {
        if (fillOpen) g.ops.push_back({PathOp::Close});
        fillOpen = false;
    };
    // Stores the group only if it has something to draw, so a fill with no figures leaves no
    // entry. The moved-from group is replaced by a fresh one with no fill, which collects lines
    // drawn outside fills.
    auto finishGroup = [&] {
        closeFill();
        if ((g.fill && !g.ops.empty()) || !g.strokes.empty()) cachedGroups_.push_back(std::move(g));
        g = FillGroup();
        runOpen = false;
    };
    // Returns the stroke path to append to. Consecutive segments share one run so that Cairo joins
    // them at the corners; after a pen move or a style change a new run starts with a Move to the
    // pen.
    auto run = [&]() -> std::vector<PathOp>& {
        if (!runOpen || g.strokes.empty() || g.strokes.back().style != style) {
            g.strokes.push_back({style, {}});
            g.strokes.back().ops.push_back({PathOp::Move, penX, penY});
            runOpen = true;
        }
        return g.strokes.back().ops;
    };
    // Adds a complete closed shape. An unfinished fill figure is closed first, since the shape
    // brings its own Move, and the outline gets a run of its own. An empty shape changes nothing,
    // not even the pen.
    auto figure = [&](const std::vector<PathOp>& ops, double nx, double ny) {
        if (ops.empty()) return;
        if (g.fill) {
            closeFill();
            g.ops.insert(g.ops.end(), ops.begin(), ops.end());
        }
        if (style) {
            g.strokes.push_back({style, ops});
            runOpen = false;
        }
        penX = nx;
        penY = ny;
    };
    std::vector<PathOp> tmp;
    for (const Command& c : list_) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginBitmapFill:
            case Op::BeginGradientFill:
                finishGroup();
                // A missing bitmap still ends the previous fill, but the shapes that follow are
                // only outlined.
                if (c.op == Op::BeginBitmapFill && !c.bitmap) break;
                g.fill = &c;
                break;
            case Op::EndFill:
                finishGroup();
                break;
            case Op::LineStyle:
                // NaN, the default thickness, switches lines off, and so does infinity; 0 is
                // finite and keeps them on as hairlines.
                style = std::isfinite(c.thickness) ? &c : nullptr;
                runOpen = false;
                break;
            case Op::MoveTo:
                if (!finite({c.x, c.y})) break;
                // Moving the pen closes the fill's figure but not the line, which stays open where
                // it was.
                closeFill();
                penX = c.x;
                penY = c.y;
                runOpen = false;
                break;
            case Op::LineTo:
            case Op::CurveTo:
            case Op::CubicCurveTo: {
                PathOp seg;
                if (c.op == Op::LineTo) {
                    // Leaves the switch, so the bad segment is skipped and the next one starts
                    // from the old pen position.
                    if (!finite({c.x, c.y})) break;
                    seg = {PathOp::Line, c.x, c.y};
                } else if (c.op == Op::CurveTo) {
                    if (!finite({c.controlX, c.controlY, c.x, c.y})) break;
                    double cx = c.controlX, cy = c.controlY, ax = c.x, ay = c.y;
                    // Raises the quadratic curve to an equal cubic, each control point two thirds
                    // of the way from an end to the quadratic control. From (0, 0) with control
                    // (30, 30) and anchor (60, 0), the cubic controls are (20, 20) and (40, 20).
                    seg = {PathOp::Curve,
                           penX + 2.0 / 3 * (cx - penX),
                           penY + 2.0 / 3 * (cy - penY),
                           ax + 2.0 / 3 * (cx - ax),
                           ay + 2.0 / 3 * (cy - ay),
                           ax,
                           ay};
                } else {
                    if (!finite({c.controlX, c.controlY, c.control2X, c.control2Y, c.x, c.y})) break;
                    seg = {PathOp::Curve, c.controlX, c.controlY, c.control2X, c.control2Y, c.x, c.y};
                }
                if (g.fill) {
                    // The figure opens only when a segment arrives, at the pen's position then.
                    // After beginFill, lineTo(10, 0) and lineTo(10, 10) with the pen at the origin
                    // give Move (0, 0), two Lines and, at the end of the fill, a Close.
                    if (!fillOpen) {
                        g.ops.push_back({PathOp::Move, penX, penY});
                        fillOpen = true;
                    }
                    g.ops.push_back(seg);
                }
                if (style) run().push_back(seg);
                // A Line keeps its end point in x1, y1 and a Curve in x3, y3.
                penX = seg.kind == PathOp::Line ? seg.x1 : seg.x3;
                penY = seg.kind == PathOp::Line ? seg.y1 : seg.y3;
                break;
            }
            case Op::DrawRect:
                tmp.clear();
                if (finite({c.x, c.y, c.width, c.height})) rectOps(tmp, c.x, c.y, c.width, c.height);
                figure(tmp, c.x, c.y);
                break;
            case Op::DrawRoundRect:
                tmp.clear();
                if (finite({c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight}))
                    roundRectOps(tmp, c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight);
                figure(tmp, c.x, c.y);
                break;
            case Op::DrawCircle:
                tmp.clear();
                if (finite({c.x, c.y, c.radius}) && c.radius > 0) ellipseOps(tmp, c.x, c.y, c.radius, c.radius);
                // The pen ends at the rightmost point. A rejected circle leaves tmp empty, so
                // these coordinates are then ignored.
                figure(tmp, c.x + c.radius, c.y);
                break;
            case Op::DrawEllipse:
                tmp.clear();
                if (finite({c.x, c.y, c.width, c.height}) && c.width != 0 && c.height != 0)
                    ellipseOps(tmp, c.x + c.width / 2, c.y + c.height / 2, c.width / 2, c.height / 2);
                figure(tmp, c.x + c.width, c.y + c.height / 2);
                break;
        }
    }
    // A fill without endFill still ends with the list.
    finishGroup();
    groupsValid_ = true;
    return cachedGroups_;
}

// Boxes the control points rather than the exact curves. A curve stays within the hull of its
// control points, so the box can be too large but never cuts it: the quadratic (0, 0), (30, 30),
// (60, 0) peaks at y = 15, yet the box reaches 20.
Rectangle Graphics::bounds() const {
    if (boundsValid_) return cachedBounds_;
    double l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    auto addPoint = [&](double x, double y, double pad) {
        // The first point sets the box; starting from zeros would always include the origin.
        if (!any) {
            l = x - pad;
            r = x + pad;
            t = y - pad;
            b = y + pad;
            any = true;
            return;
        }
        l = std::min(l, x - pad);
        r = std::max(r, x + pad);
        t = std::min(t, y - pad);
        b = std::max(b, y + pad);
    };
    auto addOps = [&](const std::vector<PathOp>& ops, double pad) {
        for (const PathOp& o : ops) {
            // A Close carries only default zeros, which would drag the box to the origin.
            if (o.kind == PathOp::Close) continue;
            addPoint(o.x1, o.y1, pad);
            if (o.kind == PathOp::Curve) {
                addPoint(o.x2, o.y2, pad);
                addPoint(o.x3, o.y3, pad);
            }
        }
    };
    for (const FillGroup& g : groups()) {
        if (g.fill) addOps(g.ops, 0);
        for (const StrokeRun& s : g.strokes) addOps(s.ops, s.style->thickness / 2);
    }
    cachedBounds_ = any ? Rectangle(l, t, r - l, b - t) : Rectangle();
    boundsValid_ = true;
    return cachedBounds_;
}

namespace {

// A fill's matrix maps the picture onto the shape; Cairo needs its inverse. A matrix that cannot be inverted
// (a scale of 0, a NaN angle) would put the shared pattern, and through it the frame's context, in an error
// state for good: such a fill draws nothing.
bool invertedUsable(const Matrix& m, cairo_matrix_t& inverse) {
    cairo_matrix_init(&inverse, m.a, m.b, m.c, m.d, m.tx, m.ty);
    if (!finite({m.a, m.b, m.c, m.d, m.tx, m.ty})) return false;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
    // Finite input can still overflow when inverted, for example with an extremely small scale, so
    // the result is tested too.
    return finite({inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0});
}

}  // namespace

// The caller must not destroy the result: it belongs to the bitmap or to gradientPatterns_.
cairo_pattern_t* Graphics::fillPattern(const Command& f, bool forceSmoothing) const {
    cairo_matrix_t inverse;
    if (f.op == Op::BeginBitmapFill) {
        // The picture may have been disposed since the fill was recorded.
        cairo_pattern_t* p = f.bitmap ? f.bitmap->pattern() : nullptr;
        if (!p || !invertedUsable(f.matrix, inverse)) return nullptr;
        // One bitmap can serve several fills with different settings, so matrix, extend and filter
        // are set on every use.
        cairo_pattern_set_matrix(p, &inverse);
        cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p, f.smooth || forceSmoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        return p;
    }
    // Works only for a command stored in this object's list_, since its address is turned into an
    // index. The index survives reallocation where a pointer would not.
    size_t index = size_t(&f - list_.data());
    for (auto& gp : gradientPatterns_)
        if (gp.first == index) return gp.second;
    const Gradient& gr = *f.gradient;
    if (!invertedUsable(gr.matrix, inverse)) return nullptr;
    // The gradient is laid out in a fixed space, from -819.2 to 819.2 along x or outwards from the
    // origin to a radius of 819.2; its matrix then places it on the shape.
    cairo_pattern_t* p = gr.type == GradientType::LINEAR ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
                                                         : cairo_pattern_create_radial(0, 0, 0, 0, 0, 819.2);
    // Unequal lists are cut to the shortest: three colours with two alphas give two stops.
    size_t n = std::min({gr.colors.size(), gr.alphas.size(), gr.ratios.size()});
    for (size_t i = 0; i < n; ++i) {
        UnitRgb c = unitRgb(gr.colors[i]);
        // Ratios run from 0 to 255, so 51 becomes an offset of 0.2; values outside are clamped and
        // non-finite ones count as 0.
        double ratio = std::isfinite(gr.ratios[i]) ? std::clamp(gr.ratios[i] / 255.0, 0.0, 1.0) : 0.0;
        double alpha = std::isfinite(gr.alphas[i]) ? std::clamp(gr.alphas[i], 0.0, 1.0) : 0.0;
        cairo_pattern_add_color_stop_rgba(p, ratio, c.r, c.g, c.b, alpha);
    }
    cairo_pattern_set_matrix(p, &inverse);
    cairo_pattern_set_extend(p, gr.spread == SpreadMethod::REFLECT  ? CAIRO_EXTEND_REFLECT
                                : gr.spread == SpreadMethod::REPEAT ? CAIRO_EXTEND_REPEAT
                                                                    : CAIRO_EXTEND_PAD);
    if (cairo_pattern_status(p) != CAIRO_STATUS_SUCCESS) {
        // A failed pattern is not cached, so the next rendering tries again.
        cairo_pattern_destroy(p);
        return nullptr;
    }
    gradientPatterns_.push_back({index, p});
    return p;
}

// Paints groups in recorded order, each fill beneath its own lines. The source, fill rule and line
// settings of cr are left changed, so a caller that needs them must save them.
void Graphics::render(cairo_t* cr, double alpha, bool forceSmoothing) const {
    for (const FillGroup& g : groups()) {
        if (g.fill && !g.ops.empty()) {
            const Command& f = *g.fill;
            emit(cr, g.ops);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (f.op == Op::BeginFill) {
                setColor(cr, f.color, f.alpha * alpha);
                cairo_fill(cr);
            } else if (cairo_pattern_t* p = fillPattern(f, forceSmoothing)) {
                cairo_set_source(cr, p);
                if (alpha >= 1) {
                    cairo_fill(cr);
                } else {
                    // A pattern has no overall opacity to scale, so the figure becomes a clip and
                    // the pattern is painted through it. Save and restore keep that clip from
                    // cutting off everything drawn afterwards.
                    cairo_save(cr);
                    cairo_clip(cr);
                    cairo_paint_with_alpha(cr, alpha);
                    cairo_restore(cr);
                }
            } else {
                // Nothing consumed the path that emit() built, so it is dropped instead of being
                // left for the next user of the context.
                cairo_new_path(cr);
            }
        }
        for (const StrokeRun& s : g.strokes) {
            // A run holding only its opening Move has no line to draw.
            if (s.ops.size() < 2) continue;
            emit(cr, s.ops);
            setLineStyle(cr, *s.style);
            setColor(cr, s.style->color, s.style->alpha * alpha);
            if (s.style->thickness <= 0) {
                // Hairline: one device pixel whatever the scale.
                cairo_save(cr);
                // The path is already in device coordinates, so resetting the matrix here changes
                // the width of the pen and not the position of the line.
                cairo_identity_matrix(cr);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                cairo_restore(cr);
            } else {
                cairo_stroke(cr);
            }
        }
    }
}

// Works on geometry alone: a fill with alpha 0 is hit like an opaque one.
bool Graphics::hitTest(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    Rectangle b = bounds();
    // A cheap rejection before any path is built; points exactly on the edge of the box go on to
    // the exact tests.
    if (b.isEmpty() || x < b.x || y < b.y || x > b.right() || y > b.bottom()) return false;
    cairo_t* cr = measuringContext();
    for (const FillGroup& g : groups()) {
        if (g.fill && !g.ops.empty()) {
            emit(cr, g.ops);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (cairo_in_fill(cr, x, y)) return true;
        }
        for (const StrokeRun& s : g.strokes) {
            if (s.ops.size() < 2) continue;
            emit(cr, s.ops);
            setLineStyle(cr, *s.style);
            // Thin lines are tested as if 1 unit wide, which gives a hairline an area that can be
            // hit.
            cairo_set_line_width(cr, std::max(1.0, s.style->thickness));
            if (cairo_in_stroke(cr, x, y)) return true;
        }
    }
    cairo_new_path(cr);
    return false;
}

}  // namespace platform
