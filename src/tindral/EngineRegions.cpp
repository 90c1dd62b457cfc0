// Regions, terrain regions and joints of the running scene, each filed under an ID of its kind.
#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/Group.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Joint.h"
#include "tindral/physics/B2World.h"

namespace tindral {

namespace {
// Makes, files and removes the scene's regions, terrain regions and joints. The region creators
// turn pixel sizes into Box2D shapes and pass through one create and one add method, while the
// joint creators build a Box2D joint and hand it to fileJoint, which wraps and files it. The
// tables belong to the running scene, so the methods test for a missing table first. An object
// whose ID is taken over by a later one leaves its table but stays in a displaced list until scene
// clean-up calls releaseDisplaced. Before a region's body goes, the records of its joints must let
// go of their pointers.
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

// Goes by the ID stored in each value, not by the key, and skips null entries. Gaps are not
// refilled: IDs 0, 1 and 5 give 6. An empty map leaves m at -1 and so gives 0.
template <class Map>
rt::Int nextFreeID(const Map& map) {
    rt::Int m = -1;
    for (rt::Int key : map.keys()) {
        if (auto value = map.get(key)) m = std::max(m, value->ID);
    }
    return m + 1;
}

// The world's ground: a static body of no actor, made when first needed.
b2Body* groundOf(b2World& world) {
    // The ground is recognised by being static and having no user data, so a body made elsewhere
    // must carry user data if it is static, or joints without a second body would attach to it.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody && b->GetUserData().pointer == 0) return b;
    }
    // A default b2BodyDef is static, sits at the origin and has no user data, which is exactly
    // what the search above looks for; the next call therefore finds this body instead of making
    // another.
    b2BodyDef def;
    return world.CreateBody(&def);
}

// The anchor of a static body that carries an actor: the middle of the actor's box, in the body's frame.
bool actorMiddle(physics::B2Body* body, b2Vec2& out) {
    // On false the output is left untouched, so callers put their default anchor in it first or
    // test the result.
    if (body->get()->GetType() != b2_staticBody || !body->actor) return false;
    // Half the box in physics units: a 64 by 32 pixel actor gets the point that lies 32 and 16
    // pixels from the body's origin.
    out.Set(static_cast<float>(Engine::toPhysicalUnits(body->actor->cacheWidth) * 0.5),
            static_cast<float>(Engine::toPhysicalUnits(body->actor->cacheHeight) * 0.5));
    return true;
}
}  // namespace

// ---- regions

rt::Int Engine::nextRegionID() {
    if (!regions) return 0;
    // Starting at -1 makes the first region of an empty table number 0.
    rt::Int m = -1;
    for (const auto& region : regions->values()) {
        if (region) m = std::max(m, region->ID);
    }
    return m + 1;
}

void Engine::addRegion(const std::shared_ptr<models::Region>& region) {
    if (!region || !regions) return;
    // An ID set beforehand, as loadRegions does with the scene data's IDs, is kept; only an unset
    // one is numbered here.
    if (region->ID == models::Region::UNSET_ID) region->ID = nextRegionID();
    // This must come before the set below, which would otherwise drop the table's reference to the
    // earlier region without anyone left to destroy it.
    keepDisplaced(regions->get(region->ID), region);
    regions->set(region->ID, region);
    // Without physics the region also joins the group filed under -2, which loadScene registers
    // before any region is loaded; removeRegion takes it out again.
    if (NO_PHYSICS && groups) {
        if (auto group = groups->get(-2)) group->addChild(region);
    }
}

std::shared_ptr<models::Region> Engine::getRegion(rt::Int ID) { return regions ? regions->get(ID) : nullptr; }

void Engine::removeRegion(rt::Int ID) {
    auto region = getRegion(ID);
    if (!region) return;
    regions->remove(ID);
    // Box2D destroys a body's joints together with the body, so the joint records have to be
    // cleared while the body and its joint list still exist, that is, before destroy().
    if (region->body) forgetJointsOf(region->body);
    region->destroy();
    if (NO_PHYSICS && groups) {
        if (auto group = groups->get(-2)) group->removeChild(region);
    }
}

std::shared_ptr<models::Region> Engine::createRegion(rt::Float x, rt::Float y, const std::shared_ptr<b2Shape>& shape,
                                                     bool offset) {
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    auto region = std::make_shared<models::Region>(self, x, y, models::Region::Shapes{shape}, nullptr);
    // With offset set, x and y name the top-left corner and the region is moved by half its size,
    // which is known only once it has been constructed: x = 100 with a width of 40 gives 120.
    if (offset) region->setXY(x + region->regionWidth * 0.5, y + region->regionHeight * 0.5);
    addRegion(region);
    return region;
}

std::shared_ptr<models::Region> Engine::createBoxRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
    // Without physics there is no shape: the region gets a plain rectangle with its corner at 0, 0
    // and keeps x and y as given, with no shift by half its size.
    if (NO_PHYSICS) {
        auto self = std::static_pointer_cast<Engine>(shared_from_this());
        auto region = std::make_shared<models::Region>(self, x, y, models::Region::Shapes{},
                                                       std::make_shared<platform::Rectangle>(0, 0, w, h));
        addRegion(region);
        return region;
    }
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox takes half extents in physics units: at a physicsScale of 10, a width of 100 pixels
    // becomes 5.
    box->SetAsBox(static_cast<float>(w / physicsScale * 0.5), static_cast<float>(h / physicsScale * 0.5));
    return createRegion(x, y, box, true);
}

std::shared_ptr<models::Region> Engine::createCircularRegion(rt::Float x, rt::Float y, rt::Float r) {
    // Without physics a region is its bounding rectangle.
    if (NO_PHYSICS) return createBoxRegion(x, y, 2 * r, 2 * r);
    // As for a box, x and y are the corner of the circle's bounding square, not its centre,
    // because createRegion is called with offset set.
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = static_cast<float>(r / physicsScale);
    return createRegion(x, y, circle, true);
}

bool Engine::isInRegion(const ActorPtr& actor, const std::shared_ptr<models::Region>& region) {
    // The table is asked by ID, so a region that was removed, or one never added, is reported and
    // answers false instead of being tested for the actor.
    if (region && regions && regions->get(region->ID)) return region->containsActor(actor);
    rt::trace(HERE.at(4087, "isInRegion"), "Region does not exist.");
    return false;
}

std::shared_ptr<models::Terrain> Engine::createTerrainRegion(rt::Float x, rt::Float y,
                                                             const std::shared_ptr<b2Shape>& shape, bool offset,
                                                             rt::Int groupID) {
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    // The group ID goes to the constructor, which is the one difference from createRegion; the
    // shift from corner to centre works the same way.
    auto terrain = std::make_shared<models::Terrain>(self, x, y, models::Terrain::Shapes{shape}, groupID);
    if (offset) terrain->setXY(x + terrain->regionWidth * 0.5, y + terrain->regionHeight * 0.5);
    addTerrainRegion(terrain);
    return terrain;
}

std::shared_ptr<models::Terrain> Engine::createBoxTerrainRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h,
                                                                rt::Int groupID) {
    auto box = std::make_shared<b2PolygonShape>();
    box->SetAsBox(static_cast<float>(w / physicsScale * 0.5), static_cast<float>(h / physicsScale * 0.5));
    return createTerrainRegion(x, y, box, true, groupID);
}

std::shared_ptr<models::Terrain> Engine::createCircularTerrainRegion(rt::Float x, rt::Float y, rt::Float r,
                                                                     rt::Int groupID) {
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = static_cast<float>(r / physicsScale);
    return createTerrainRegion(x, y, circle, true, groupID);
}

rt::Int Engine::nextTerrainRegionID() { return terrainRegions ? nextFreeID(*terrainRegions) : 0; }

void Engine::addTerrainRegion(const std::shared_ptr<models::Terrain>& terrain) {
    if (!terrain || !terrainRegions) return;
    // Terrain regions are numbered in their own table, so a terrain region and a region may share
    // an ID.
    if (terrain->ID == models::Region::UNSET_ID) terrain->ID = nextTerrainRegionID();
    keepDisplaced(terrainRegions->get(terrain->ID), terrain);
    terrainRegions->set(terrain->ID, terrain);
}

std::shared_ptr<models::Terrain> Engine::getTerrainRegion(rt::Int ID) {
    return terrainRegions ? terrainRegions->get(ID) : nullptr;
}

void Engine::removeTerrainRegion(rt::Int ID) {
    auto terrain = getTerrainRegion(ID);
    if (!terrain) return;
    terrainRegions->remove(ID);
    // The same order as in removeRegion: joint records first, then the body.
    if (terrain->body) forgetJointsOf(terrain->body);
    terrain->destroy();
}

// ---- joints

rt::Int Engine::nextJointID() { return joints ? nextFreeID(*joints) : 0; }

std::shared_ptr<physics::B2Joint> Engine::fileJoint(b2Joint* made, rt::Int jointID) {
    // A jointID of -1 asks for the next free number: with joints 0 and 3 on file it becomes 4.
    // Callers have already checked that the joints table exists.
    auto joint = std::make_shared<physics::B2Joint>(made, jointID == -1 ? nextJointID() : jointID);
    // The earlier joint keeps working in the world; its record moves to the displaced list so that
    // forgetJointsOf can still clear its pointer when one of its bodies goes.
    if (auto earlier = joints->get(joint->ID)) displacedJoints_.push_back(earlier);
    joints->set(joint->ID, joint);
    return joint;
}

std::shared_ptr<physics::B2Joint> Engine::createStickJoint(physics::B2Body* one, physics::B2Body* two,
                                                           rt::Int jointID, bool collide, rt::Float damping,
                                                           rt::Float frequency) {
    if (!world || !joints || !one) return nullptr;
    // Without a second body the stick is tied to the world's ground.
    b2Body* bodyB = two ? two->get() : groundOf(world->get());
    b2Vec2 anchorA = one->get()->GetLocalCenter(), anchorB = bodyB->GetLocalCenter();
    // Box2D puts the local centre of a static body at its origin, so for a static actor the
    // default anchor is replaced by the middle of its box.
    actorMiddle(one, anchorA);
    if (two) actorMiddle(two, anchorB);
    b2DistanceJointDef def;
    // Initialize takes world points and makes their present distance the length of the stick, so
    // the bodies must already be in place.
    def.Initialize(one->get(), bodyB, one->get()->GetWorldPoint(anchorA), bodyB->GetWorldPoint(anchorB));
    def.collideConnected = collide;
    // A frequency of 0 keeps the stick rigid.
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(frequency), static_cast<float>(damping),
                      one->get(), bodyB);
    return fileJoint(world->get().CreateJoint(&def), jointID);
}

std::shared_ptr<physics::B2Joint> Engine::createCustomStickJoint(physics::B2Body* one, rt::Float x1, rt::Float y1,
                                                                 physics::B2Body* two, rt::Float x2, rt::Float y2) {
    // Unlike createStickJoint, both bodies are required; a missing one does not fall back to the
    // ground.
    if (!world || !joints || !one || !two) return nullptr;
    const b2Vec2 anchorA(static_cast<float>(toPhysicalUnits(x1)), static_cast<float>(toPhysicalUnits(y1)));
    const b2Vec2 anchorB(static_cast<float>(toPhysicalUnits(x2)), static_cast<float>(toPhysicalUnits(y2)));
    b2DistanceJointDef def;
    // The points are pixels in each body's own frame. Stiffness and damping stay at their default
    // of 0, which makes the stick rigid.
    def.Initialize(one->get(), two->get(), one->get()->GetWorldPoint(anchorA), two->get()->GetWorldPoint(anchorB));
    return fileJoint(world->get().CreateJoint(&def), -1);
}

std::shared_ptr<physics::B2Joint> Engine::createHingeJoint(physics::B2Body* one, physics::B2Body* two,
                                                           const b2Vec2* pt, rt::Int jointID, bool collide,
                                                           bool limit, bool motor, rt::Float lower, rt::Float upper,
                                                           rt::Float torque, rt::Float speed) {
    if (!world || !joints || !one) return nullptr;
    b2Body* bodyB = two ? two->get() : groundOf(world->get());
    // A given point is in pixels; the default, the body's local centre, is in physics units already.
    b2Vec2 anchor = one->get()->GetLocalCenter();
    if (pt) anchor.Set(static_cast<float>(toPhysicalUnits(pt->x)), static_cast<float>(toPhysicalUnits(pt->y)));
    b2RevoluteJointDef def;
    def.bodyA = one->get();
    def.bodyB = bodyB;
    def.localAnchorA = anchor;
    // The second anchor is derived from the first through world space, so both name the same spot
    // and the hinge does not pull the bodies together when it is made.
    def.localAnchorB = bodyB->GetLocalPoint(one->get()->GetWorldPoint(anchor));
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = motor;
    // Angles are radians and go in unscaled. The definition's reference angle stays 0, so the
    // limits count from the pose in which both bodies have equal rotation, not from their pose at
    // creation.
    def.lowerAngle = static_cast<float>(lower);
    def.upperAngle = static_cast<float>(upper);
    def.maxMotorTorque = static_cast<float>(torque);
    def.motorSpeed = static_cast<float>(speed);
    return fileJoint(world->get().CreateJoint(&def), jointID);
}

std::shared_ptr<physics::B2Joint> Engine::createSlidingJoint(physics::B2Body* one, physics::B2Body* two,
                                                             const b2Vec2* dir, rt::Int jointID, bool collide,
                                                             bool limit, bool motor, rt::Float lower,
                                                             rt::Float upper, rt::Float force, rt::Float speed) {
    if (!world || !joints || !one) return nullptr;
    b2Body* bodyB = two ? two->get() : groundOf(world->get());
    b2Vec2 axis = dir ? *dir : b2Vec2(1, 0);
    // Normalize returns the length the vector had; a direction too short to have one falls back to
    // the x axis. A direction of (3, 4) becomes (0.6, 0.8).
    if (axis.Normalize() < b2_epsilon) axis.Set(1, 0);
    b2Vec2 anchor = one->get()->GetWorldCenter();
    b2Vec2 middle;
    if (actorMiddle(one, middle)) anchor = one->get()->GetWorldPoint(middle);
    b2PrismaticJointDef def;
    def.Initialize(one->get(), bodyB, anchor, axis);
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = motor;
    // Limits and speed are lengths here, so they are converted from pixels, unlike a hinge's
    // angles; the motor force is passed as it is.
    def.lowerTranslation = static_cast<float>(toPhysicalUnits(lower));
    def.upperTranslation = static_cast<float>(toPhysicalUnits(upper));
    def.maxMotorForce = static_cast<float>(force);
    def.motorSpeed = static_cast<float>(toPhysicalUnits(speed));
    return fileJoint(world->get().CreateJoint(&def), jointID);
}

void Engine::addJoint(const std::shared_ptr<physics::B2Joint>& joint) {
    if (!joint || !joints) return;
    // Whatever ID the joint carried is overwritten with a free one, so nothing is displaced here.
    joint->ID = nextJointID();
    joints->set(joint->ID, joint);
}

std::shared_ptr<physics::B2Joint> Engine::getJoint(rt::Int ID) { return joints ? joints->get(ID) : nullptr; }

void Engine::destroyJoint(const std::shared_ptr<physics::B2Joint>& joint) {
    if (!joint) return;
    // The identity test matters for a displaced joint: its ID now belongs to a later one, which
    // must stay in the table.
    if (joints && joints->get(joint->ID) == joint) joints->remove(joint->ID);
    // Box2D does not allow joints to be destroyed while the world is locked, which it is during a
    // step. The record lets go of its pointer in either case, so a second call finds nothing to
    // destroy.
    if (joint->joint && world && !world->isLocked()) world->get().DestroyJoint(joint->joint);
    joint->joint = nullptr;
}

void Engine::forgetJointsOf(physics::B2Body* body) {
    if (!body || !joints) return;
    // Walks the joints Box2D has attached to this body and clears each record that points at one.
    // The Box2D joints themselves are left alone, so the list stays valid during the walk.
    for (b2JointEdge* e = body->get()->GetJointList(); e; e = e->next) {
        for (rt::Int key : joints->keys()) {
            auto joint = joints->get(key);
            if (joint && joint->joint == e->joint) {
                joint->joint = nullptr;
                joints->remove(key);
            }
        }
        // Displaced joints are not in the table, so their records are searched separately.
        for (const auto& joint : displacedJoints_) {
            if (joint->joint == e->joint) joint->joint = nullptr;
        }
    }
}

// ---- objects that a later one of the same ID took the place of

void Engine::keepDisplaced(const std::shared_ptr<models::Actor>& earlier, const std::shared_ptr<models::Actor>& later) {
    // Adding the same object again is no displacement; without this test it would be destroyed at
    // clean-up as if replaced.
    if (earlier && earlier != later) displaced_.push_back(earlier);
}

void Engine::releaseDisplaced() {
    // The world's joints go with the world; the records only forget theirs.
    for (const auto& joint : displacedJoints_) joint->joint = nullptr;
    displacedJoints_.clear();
    // The list is moved out before the walk, so a destroy() that reaches back into the engine
    // cannot change the vector being iterated.
    auto displaced = std::move(displaced_);
    displaced_.clear();
    for (const auto& actor : displaced) actor->destroy();
}

void Engine::enableGlobalSleeping() {
    // Each scene's world starts with sleeping off, so this has to be called again after a scene
    // change.
    if (world) world->get().SetAllowSleeping(true);
}

void Engine::disableGlobalSleeping() {
    // Box2D also wakes the bodies that are asleep when sleeping is turned off.
    if (world) world->get().SetAllowSleeping(false);
}

}  // namespace tindral
