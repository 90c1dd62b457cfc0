#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class Sprite;
}

namespace tindral::physics {

class B2World;

// Box2D's debug view drawn with the platform's vector drawing into a sprite's graphics: shapes and joints as Box2D
// hands them over, then the world's active area. Positions are in physics units, times the draw scale in the
// sprite's pixels; line thickness is in the sprite's pixels.
class B2DebugDraw : public rt::Object, public b2Draw {
public:
    // The colour of the active area's outline.
    static constexpr std::uint32_t ACTIVE_AREA_COLOR = 0xE0E040;

    explicit B2DebugDraw(std::shared_ptr<platform::Sprite> sprite = nullptr);

    void SetSprite(std::shared_ptr<platform::Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<platform::Sprite>& GetSprite() const { return sprite_; }
    void SetDrawScale(rt::Float scale) { drawScale_ = scale; }
    rt::Float GetDrawScale() const { return drawScale_; }
    void SetLineThickness(rt::Float thickness) { lineThickness_ = thickness; }
    rt::Float GetLineThickness() const { return lineThickness_; }
    void SetAlpha(rt::Float alpha) { alpha_ = alpha; }
    rt::Float GetAlpha() const { return alpha_; }
    void SetFillAlpha(rt::Float alpha) { fillAlpha_ = alpha; }
    rt::Float GetFillAlpha() const { return fillAlpha_; }

    // Replaces the sprite's drawing with the world as it stands: Box2D's view for the flags set, then the active
    // area. Nothing without a sprite.
    void drawDebugData(B2World& world);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    // 0xRRGGBB of a Box2D colour.
    static std::uint32_t rgb(const b2Color& color);

private:
    // The closed path through the vertices, filled at the fill alpha when asked.
    void outline(const b2Vec2* vertices, int32 vertexCount, std::uint32_t color, bool filled = false);

    std::shared_ptr<platform::Sprite> sprite_;
    rt::Float drawScale_ = 1;
    rt::Float lineThickness_ = 1;
    rt::Float alpha_ = 1;
    rt::Float fillAlpha_ = 1;
    // The length of a body's axes in physics units.
    rt::Float xformScale_ = 1;
};

}  // namespace tindral::physics
