#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Types.h"
#include "tindral/io/mbs/shape/MbsPoint.h"

namespace tindral::io {

// Turns the shape records of the game data into Box2D shapes in physics units (pixels / Engine::physicsScale).
class ShapeReader {
public:
    ShapeReader() = delete;

    // A wireframe's outline: a closed chain of edges and the extent of its points, in physics units.
    struct EdgeChain {
        std::vector<std::shared_ptr<b2EdgeShape>> edges;
        rt::Float width = 0;
        rt::Float height = 0;
    };
    // What createPolygon makes: nothing, a polygon, or an edge chain.
    using Created = std::variant<std::monostate, std::shared_ptr<b2PolygonShape>, std::shared_ptr<EdgeChain>>;

    static platform::Point readPoint(mbs::shape::MbsPoint& point);
    static std::vector<platform::Point> readPoints(::tindral::mbs::io::MbsListOf<mbs::shape::MbsPoint>& list);

    // The record gives the top-left corner of the circle's square in frame pixels; the shape is centred on the
    // frame (an image size of -1 stands in when not given). Null, traced, for a radius that is not a positive
    // number.
    static std::shared_ptr<b2CircleShape> createCircle(rt::Float radius, rt::Float x, rt::Float y,
                                                       rt::Float imgWidth = -1, rt::Float imgHeight = -1);
    // "MbsPolygon" and "MbsPolyRegion": a polygon centred on the frame (offset truncated), its winding made
    // positive; nothing, traced, when Box2D could not take it. "MbsWireframe": the closed edge chain of the
    // points, unshifted; nothing, traced, without points. Any other type name: nothing.
    static Created createPolygon(const std::string& typeName, const std::vector<platform::Point>& points,
                                 rt::Int imgWidth = 0, rt::Int imgHeight = 0);
    static std::shared_ptr<b2PolygonShape> asPolygon(const Created& created);
    static std::shared_ptr<EdgeChain> asEdgeChain(const Created& created);

    // The first turn that is not straight is not clockwise in Box2D's sense (true when all are straight).
    static bool CheckVertexDirection(const std::vector<b2Vec2>& vertices);
    // Reverses the list when its direction is wrong; true when it was right.
    static bool EnsureCorrectVertexDirection(std::vector<b2Vec2>& vertices);
    static void ReverseVertices(std::vector<b2Vec2>& vertices);
    static rt::Float getWidth(const std::vector<b2Vec2>& vertices);
    static rt::Float getHeight(const std::vector<b2Vec2>& vertices);
};

}  // namespace tindral::io
