#include "platform/display/Graphics.h"

#include <cairo.h>

#include <algorithm>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

constexpr double KAPPA = 0.5522847498307936;

using PathOp = Graphics::PathOp;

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
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (!(rx > 0) || !(ry > 0)) {
        rectOps(ops, x, y, w, h);
        return;
    }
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

bool finite(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

void setLineStyle(cairo_t* cr, const Graphics::Command& s) {
    cairo_set_line_width(cr, s.v[0]);
    cairo_set_line_cap(cr, s.caps == CapsStyle::NONE     ? CAIRO_LINE_CAP_BUTT
                           : s.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, s.joints == JointStyle::BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                            : s.joints == JointStyle::MITER ? CAIRO_LINE_JOIN_MITER
                                                            : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, std::max(1.0, s.miterLimit));
}

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

cairo_t* scratchContext() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

}  // namespace

Graphics::Graphics() = default;

Graphics::~Graphics() {
    for (auto& p : gradientPatterns) cairo_pattern_destroy(p.second);
}

void Graphics::invalidate() {
    groupsValid = false;
    boundsValid = false;
    cachedGroups.clear();
}

void Graphics::add(Command c) {
    list.push_back(std::move(c));
    invalidate();
}

void Graphics::clear() {
    list.clear();
    for (auto& p : gradientPatterns) cairo_pattern_destroy(p.second);
    gradientPatterns.clear();
    invalidate();
}

void Graphics::copyFrom(const Graphics& other) {
    if (&other == this) return;
    clear();
    list = other.list;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
    Command c{Op::LineStyle};
    c.v[0] = thickness;
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
    c.caps = caps;
    c.joints = joints;
    c.miterLimit = miterLimit;
    add(std::move(c));
}

void Graphics::addPath(Op op, std::initializer_list<double> values) {
    Command c{op};
    std::copy(values.begin(), values.end(), c.v);
    add(std::move(c));
}

void Graphics::moveTo(double x, double y) {
    addPath(Op::MoveTo, {x, y});
}

void Graphics::lineTo(double x, double y) {
    addPath(Op::LineTo, {x, y});
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    addPath(Op::CurveTo, {cx, cy, ax, ay});
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    addPath(Op::CubicCurveTo, {c1x, c1y, c2x, c2y, ax, ay});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    addPath(Op::DrawRect, {x, y, w, h});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    addPath(Op::DrawRoundRect, {x, y, w, h, ew, std::isnan(eh) ? ew : eh});
}

void Graphics::drawCircle(double x, double y, double r) {
    addPath(Op::DrawCircle, {x, y, r});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    addPath(Op::DrawEllipse, {x, y, w, h});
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
    if (matrix) c.matrix = *matrix;
    c.repeat = repeat;
    c.smooth = smooth;
    add(std::move(c));
}

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix* matrix, SpreadMethod spread) {
    Command c{Op::BeginGradientFill};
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

const std::vector<Graphics::FillGroup>& Graphics::groups() const {
    if (groupsValid) return cachedGroups;
    cachedGroups.clear();
    FillGroup g;
    const Command* style = nullptr;
    double penX = 0, penY = 0;
    bool fillOpen = false;  // the fill has an unfinished figure
    bool runOpen = false;   // the last stroke run continues at the pen

    auto closeFill = [&] {
        if (fillOpen) g.ops.push_back({PathOp::Close});
        fillOpen = false;
    };
    auto finishGroup = [&] {
        closeFill();
        if ((g.fill && !g.ops.empty()) || !g.strokes.empty()) cachedGroups.push_back(std::move(g));
        g = FillGroup();
        runOpen = false;
    };
    auto run = [&]() -> std::vector<PathOp>& {
        if (!runOpen || g.strokes.empty() || g.strokes.back().style != style) {
            g.strokes.push_back({style, {}});
            g.strokes.back().ops.push_back({PathOp::Move, penX, penY});
            runOpen = true;
        }
        return g.strokes.back().ops;
    };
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
    for (const Command& c : list) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginBitmapFill:
            case Op::BeginGradientFill:
                finishGroup();
                if (c.op == Op::BeginBitmapFill && (!c.bitmap || !c.bitmap->pattern())) break;
                g.fill = &c;
                break;
            case Op::EndFill:
                finishGroup();
                break;
            case Op::LineStyle:
                style = std::isnan(c.v[0]) || !std::isfinite(c.v[0]) ? nullptr : &c;
                runOpen = false;
                break;
            case Op::MoveTo:
                if (!finite({c.v[0], c.v[1]})) break;
                closeFill();
                penX = c.v[0];
                penY = c.v[1];
                runOpen = false;
                break;
            case Op::LineTo:
            case Op::CurveTo:
            case Op::CubicCurveTo: {
                PathOp seg;
                if (c.op == Op::LineTo) {
                    if (!finite({c.v[0], c.v[1]})) break;
                    seg = {PathOp::Line, c.v[0], c.v[1]};
                } else if (c.op == Op::CurveTo) {
                    if (!finite({c.v[0], c.v[1], c.v[2], c.v[3]})) break;
                    double cx = c.v[0], cy = c.v[1], ax = c.v[2], ay = c.v[3];
                    seg = {PathOp::Curve,
                           penX + 2.0 / 3 * (cx - penX),
                           penY + 2.0 / 3 * (cy - penY),
                           ax + 2.0 / 3 * (cx - ax),
                           ay + 2.0 / 3 * (cy - ay),
                           ax,
                           ay};
                } else {
                    if (!finite({c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]})) break;
                    seg = {PathOp::Curve, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]};
                }
                if (g.fill) {
                    if (!fillOpen) {
                        g.ops.push_back({PathOp::Move, penX, penY});
                        fillOpen = true;
                    }
                    g.ops.push_back(seg);
                }
                if (style) run().push_back(seg);
                penX = seg.kind == PathOp::Line ? seg.x1 : seg.x3;
                penY = seg.kind == PathOp::Line ? seg.y1 : seg.y3;
                break;
            }
            case Op::DrawRect:
                tmp.clear();
                if (finite({c.v[0], c.v[1], c.v[2], c.v[3]})) rectOps(tmp, c.v[0], c.v[1], c.v[2], c.v[3]);
                figure(tmp, c.v[0], c.v[1]);
                break;
            case Op::DrawRoundRect:
                tmp.clear();
                if (finite({c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]}))
                    roundRectOps(tmp, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
                figure(tmp, c.v[0], c.v[1]);
                break;
            case Op::DrawCircle:
                tmp.clear();
                if (finite({c.v[0], c.v[1], c.v[2]}) && c.v[2] > 0) ellipseOps(tmp, c.v[0], c.v[1], c.v[2], c.v[2]);
                figure(tmp, c.v[0] + c.v[2], c.v[1]);
                break;
            case Op::DrawEllipse:
                tmp.clear();
                if (finite({c.v[0], c.v[1], c.v[2], c.v[3]}) && c.v[2] != 0 && c.v[3] != 0)
                    ellipseOps(tmp, c.v[0] + c.v[2] / 2, c.v[1] + c.v[3] / 2, c.v[2] / 2, c.v[3] / 2);
                figure(tmp, c.v[0] + c.v[2], c.v[1] + c.v[3] / 2);
                break;
        }
    }
    finishGroup();
    groupsValid = true;
    return cachedGroups;
}

Rectangle Graphics::bounds() const {
    if (boundsValid) return cachedBounds;
    double l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    auto addPoint = [&](double x, double y, double pad) {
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
        for (const StrokeRun& s : g.strokes) addOps(s.ops, s.style->v[0] / 2);
    }
    cachedBounds = any ? Rectangle(l, t, r - l, b - t) : Rectangle();
    boundsValid = true;
    return cachedBounds;
}

void Graphics::render(cairo_t* cr, double alpha, bool forceSmoothing) const {
    for (const FillGroup& g : groups()) {
        if (g.fill && !g.ops.empty()) {
            const Command& f = *g.fill;
            emit(cr, g.ops);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (f.op == Op::BeginFill) {
                setColor(cr, f.color, f.alpha * alpha);
                cairo_fill(cr);
            } else {
                cairo_pattern_t* p = nullptr;
                if (f.op == Op::BeginBitmapFill) {
                    p = f.bitmap->pattern();
                    cairo_matrix_t m;
                    Matrix inv = f.matrix.inverted();
                    cairo_matrix_init(&m, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
                    cairo_pattern_set_matrix(p, &m);
                    cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
                    cairo_pattern_set_filter(p,
                                             f.smooth || forceSmoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
                } else {
                    size_t index = size_t(&f - list.data());
                    for (auto& gp : gradientPatterns)
                        if (gp.first == index) p = gp.second;
                    if (!p) {
                        const Gradient& gr = *f.gradient;
                        p = gr.type == GradientType::LINEAR ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
                                                            : cairo_pattern_create_radial(0, 0, 0, 0, 0, 819.2);
                        size_t n = std::min({gr.colors.size(), gr.alphas.size(), gr.ratios.size()});
                        for (size_t i = 0; i < n; ++i) {
                            uint32_t c = gr.colors[i];
                            cairo_pattern_add_color_stop_rgba(p, std::clamp(gr.ratios[i] / 255.0, 0.0, 1.0),
                                                              ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                                              (c & 0xFF) / 255.0, std::clamp(gr.alphas[i], 0.0, 1.0));
                        }
                        cairo_matrix_t m;
                        Matrix inv = gr.matrix.inverted();
                        cairo_matrix_init(&m, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
                        cairo_pattern_set_matrix(p, &m);
                        cairo_pattern_set_extend(p, gr.spread == SpreadMethod::REFLECT  ? CAIRO_EXTEND_REFLECT
                                                    : gr.spread == SpreadMethod::REPEAT ? CAIRO_EXTEND_REPEAT
                                                                                        : CAIRO_EXTEND_PAD);
                        gradientPatterns.push_back({index, p});
                    }
                }
                cairo_set_source(cr, p);
                if (alpha >= 1) {
                    cairo_fill(cr);
                } else {
                    cairo_save(cr);
                    cairo_clip(cr);
                    cairo_paint_with_alpha(cr, alpha);
                    cairo_restore(cr);
                }
            }
        }
        for (const StrokeRun& s : g.strokes) {
            if (s.ops.size() < 2) continue;
            emit(cr, s.ops);
            setLineStyle(cr, *s.style);
            setColor(cr, s.style->color, s.style->alpha * alpha);
            if (s.style->v[0] <= 0) {
                // Hairline: one device pixel whatever the scale.
                cairo_save(cr);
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

bool Graphics::hitTest(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    Rectangle b = bounds();
    if (b.isEmpty() || x < b.x || y < b.y || x > b.right() || y > b.bottom()) return false;
    cairo_t* cr = scratchContext();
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
            cairo_set_line_width(cr, std::max(1.0, s.style->v[0]));
            if (cairo_in_stroke(cr, x, y)) return true;
        }
    }
    cairo_new_path(cr);
    return false;
}

}  // namespace platform
