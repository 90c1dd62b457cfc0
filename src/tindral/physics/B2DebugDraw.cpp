/*
 * Draws a physics world's debug view into a sprite's vector graphics. drawDebugData clears the
 * sprite and starts Box2D's own debug pass, which calls the Draw methods of the b2Draw object
 * installed in that world. Those methods convert physics units to sprite pixels with drawScale_
 * and share the line and fill settings. Without a sprite, nothing is drawn.
 */
#include "tindral/physics/B2DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "tindral/physics/B2World.h"

namespace tindral::physics {

B2DebugDraw::B2DebugDraw(std::shared_ptr<platform::Sprite> sprite) : sprite_(std::move(sprite)) {}

std::uint32_t B2DebugDraw::rgb(const b2Color& color) {
    // Clamping keeps an out-of-range channel from spilling into its neighbour. For (0.5, 1.2, 0)
    // the channels become 128, 255 and 0, giving 0x80FF00. The colour's alpha is not used.
    auto channel = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

void B2DebugDraw::drawDebugData(B2World& world) {
    if (!sprite_) return;
    // Shapes from the previous pass would otherwise pile up under the new ones.
    sprite_->graphics()->clear();
    world.get().DebugDraw();
    const b2AABB& area = world.getScreenBounds();
    // Corners are listed in order around the box, since outline joins neighbours; the area is
    // drawn last and so lies over the bodies.
    const b2Vec2 corners[] = {area.lowerBound,
                              {area.upperBound.x, area.lowerBound.y},
                              area.upperBound,
                              {area.lowerBound.x, area.upperBound.y}};
    outline(corners, 4, ACTIVE_AREA_COLOR);
}

void B2DebugDraw::outline(const b2Vec2* vertices, int32 vertexCount, std::uint32_t color, bool filled) {
    // Also protects the read of vertices[0] from an empty list.
    if (!sprite_ || vertexCount < 2) return;
    auto& g = *sprite_->graphics();
    g.lineStyle(lineThickness_, color, alpha_);
    g.moveTo(vertices[0].x * drawScale_, vertices[0].y * drawScale_);
    if (filled) g.beginFill(color, fillAlpha_);
    for (int32 i = 1; i < vertexCount; ++i) g.lineTo(vertices[i].x * drawScale_, vertices[i].y * drawScale_);
    // Box2D does not repeat the first vertex at the end, so the shape is closed here.
    g.lineTo(vertices[0].x * drawScale_, vertices[0].y * drawScale_);
    if (filled) g.endFill();
    // Drops the stroke so that later drawing does not inherit it.
    g.lineStyle();
}

void B2DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    outline(vertices, vertexCount, rgb(color));
}

void B2DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    outline(vertices, vertexCount, rgb(color), true);
}

void B2DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    if (!sprite_) return;
    auto& g = *sprite_->graphics();
    g.lineStyle(lineThickness_, rgb(color), alpha_);
    g.drawCircle(center.x * drawScale_, center.y * drawScale_, radius * drawScale_);
    g.lineStyle();
}

void B2DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    if (!sprite_) return;
    auto& g = *sprite_->graphics();
    const std::uint32_t c = rgb(color);
    const rt::Float x = center.x * drawScale_, y = center.y * drawScale_, r = radius * drawScale_;
    g.lineStyle(lineThickness_, c, alpha_);
    g.beginFill(c, fillAlpha_);
    g.drawCircle(x, y, r);
    g.endFill();
    // The radius along the body's axis shows how the circle has turned.
    g.moveTo(x, y);
    // Box2D passes axis as a unit vector, so the line ends on the circle. With centre (20, 30), r
    // 5 and axis (0, 1), it runs to (20, 35). It is drawn after endFill to stay out of the filled
    // shape.
    g.lineTo(x + axis.x * r, y + axis.y * r);
    g.lineStyle();
}

void B2DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    if (!sprite_) return;
    auto& g = *sprite_->graphics();
    g.lineStyle(lineThickness_, rgb(color), alpha_);
    g.moveTo(p1.x * drawScale_, p1.y * drawScale_);
    // The segment stays open; outline would trace it back to its start.
    g.lineTo(p2.x * drawScale_, p2.y * drawScale_);
    g.lineStyle();
}

void B2DebugDraw::DrawTransform(const b2Transform& xf) {
    if (!sprite_) return;
    auto& g = *sprite_->graphics();
    const rt::Float x = xf.p.x * drawScale_, y = xf.p.y * drawScale_;
    const b2Vec2 ex = xf.q.GetXAxis(), ey = xf.q.GetYAxis();
    g.lineStyle(lineThickness_, 0xFF0000, alpha_);
    g.moveTo(x, y);
    // xformScale_ is an axis length in physics units, hence the second factor. The x axis is red
    // and the y axis below is green.
    g.lineTo(x + ex.x * xformScale_ * drawScale_, y + ex.y * xformScale_ * drawScale_);
    g.lineStyle(lineThickness_, 0x00FF00, alpha_);
    g.moveTo(x, y);
    g.lineTo(x + ey.x * xformScale_ * drawScale_, y + ey.y * xformScale_ * drawScale_);
    g.lineStyle();
}

void B2DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    if (!sprite_) return;
    auto& g = *sprite_->graphics();
    // size is in the sprite's pixels, as Box2D gives it.
    g.lineStyle();
    g.beginFill(rgb(color), alpha_);
    // Half the size is subtracted to centre the square: size 4 at pixel (20, 30) fills from (18,
    // 28) to (22, 32). Only the position is scaled, so points keep their size at any drawScale_.
    g.drawRect(p.x * drawScale_ - size * 0.5, p.y * drawScale_ - size * 0.5, size, size);
    g.endFill();
}

}  // namespace tindral::physics
