#include "tindral/models/actor/CollisionPoint.h"

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"

namespace tindral::models::actor {

std::vector<std::shared_ptr<CollisionPoint>> CollisionPoint::freedCollisionPoints;

std::shared_ptr<CollisionPoint> CollisionPoint::get(rt::Float x, rt::Float y, rt::Float normalX, rt::Float normalY) {
    if (freedCollisionPoints.empty()) return std::make_shared<CollisionPoint>(x, y, normalX, normalY);
    auto p = std::move(freedCollisionPoints.back());
    freedCollisionPoints.pop_back();
    p->pooled = false;
    p->x = x;
    p->y = y;
    p->normalX = normalX;
    p->normalY = normalY;
    return p;
}

void CollisionPoint::free(const std::shared_ptr<CollisionPoint>& p) {
    // A point freed twice would be handed out to two records at once.
    if (!p || p->pooled) return;
    p->pooled = true;
    freedCollisionPoints.push_back(p);
}

}  // namespace tindral::models::actor

namespace {

using tindral::models::actor::CollisionPoint;

// By name the pool reads as a copy: a point enters and leaves it only through free and get, which keep a point
// from being pooled twice.
rt::Dynamic freedCollisionPointsByName() {
    return rt::Dynamic(rt::Array<std::shared_ptr<CollisionPoint>>::make(CollisionPoint::freedCollisionPoints));
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::actor::CollisionPoint)
    RT_FIELD(x);
    RT_FIELD(y);
    RT_FIELD(normalX);
    RT_FIELD(normalY);
    RT_CONSTRUCTOR(rt::Float, rt::Float, rt::Float, rt::Float);
    table.staticAccessors("freedCollisionPoints", &freedCollisionPointsByName, nullptr);
    RT_STATIC_METHOD(get);
    RT_STATIC_METHOD(free);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
