#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace platform {

class BitmapData;
struct ColorTransform;

enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };
enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { BEVEL, MITER, ROUND };

// Vector drawing recorded as commands and drawn by the renderer. A fill (beginFill, beginBitmapFill,
// beginGradientFill) covers every path drawn until endFill or the next fill, each figure closed automatically,
// with the even-odd rule. Lines follow the line style in force when they are drawn; lineStyle() with no
// thickness turns lines off; a thickness of 0 draws hairlines one device pixel wide. Shapes drawn outside a
// fill are only outlined. The commands can be read back (commands()) for tests of exact coordinates.
class Graphics {
public:
    enum class Op {
        BeginFill,
        BeginBitmapFill,
        BeginGradientFill,
        EndFill,
        LineStyle,
        MoveTo,
        LineTo,
        CurveTo,
        CubicCurveTo,
        DrawRect,
        DrawRoundRect,
        DrawCircle,
        DrawEllipse,
    };
    struct Gradient {
        GradientType type = GradientType::LINEAR;
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        Matrix matrix;
        SpreadMethod spread = SpreadMethod::PAD;
    };
    // The numbers of the call under the names of its arguments (a curve's anchor is x, y; a cubic curve's second
    // control point control2X, control2Y); color/alpha the colour of fills and lines.
    struct Command {
        explicit Command(Op op = Op::EndFill) : op(op) {}
        Op op;
        double x = 0, y = 0;
        double controlX = 0, controlY = 0, control2X = 0, control2Y = 0;
        double width = 0, height = 0, radius = 0, ellipseWidth = 0, ellipseHeight = 0;
        double thickness = 0;
        uint32_t color = 0;
        double alpha = 1;
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat = true;
        bool smooth = false;
        std::shared_ptr<Gradient> gradient;
        CapsStyle caps = CapsStyle::ROUND;
        JointStyle joints = JointStyle::ROUND;
        double miterLimit = 3;
    };

    Graphics();
    ~Graphics();

    void clear();
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0, double alpha = 1,
                   bool pixelHinting = false, CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND,
                   double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight NaN: the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    // A radius of 0 or less draws nothing.
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void beginFill(uint32_t color = 0, double alpha = 1);
    // matrix maps the picture onto the shape's coordinates; without repeat the edge pixels extend outwards.
    void beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix* matrix = nullptr,
                           SpreadMethod spread = SpreadMethod::PAD);
    void endFill();
    void copyFrom(const Graphics& other);

    const std::vector<Command>& commands() const { return list_; }
    bool empty() const { return list_.empty(); }
    // Bounds of everything drawn, lines included, in own coordinates.
    Rectangle bounds() const;

    // Draws into cr, whose matrix is the owner's device matrix. alpha multiplies every colour; forceSmoothing
    // makes bitmap fills bilinear.
    void render(cairo_t* cr, double alpha, bool forceSmoothing) const;
    // A point in own coordinates inside a fill (even-odd) or on a line.
    bool hitTest(double x, double y) const;

    // The commands sorted into what is drawn: one entry per fill (or run of lines outside fills), its figures,
    // then its lines grouped by line style. Built on first use after a change.
    struct PathOp {
        enum Kind : uint8_t { Move, Line, Curve, Close };
        PathOp(Kind kind = Close, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0, double x3 = 0,
               double y3 = 0)
            : kind(kind), x1(x1), y1(y1), x2(x2), y2(y2), x3(x3), y3(y3) {}
        Kind kind;
        double x1, y1, x2, y2, x3, y3;
    };
    struct StrokeRun {
        const Command* style;
        std::vector<PathOp> ops;
    };
    struct FillGroup {
        const Command* fill = nullptr;
        std::vector<PathOp> ops;
        std::vector<StrokeRun> strokes;
    };
    const std::vector<FillGroup>& groups() const;

private:
    void add(Command c);
    void invalidate();
    // The pattern a fill paints with, its matrix and filter set; null for a fill that draws nothing (a picture
    // gone, a matrix that cannot be inverted).
    cairo_pattern_t* fillPattern(const Command& fill, bool forceSmoothing) const;
    std::vector<Command> list_;
    mutable bool groupsValid_ = false;
    mutable std::vector<FillGroup> cachedGroups_;
    mutable bool boundsValid_ = false;
    mutable Rectangle cachedBounds_;
    // Cairo patterns of gradient fills, by command index; made on first drawing.
    mutable std::vector<std::pair<size_t, cairo_pattern_t*>> gradientPatterns_;
};

}  // namespace platform
