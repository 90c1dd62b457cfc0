#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/io/ShapeReader.h"

namespace tindral::models::scene {

// A solid outline of the scene's terrain: a closed chain of edges; its extent is in physics units.
class Wireframe : public rt::Object {
public:
    using Shape = std::shared_ptr<io::ShapeReader::EdgeChain>;

    Wireframe(rt::Float x, rt::Float y, rt::Float width, rt::Float height, Shape shape, Shape shape2 = nullptr)
        : x(x), y(y), shape(std::move(shape)), shape2(std::move(shape2)), width(width), height(height) {}

    rt::Float x;
    rt::Float y;
    Shape shape;
    // Never filled by the scene reader.
    Shape shape2;
    rt::Float width;
    rt::Float height;
};

}  // namespace tindral::models::scene
