// Animation switching and the small animation operations around it.
#include <cmath>

#include "platform/filters/BitmapFilter.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2ContactListener.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"
#include "tindral/physics/PolygonCheck.h"
#include "tindral/physics/SameGeometry.h"

namespace tindral::models {

namespace {

// Just under the largest Float: a body definition's friction below it is handed to the fixtures.
constexpr rt::Float UNSET_FRICTION = 1.79769313486231e308;

// Two single-shape lists that give the same fixture.
bool sameShapes(const Actor::ShapeList* a, const Actor::ShapeList* b) {
    // A missing list on either side counts as different, so switchAnimation rebuilds the fixtures
    // rather than keeping doubtful ones.
    if (!a || !b || !a->fixtures || !b->fixtures) return false;
    // Lists of two or more shapes are not compared and count as different, as do two empty ones.
    if (a->fixtures->size() != b->fixtures->size() || a->fixtures->size() != 1) return false;
    const auto& da = a->fixtures->front();
    const auto& db = b->fixtures->front();
    if (!da || !db || !da->shape || !db->shape) return false;
    if (da->isSensor != db->isSensor || da->groupID != db->groupID) return false;
    return physics::sameGeometry(*da->shape, *db->shape);
}

// A copy of the shape moved by t (physics units); null when Box2D could not take the moved polygon.
std::shared_ptr<b2Shape> movedCopy(const b2Shape& shape, const b2Vec2& t) {
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        std::vector<b2Vec2> vertices;
        for (int k = 0; k < polygon.m_count; ++k) vertices.push_back(polygon.m_vertices[k] + t);
        return physics::PolygonCheck::make(vertices);
    }
    if (shape.GetType() == b2Shape::e_circle) {
        // The circle is copied before it is moved because the definition's shape is used again at
        // the next switch to this animation.
        auto circle = std::make_shared<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
        circle->m_p += t;
        return circle;
    }
    // Other shape types give null, and rebuildFixtures leaves such a shape out.
    return nullptr;
}

}  // namespace

// Looks up everything the new animation brings (shapes, origin, frame size) and applies it in
// turn: display child, fixtures or masks, box size, origin point, children. An unknown name
// returns before anything has changed, so the old animation stays in place.
void Actor::switchAnimation(const std::string& name, bool force) {
    // Asking for the current animation again does not restart it; force goes through the whole
    // switch, including the reset at the end.
    if (name == currAnimationName && !force) return;
    auto anim = animationMap ? animationMap->get(name) : nullptr;
    if (!anim) return;
    if (currAnimation && currAnimation->parent() == this) removeChild(currAnimation);

    // The old shapes must be looked up before currAnimationName is overwritten below, or both
    // lookups would find the same list.
    const ShapeList* oldShapes = shapeMap ? shapeMap->find(currAnimationName) : nullptr;
    const ShapeList* newShapes = shapeMap ? shapeMap->find(name) : nullptr;
    const bool withBody = physicsMode == PhysicsMode::NORMAL_PHYSICS && body;
    // Keeping the fixtures when both animations have the same shape also keeps the body's contacts
    // and collision records, which rebuildFixtures throws away.
    const bool rebuild = force || (withBody && !sameShapes(oldShapes, newShapes));

    currAnimationName = name;
    currAnimation = anim;
    anim->set_filter(bitmapFilters);
    anim->setVisible(drawActor);
    addChild(anim);

    const rt::Float frameWidth = anim->model ? anim->model->frameWidth : 0;
    const rt::Float frameHeight = anim->model ? anim->model->frameHeight : 0;
    // An animation without an origin turns about its frame centre.
    b2Vec2 origin(static_cast<float>(frameWidth / 2), static_cast<float>(frameHeight / 2));
    if (originMap) {
        if (const b2Vec2* o = originMap->find(name)) origin = *o;
    }
    // Offset from the origin to the frame centre in pixels: a frame 64 wide with its origin at x =
    // 20 gives 32 - 20 = 12. Without a set origin both are 0.
    const rt::Float cx = frameWidth * 0.5 - origin.x, cy = frameHeight * 0.5 - origin.y;

    if (withBody && rebuild) {
        rebuildFixtures(
            newShapes, origin,
            b2Vec2(static_cast<float>(Engine::toPhysicalUnits(cx)), static_cast<float>(Engine::toPhysicalUnits(cy))));
    } else if (physicsMode == PhysicsMode::SIMPLE_PHYSICS && newShapes && newShapes->masks) {
        set_shape(newShapes->masks);
        HITBOX = _mask;
    }

    // The new size has to be stored before boxChanged, which reports this actor's box to the group
    // grids it is filed in.
    cacheWidth = frameWidth;
    cacheHeight = frameHeight;
    boxChanged();
    if (body) {
        body->size.Set(static_cast<float>(Engine::toPhysicalUnits(cacheWidth)),
                       static_cast<float>(Engine::toPhysicalUnits(cacheHeight)));
    }
    if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        realX = getX(false);
        realY = getY(false);
        updateBodyScale();
    }
    setOriginPoint(rt::toInt(origin.x), rt::toInt(origin.y));
    updateChildrenPositions();
    updateMatrix = true;
    anim->reset();
}

// Replaces the body's fixtures with copies of the given shapes moved by shift, which is in physics
// units while origin is in pixels. The touched regions are noted first, since destroying the
// fixtures also destroys the contacts they are found through.
void Actor::rebuildFixtures(const ShapeList* shapes, const b2Vec2& origin, const b2Vec2& shift) {
    // Box2D does not allow fixtures to be created or destroyed during a step, so a locked world
    // keeps the old ones.
    if (body->getWorld() && body->getWorld()->isLocked()) return;
    auto me = self();
    std::vector<std::shared_ptr<Region>> regions;
    for (b2ContactEdge* edge = (*body)->GetContactList(); edge; edge = edge->next) {
        if (auto* other = physics::B2Body::from(edge->other)) {
            if (auto* region = dynamic_cast<Region*>(other->actor); region && edge->contact->IsTouching()) {
                if (auto shared = std::static_pointer_cast<Region>(sharedOf(region))) regions.push_back(shared);
            }
        }
    }
    body->endContacts();

    if (collisions) {
        for (const auto& record : collisions->values()) {
            if (!record || !record->points) continue;
            // The points go back through CollisionPoint::free, the counterpart of the
            // CollisionPoint::get that makeRecord and refreshRecord take them from.
            for (const auto& point : *record->points) actor::CollisionPoint::free(point);
        }
    }
    // The tables are replaced, not emptied: handleCollisions compares the address of the
    // collisions table with the one it is walking and stops delivering when they differ.
    collisions = rt::IntHashMap<std::shared_ptr<actor::Collision>>::make(16);
    simpleCollisions = rt::IntHashMap<std::shared_ptr<actor::Collision>>::make(16);
    contacts = rt::IntHashMap<b2Contact*>::make(16);
    regionContacts = rt::IntHashMap<b2Contact*>::make(16);
    contactCount = collisionsCount = 0;

    body->destroyFixtures();

    body->origin.Set(static_cast<float>(-origin.x / Engine::physicsScale),
                     static_cast<float>(-origin.y / Engine::physicsScale));
    if (shapes && shapes->fixtures) {
        for (const auto& d : *shapes->fixtures) {
            if (!d || !d->shape) continue;
            physics::B2FixtureDef f;
            // The definition's friction and bounciness go in as a pair; at or above the limit both
            // keep the B2FixtureDef values.
            if (bodyDef && bodyDef->friction < UNSET_FRICTION) {
                f.friction = static_cast<float>(bodyDef->friction);
                f.restitution = static_cast<float>(bodyDef->bounciness);
                if (bodyDef->mass > 0) f.density = 0.1f;
            }
            f.density = d->density;
            f.isSensor = d->isSensor;
            f.groupID = d->groupID;
            f.actor = this;
            auto moved = movedCopy(*d->shape, shift);
            // A shape that could not be moved is skipped alone; the rest of the list still gets
            // its fixtures.
            if (!moved) continue;
            f.setShape(moved);
            body->createFixture(f);
        }
    }
    // Box2D puts a new fixture at the head of the list, so this is the one created last.
    if (b2Fixture* first = (*body)->GetFixtureList()) {
        // The new fixtures are unscaled, so the recorded scale returns to 1; switchAnimation calls
        // updateBodyScale afterwards.
        bodyScale = {1, 1};
        for (const auto& region : regions) {
            if (!region->body) continue;
            b2Fixture* theirs = (*region->body)->GetFixtureList();
            // Regions the actor was in get it back if the bounding boxes overlap; this compares
            // boxes, not exact shapes.
            if (theirs && b2TestOverlap(theirs->GetAABB(0), first->GetAABB(0))) region->addActor(me);
        }
    }
    // Box2D recomputes a body's mass as fixtures with density come and go, so the stored mass data
    // has to be set after the last of them.
    if (md) (*body)->SetMassData(md.get());
}

// Passes defaultShapeChanged as the force flag, so an actor already showing its default animation
// still goes through the switch when its fixtures no longer match. Frame 0 is set even when the
// switch returned early.
void Actor::switchToDefaultAnimation() {
    if (defaultAnim.empty()) return;
    switchAnimation(defaultAnim, defaultShapeChanged());
    if (currAnimation) currAnimation->setFrame(0);
}

// Does not touch the animation on show. Replacing the current one takes a forced switch, as
// switchAnimation returns early for the same name.
void Actor::addAnimation(const std::string& name, const std::shared_ptr<graphics::BitmapAnimation>& animation) {
    if (animationMap) animationMap->set(name, animation);
}

// Gives -1 without an animation, which keeps that case apart from frame 0.
rt::Int Actor::getCurrentFrame() const {
    return currAnimation ? currAnimation->getCurrentFrame() : -1;
}

void Actor::setCurrentFrame(rt::Int frame) {
    if (currAnimation) currAnimation->setFrame(frame);
}

rt::Int Actor::getNumFrames() const {
    return currAnimation ? currAnimation->getNumFrames() : -1;
}

bool Actor::isAnimationPlaying() const {
    return currAnimation && !currAnimation->isFinished();
}

std::shared_ptr<platform::BitmapData> Actor::getCurrentImage() const {
    return currAnimation ? currAnimation->getCurrentImage() : nullptr;
}

// Adds to the filters already set instead of replacing them: two calls with one filter each leave
// two. Call clearFilters first to start over. The list is kept on the actor so that
// switchAnimation can hand it to the next animation.
void Actor::setFilter(const std::shared_ptr<rt::Array<std::shared_ptr<platform::BitmapFilter>>>& filters) {
    if (!bitmapFilters) bitmapFilters = std::make_shared<rt::Array<std::shared_ptr<platform::BitmapFilter>>>();
    if (filters) {
        for (const auto& f : *filters) bitmapFilters->push(f);
    }
    if (currAnimation) currAnimation->set_filter(bitmapFilters);
}

// Accepts a typed filter list as it is, or an untyped array from which items that are not filters
// are dropped. Any other value becomes an empty list, which adds nothing.
void Actor::setFilterFromDynamic(const rt::Dynamic& filters) {
    if (auto typed = filters.as<Filters>()) return setFilter(typed);
    auto list = std::make_shared<Filters>();
    if (auto items = filters.as<rt::DynamicArray>()) {
        for (const auto& item : *items) {
            if (auto f = item.as<platform::BitmapFilter>()) list->push(f);
        }
    }
    setFilter(list);
}

void Actor::clearFilters() {
    // Dropping the list, not emptying it, makes the next setFilter start a new one.
    bitmapFilters = nullptr;
    if (currAnimation) currAnimation->set_filter(nullptr);
}

// The sprite keys its animations by ID and the actor by name, so the model's animName links the
// two. An ID of -1 refreshes all that are found in both.
void Actor::reloadAnimationGraphics(rt::Int animID) {
    if (!sprite || !sprite->animations || !animationMap) return;
    if (animID == -1) {
        for (const auto& [id, model] : *sprite->animations) {
            if (!model) continue;
            if (auto anim = animationMap->get(model->animName)) anim->framesUpdated();
        }
        updateChildrenPositions();
        return;
    }
    auto model = sprite->animations->get(animID);
    if (!model) return;
    auto anim = animationMap->get(model->animName);
    if (!anim) return;
    anim->framesUpdated();
    // Children are placed again only if the refreshed animation is the one on show.
    if (anim == currAnimation) updateChildrenPositions();
}

}  // namespace tindral::models
