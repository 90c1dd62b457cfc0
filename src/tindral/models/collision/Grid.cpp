/*
 * Stores solid cells in rows that grow on demand and tests boxes against them. The constructor
 * fixes the column and row counts and registers a test per class name in _check, where
 * Mask::collide looks them up. The hitbox and mask tests both turn the other side into a box and
 * pass it to scan, which reports the first solid cell; they differ in the origin they use and in
 * what they record. Edits by cell or rectangle end in setTile, which extends the storage when
 * needed.
 */
#include "tindral/models/collision/Grid.h"

#include <algorithm>
#include <cmath>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

namespace tindral::models::collision {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/collision/Grid", "com.tindral.models.collision.Grid"};
}

Grid::Grid(rt::Float width, rt::Float height, rt::Float tileWidth, rt::Float tileHeight, rt::Int x, rt::Int y) {
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw rt::TextError("Illegal Grid, sizes cannot be 0.");
    _class = CLASS_NAME;
    // The counts come from the sizes as passed, before _tile stores them as whole numbers: a width
    // of 96 with tiles of 32 gives 3 columns.
    columns = rt::toInt(width / tileWidth);
    rows = rt::toInt(height / tileHeight);
    _tile = {0, 0, double(rt::toInt(tileWidth)), double(rt::toInt(tileHeight))};
    _width = rt::toInt(width);
    _height = rt::toInt(height);
    _x = x;
    _y = y;
    // collideHitbox copies this number into the lastColID of the box it hits.
    groupID = 1;
    // The first two entries replace those the base constructors made under the same keys; the
    // masklist entry from Mask stays. The lambdas hold a bare this, so they must not outlive the
    // grid.
    _check[Mask::CLASS_NAME] = [this](Mask& other) { return collideMask(other); };
    _check[Hitbox::CLASS_NAME] = [this](Mask& other) { return collideHitbox(other); };
    _check[PIXELMASK_CLASS_NAME] = [this](Mask& other) { return collidePixelmask(other); };
}

rt::Int Grid::cell(rt::Int v, rt::Float size) const {
    // With usePositions, v is a pixel position: 64 with tiles of 32 gives cell 2. Otherwise v is
    // already a cell index. A size of 0 returns v instead of dividing by it.
    return usePositions && size != 0 ? rt::toInt(v / size) : v;
}

bool Grid::checkTile(rt::Int column, rt::Int row) const {
    return column >= 0 && column <= columns - 1 && row >= 0 && row <= rows - 1;
}

bool Grid::getTile(rt::Int column, rt::Int row) const {
    if (!checkTile(column, row)) return false;
    column = cell(column, _tile.width);
    row = cell(row, _tile.height);
    // Storage ends at the furthest cell set, so an index past it means an empty cell, not an
    // error.
    if (row < 0 || static_cast<std::size_t>(row) >= data.size()) return false;
    const auto& r = data[static_cast<std::size_t>(row)];
    return column >= 0 && static_cast<std::size_t>(column) < r.size() && r[static_cast<std::size_t>(column)];
}

void Grid::setTile(rt::Int column, rt::Int row, bool solid) {
    if (!checkTile(column, row)) return;
    column = cell(column, _tile.width);
    row = cell(row, _tile.height);
    if (!checkTile(column, row)) return;
    if (static_cast<std::size_t>(row) >= data.size()) {
        // Clearing a cell that was never stored needs no storage. Setting column 5 of row 2 in an
        // empty grid makes three rows, the last with six cells and the other two with none.
        if (!solid) return;
        data.resize(static_cast<std::size_t>(row) + 1);
    }
    auto& r = data[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.size()) {
        if (!solid) return;
        r.resize(static_cast<std::size_t>(column) + 1, false);
    }
    r[static_cast<std::size_t>(column)] = solid;
}

void Grid::clearTile(rt::Int column, rt::Int row) {
    setTile(column, row, false);
}

void Grid::setRect(rt::Int column, rt::Int row, rt::Int width, rt::Int height, bool solid) {
    if (usePositions) {
        column = cell(column, _tile.width);
        row = cell(row, _tile.height);
        width = cell(width, _tile.width);
        height = cell(height, _tile.height);
    }
    // Only the cells inside the grid can change, so the loop keeps to them.
    const rt::Int r0 = std::max(row, 0), r1 = std::min<rt::Int>(row + height - 1, rows - 1);
    // Both ends are inclusive: column 2 with width 3 ends at column 4. A width of 0 puts the end
    // before the start, so the loop sets nothing.
    const rt::Int c0 = std::max(column, 0), c1 = std::min<rt::Int>(column + width - 1, columns - 1);
    for (rt::Int r = r0; r <= r1; ++r) {
        for (rt::Int c = c0; c <= c1; ++c) setTile(c, r, solid);
    }
}

void Grid::clearRect(rt::Int column, rt::Int row, rt::Int width, rt::Int height) {
    setRect(column, row, width, height, false);
}

// Puts the smaller coordinate of axis in point.x and the larger in point.y, so (5, 2) becomes (2,
// 5). The two arguments have to be different objects, because the swap writes to point before it
// has read all of axis.
void Grid::squareProjection(const platform::Point& axis, platform::Point& point) {
    if (axis.x < axis.y) {
        point.x = axis.x;
        point.y = axis.y;
    } else {
        point.y = axis.x;
        point.x = axis.y;
    }
}

bool Grid::scan(rt::Float left, rt::Float top, rt::Float width, rt::Float height, rt::Int& column, rt::Int& row) const {
    const rt::Float tw = _tile.width, th = _tile.height;
    // The negated tests also refuse a tile size that is not a number.
    if (!(tw > 0) || !(th > 0) || columns <= 0 || rows <= 0) return false;
    // The last cell is that of the box's last pixel, hence the - 1: with tiles of 32 and left 0, a
    // width of 32 stays in column 0 and a width of 33 reaches column 1.
    const rt::Float c0 = std::floor(left / tw), c1 = std::floor((left + width - 1) / tw);
    const rt::Float r0 = std::floor(top / th), r1 = std::floor((top + height - 1) / th);
    if (!std::isfinite(c0) || !std::isfinite(c1) || !std::isfinite(r0) || !std::isfinite(r1)) return false;
    // Floored, then clamped: a box wholly left of or above the grid meets no cell.
    const rt::Int firstColumn = rt::Int(std::max(c0, 0.0)), lastColumn = rt::Int(std::min(c1, rt::Float(columns - 1)));
    const rt::Int firstRow = rt::Int(std::max(r0, 0.0)), lastRow = rt::Int(std::min(r1, rt::Float(rows - 1)));
    // Stands in for a row that is not stored, so the loop reads it as empty. Being a named object,
    // it lets the choice below bind a reference without copying a row.
    static const std::vector<bool> none;
    // Rows are the outer loop, so the cell reported is the topmost one, and the leftmost within
    // its row.
    for (rt::Int r = firstRow; r <= lastRow; ++r) {
        for (rt::Int c = firstColumn; c <= lastColumn; ++c) {
            const auto& cells = static_cast<std::size_t>(r) < data.size() ? data[static_cast<std::size_t>(r)] : none;
            if (static_cast<std::size_t>(c) < cells.size() && cells[static_cast<std::size_t>(c)]) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

bool Grid::collideHitbox(Mask& other) {
    auto* box = dynamic_cast<Hitbox*>(&other);
    if (!box) return false;
    const ActorBase& b = parentOf(other);
    rt::Int c = 0, r = 0;
    if (!scan(b.colX + box->_x, b.colY + box->_y, box->_width, box->_height, c, r)) return false;
    // The tile that was hit, in pixels: column 3 and row 1 with tiles of 16 give a box at (48,
    // 16).
    lastBounds = {c * _tile.width, r * _tile.height, _tile.width, _tile.height};
    box->lastColID = groupID;
    return true;
}

bool Grid::collideMask(Mask& other) {
    const ActorBase& a = parentOf(*this);
    const ActorBase& b = parentOf(other);
    rt::Int c = 0, r = 0;
    // The difference makes the position local to this parent: with the parent at x 100 and the
    // other actor at x 140, the scan starts at 40. The cell found is dropped.
    return scan(b.colX - a.colX, b.colY - a.colY, b.cacheWidth, b.cacheHeight, c, r);
}

bool Grid::collidePixelmask(Mask&) {
    rt::trace(HERE.at(299, "collidePixelmask"),
              "Pixelmasks will not work in targets other than flash due to hittest not being implemented in openfl.");
    return false;
}

}  // namespace tindral::models::collision

namespace {

std::shared_ptr<rt::Object> makeGrid(std::span<const rt::Dynamic> a) {
    // A missing trailing argument becomes a default Dynamic instead of a read past the end of the
    // span.
    auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
    return std::make_shared<tindral::models::collision::Grid>(arg(0).toFloat(), arg(1).toFloat(), arg(2).toFloat(),
                                                              arg(3).toFloat(), arg(4).toInt(), arg(5).toInt());
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::collision::Grid)
    RT_PARENT(tindral::models::collision::Hitbox);
    RT_FIELD(usePositions);
    // The tile sizes have a getter alone; columns and rows are worked out from them once, in the
    // constructor.
    RT_READONLY_PROPERTY(tileWidth);
    RT_READONLY_PROPERTY(tileHeight);
    RT_FIELD(columns);
    RT_FIELD(rows);
    RT_METHOD(checkTile);
    RT_METHOD(getTile);
    RT_METHOD(setTile);
    RT_METHOD(clearTile);
    RT_METHOD(setRect);
    RT_METHOD(clearRect);
    table.factory(&makeGrid);
RT_CLASS_END()
