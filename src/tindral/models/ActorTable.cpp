// By-name access to Actor: every field in declaration order (and the scratch vector `zero`, reached by name but
// left out of the field list), then the operations in declaration order. Box2D values (bodies, fixtures,
// contacts, shapes, body definitions) are not runtime values: by name an argument of theirs arrives as null and
// a result of theirs reads as null, as the opaque fields do.
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/fonts/Label.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/utils/GeometryByName.h"
#include "tindral/utils/motion/EasingFunction.h"

namespace {

using tindral::models::Actor;

// By name the arguments come in the constructor's order; missing ones take its defaults.
std::shared_ptr<rt::Object> makeActor(std::span<const rt::Dynamic> a) {
    // A position past the end reads as null, so a short argument list and an explicit null are
    // treated alike by the helpers below.
    auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
    // Only null takes the default; a zero that is passed stays zero. Width and height at positions
    // 6 and 7 thus become 32 when left out, but 0 when given as 0.
    auto num = [&](std::size_t i, rt::Float otherwise) { return arg(i).isNull() ? otherwise : arg(i).toFloat(); };
    auto flag = [&](std::size_t i, bool otherwise) { return arg(i).isNull() ? otherwise : arg(i).toBool(); };
    // Position 11 is never read: null goes in its place, yet it still counts, so the flags start
    // at 12 and a caller has to put something at 11 to reach them. With six arguments, position 5
    // comes from the caller, the size is 32 by 32, and of the flags only position 17 is true.
    return Actor::create(arg(0).as<tindral::Engine>(), arg(1).toInt(), arg(2).toInt(), num(3, 0), num(4, 0),
                         rt::Int(num(5, -1)), num(6, 32), num(7, 32), arg(8).as<tindral::models::actor::Sprite>(),
                         arg(9).as<Actor::BehaviorValues>(), arg(10).as<tindral::models::actor::ActorType>(), nullptr,
                         flag(12, false), flag(13, false), flag(14, false), flag(15, false),
                         Actor::ShapeArg::fromDynamic(arg(16)), flag(17, true), flag(18, false), rt::Int(num(19, 0)));
}

namespace byname = tindral::utils::byname;

// A Box2D vector by name: a record of x and y, written from any object with those fields.
rt::Dynamic vectorView(const b2Vec2& v) {
    return rt::Dynamic(byname::view(v.x, v.y));
}
void assignVector(b2Vec2& v, const rt::Dynamic& from) {
    // Both components are narrowed to float, the type b2Vec2 stores, so a number read back by name
    // may differ slightly from the one written.
    v.Set(static_cast<float>(byname::number(from, "x")), static_cast<float>(byname::number(from, "y")));
}

// By name there is no body definition to make a body from.
void initFromBodyByName(Actor& a, const rt::Dynamic&) {
    // Whatever the caller passes is dropped, but the member still runs, with null for its
    // definition.
    a.initFromBody(nullptr);
}
// The shape: a mask, or nothing (a box of the actor's size).
void initBodyByName(Actor& a, rt::Int groupID, bool sensor, bool stationary, bool kinematic, bool canRotate,
                    const rt::Dynamic& shape) {
    // Uses the same conversion as position 16 of makeActor, so a shape accepted by one is accepted
    // by the other.
    a.initBody(groupID, sensor, stationary, kinematic, canRotate, Actor::ShapeArg::fromDynamic(shape));
}
// By name there is no Box2D shape to add, so no fixture is made.
rt::Dynamic createFixtureByName(Actor&, const rt::Dynamic&) {
    return {};
}
// By name the contact tables take nothing: contacts come only from the contact listener. One form per operation,
// so that their bindings stay apart.
template <int OPERATION>
void noContact(Actor&, const rt::Dynamic&) {}
// The same scheme for getters: 0 serves getBody and 1 serves getLastCreatedFixture. The number is
// never read in the body; a further opaque getter needs one that is not yet used, or it would
// share a function with another entry.
template <int OPERATION>
rt::Dynamic opaqueResult(Actor&) {
    return {};
}
// A vertex by name is a record of x and y in physics units, appended to the array.
void addVertexByName(Actor& a, const std::shared_ptr<rt::DynamicArray>& vertices, rt::Float x, rt::Float y) {
    // The member appends to a native vertex list, not to a runtime array, so it gets a temporary
    // list and the vertex it made is taken from the front. The unit conversion thus stays in
    // addVertex alone.
    Actor::Vertices one;
    a.addVertex(one, x, y);
    rt::deref(vertices).push(vectorView(one.front()));
}
void addPolygonalShapeByName(Actor& a, const std::shared_ptr<rt::DynamicArray>& vertices) {
    Actor::Vertices polygon;
    // The default constructor of b2Vec2 leaves x and y unset, so each new vertex is filled at
    // once. Order and count follow the array, and an empty array gives an empty polygon.
    for (const rt::Dynamic& v : rt::deref(vertices).items()) assignVector(polygon.emplace_back(), v);
    // The member works on this local copy, so nothing it does to the polygon reaches the caller's
    // array.
    a.addPolygonalShape(polygon);
}
// A Box2D shape is not a runtime value: by name there is no box to give back and no shape to scale.
rt::Dynamic createBoxByName(rt::Float, rt::Float) {
    return {};
}
void scaleShapeByName(const rt::Dynamic&, const rt::Dynamic&, rt::Float) {}

}  // namespace

// Within the block, the macros cover members that can be bound as they stand. Direct calls on
// table cover the rest: those that need a change hook, a converter, a wrapper from above or one
// chosen overload.
RT_CLASS_BEGIN(tindral::models::Actor)
    // Identity and type.
    RT_PROPERTY(engine);
    RT_FIELD(createTime);
    RT_FIELD(ID);
    RT_FIELD(groupID);
    RT_FIELD(cachedLayer);
    RT_FIELD(layer);
    RT_FIELD(typeID);
    RT_FIELD(type);
    // Life cycle and kind flags.
    RT_FIELD(recycled);
    RT_FIELD(paused);
    RT_FIELD(isRegion);
    RT_FIELD(isTerrainRegion);
    RT_FIELD(isTerrain);
    RT_FIELD(destroyed);
    RT_FIELD(drawActor);
    RT_FIELD(isHUD);
    RT_FIELD(alwaysSimulate);
    RT_FIELD(isCamera);
    RT_FIELD(killLeaveScreen);
    // Switches the whole logic step: normal physics takes the position from the body, the other
    // modes move the actor by its speeds, and minimal physics also leaves out the updated
    // listeners.
    RT_FIELD(physicsMode);
    RT_FIELD(autoScale);
    // Any one of dead, dying, destroyed, paused or isCamera makes innerUpdate return at once, so
    // setting one by name stops the actor's logic step until it is cleared.
    RT_FIELD(dead);
    RT_FIELD(dying);
    // Outside normal physics, internalUpdate puts realAngle and rSpeed back to zero on each step
    // while this is set, so an angle written by name does not last.
    RT_FIELD(fixedRotation);
    RT_FIELD(ignoreGravity);
    RT_FIELD(defaultGravity);
    RT_FIELD(collidable);
    RT_FIELD(solid);
    RT_FIELD(resetOrigin);
    // Position and motion.
    RT_FIELD(realX);
    RT_FIELD(realY);
    RT_FIELD(realAngle);
    RT_FIELD(realScaleX);
    RT_FIELD(realScaleY);
    // The four last values are what internalUpdate compares against to decide on updateMatrix.
    // Outside normal physics, a realX written by name is therefore noticed on the next step,
    // unless lastX is written to match it.
    RT_FIELD(lastX);
    RT_FIELD(lastY);
    RT_FIELD(lastAngle);
    RT_FIELD(lastScale);
    // colX, colY, cacheWidth and cacheHeight are the numbers isMouseOver builds its box from. They
    // are registered together with boxChanged; a plain RT_FIELD would lose that hook.
    table.field("colX", &Self::colX, &Self::boxChanged);
    table.field("colY", &Self::colY, &Self::boxChanged);
    // The three speeds drive internalUpdate only outside normal physics. With a body, position and
    // angle are read from the body and these fields are not consulted there.
    RT_FIELD(xSpeed);
    RT_FIELD(ySpeed);
    RT_FIELD(rSpeed);
    RT_FIELD(continuousCollision);
    // Tweens.
    RT_FIELD(tweenProps);
    // Size, animation and drawing.
    table.field("cacheWidth", &Self::cacheWidth, &Self::boxChanged);
    table.field("cacheHeight", &Self::cacheHeight, &Self::boxChanged);
    RT_FIELD(currAnimation);
    RT_FIELD(currAnimationName);
    RT_FIELD(animationMap);
    RT_FIELD(bitmapFilters);
    RT_FIELD(sprite);
    RT_FIELD(shapeMap);
    RT_FIELD(originMap);
    RT_FIELD(defaultAnim);
    RT_FIELD(currOrigin);
    RT_FIELD(currOffset);
    RT_FIELD(cacheAnchor);
    // Registered with the opaque getter and no setter, as body is further down.
    table.property("transformObj", &Self::get_opaque, nullptr);
    RT_FIELD(transformPoint);
    RT_FIELD(transformMatrix);
    RT_FIELD(updateMatrix);
    RT_FIELD(drawMatrix);
    RT_FIELD(label);
    RT_FIELD(attachedImages);
    RT_FIELD(smoothMove);
    RT_FIELD(firstMove);
    RT_FIELD(snapOnSet);
    RT_FIELD(drawX);
    RT_FIELD(drawY);
    RT_FIELD(moveMultiplier);
    RT_FIELD(moveXDistance);
    RT_FIELD(moveYDistance);
    RT_FIELD(minMove);
    RT_FIELD(maxMove);
    // Behaviours and values.
    RT_FIELD(behaviors);
    RT_FIELD(customizedBehaviors);
    RT_FIELD(registry);
    // Listeners.
    RT_FIELD(allListeners);
    RT_FIELD(allListenerReferences);
    RT_FIELD(whenCreatedListeners);
    RT_FIELD(whenUpdatedListeners);
    RT_FIELD(whenDrawingListeners);
    RT_FIELD(whenKilledListeners);
    // While this list is null or empty, innerUpdate skips its mouse block entirely, so mouseState
    // keeps whatever value it last had.
    RT_FIELD(mouseOverListeners);
    RT_FIELD(positionListeners);
    RT_FIELD(collisionListeners);
    // innerUpdate tests the two counts, not the lists. A listener put into collisionListeners by
    // name without raising collisionListenerCount brings no collision handling, unless the engine
    // holds listeners for the actor's type or group.
    RT_FIELD(positionListenerCount);
    RT_FIELD(collisionListenerCount);
    // Mouse and screen state.
    RT_FIELD(mouseState);
    RT_FIELD(lastScreenState);
    RT_FIELD(lastSceneState);
    RT_FIELD(isOnScreenCache);
    // Physics body.
    table.property("body", &Self::get_opaque, nullptr);
    RT_FIELD(bodyDef);
    RT_FIELD(md);
    RT_FIELD(bodyScale);
    RT_FIELD(handlesCollisions);
    // Contacts and collision records.
    RT_FIELD(contacts);
    RT_FIELD(regionContacts);
    RT_FIELD(collisions);
    // dummy is a native b2Vec2, so it passes through the two converters above: reading builds a
    // record, and writing sets x and y on the existing vector.
    table.accessors(
        "dummy", [](Self& a) { return vectorView(a.dummy); },
        [](Self& a, const rt::Dynamic& v) { assignVector(a.dummy, v); });
    RT_FIELD(defaultHitbox);
    RT_FIELD(defaultMasklist);
    RT_FIELD(contactCount);
    RT_FIELD(collisionsCount);
    // Simple collision.
    RT_FIELD(HITBOX);
    // Bound as a property, while get_shape and set_shape can also be called as operations further
    // down.
    RT_PROPERTY(shape);
    RT_FIELD(_mask);
    RT_FIELD(colMask);
    RT_FIELD(_x);
    RT_FIELD(_y);
    RT_FIELD(_moveX);
    RT_FIELD(_moveY);
    RT_FIELD(_point);
    RT_FIELD(simpleCollisions);
    RT_FIELD(collidedList);
    RT_FIELD(listChecked);
    // The trailing false is what keeps zero out of the field list; dummy has no such argument and
    // is listed.
    table.accessors(
        "zero", [](Self& a) { return vectorView(a.zero); },
        [](Self& a, const rt::Dynamic& v) { assignVector(a.zero, v); }, false);
    // Operations.
    RT_METHOD(destroy);
    RT_METHOD(resetListeners);
    RT_METHOD(addAnim);
    RT_METHOD(reloadAnimationGraphics);
    RT_METHOD(initScripts);
    // Both initialisers go through wrappers, because a body definition and a ShapeArg have to be
    // replaced or converted before the member can be called.
    table.method("initFromBody", &initFromBodyByName);
    table.method("initBody", &initBodyByName);
    RT_METHOD(addAnimation);
    RT_METHOD(getAnimation);
    RT_METHOD(setAnimation);
    RT_METHOD(switchToDefaultAnimation);
    RT_METHOD(isAnimationPlaying);
    RT_METHOD(getCurrentFrame);
    RT_METHOD(setCurrentFrame);
    RT_METHOD(getNumFrames);
    RT_METHOD(defaultShapeChanged);
    RT_METHOD(switchAnimation);
    RT_METHOD(updateChildrenPositions);
    RT_METHOD(removeAttachedImages);
    RT_METHOD(update);
    // By name hudCheck has to be given. Passing false also steps HUD and always-simulated actors,
    // which update leaves out.
    RT_METHOD(innerUpdate);
    RT_METHOD(internalUpdate);
    RT_METHOD(updateDrawingMatrix);
    RT_METHOD(updateTweenAlpha);
    RT_METHOD(updateTweenScaleXY);
    RT_METHOD(updateTweenAngle);
    RT_METHOD(updateTweenXY);
    RT_METHOD(updateBodyScale);
    RT_METHOD(scaleBody);
    RT_METHOD(checkScreenState);
    RT_METHOD(handleCollisions);
    // Four numbers give four distinct functions. Each call is accepted and leaves the contact
    // tables and their counts as they were.
    table.method("addContact", &noContact<0>);
    table.method("removeContact", &noContact<1>);
    table.method("addRegionContact", &noContact<2>);
    table.method("removeRegionContact", &noContact<3>);
    RT_METHOD(getID);
    RT_METHOD(getName);
    RT_METHOD(getGroupID);
    RT_METHOD(getLayerID);
    RT_METHOD(getLayer);
    RT_METHOD(getLayerName);
    RT_METHOD(getLayerOrder);
    RT_METHOD(getType);
    RT_METHOD(isPausable);
    RT_METHOD(isPaused);
    RT_METHOD(pause);
    RT_METHOD(unpause);
    RT_METHOD(getGroup);
    RT_METHOD(getIsRegion);
    RT_METHOD(getIsTerrainRegion);
    RT_METHOD(moveToLayer);
    RT_METHOD(bringToFront);
    RT_METHOD(bringForward);
    RT_METHOD(sendToBack);
    RT_METHOD(sendBackward);
    RT_METHOD(moveToBottom);
    RT_METHOD(moveToTop);
    RT_METHOD(moveDown);
    RT_METHOD(moveUp);
    RT_METHOD(getZIndex);
    RT_METHOD(setZIndex);
    RT_METHOD(enableSmoothMotion);
    // Default arguments in C++ are not part of a member pointer, so they have to be listed here.
    // If a default changes in the class, this entry must change with it.
    RT_METHOD_DEFAULTS(getX, true);
    RT_METHOD_DEFAULTS(getY, true);
    RT_METHOD(getXCenter);
    RT_METHOD(getYCenter);
    RT_METHOD(getScreenX);
    RT_METHOD(getScreenY);
    RT_METHOD(setX);
    RT_METHOD(setY);
    RT_METHOD(setXY);
    RT_METHOD(setXCenter);
    RT_METHOD(setYCenter);
    RT_METHOD(setScreenX);
    RT_METHOD(setScreenY);
    RT_METHOD(follow);
    RT_METHOD(followWithOffset);
    RT_METHOD(setOriginPoint);
    RT_METHOD(getXVelocity);
    RT_METHOD(getYVelocity);
    RT_METHOD(setXVelocity);
    RT_METHOD(setYVelocity);
    RT_METHOD(setVelocity);
    RT_METHOD(accelerateX);
    RT_METHOD(accelerateY);
    RT_METHOD(accelerate);
    RT_METHOD(getAngle);
    RT_METHOD(getAngleInDegrees);
    RT_METHOD_DEFAULTS(setAngle, true);
    RT_METHOD_DEFAULTS(rotate, true);
    RT_METHOD(getAngularVelocity);
    RT_METHOD(setAngularVelocity);
    RT_METHOD(changeAngularVelocity);
    RT_METHOD(push);
    RT_METHOD(pushInDirection);
    RT_METHOD(applyImpulse);
    RT_METHOD(applyImpulseInDirection);
    RT_METHOD(applyTorque);
    RT_METHOD(getWidth);
    RT_METHOD(getHeight);
    RT_METHOD(getPhysicsWidth);
    RT_METHOD(getPhysicsHeight);
    // Null even while the actor has a body, so a null here says nothing about whether the body
    // exists.
    table.method("getBody", &opaqueResult<0>);
    RT_METHOD(enableRotation);
    RT_METHOD(disableRotation);
    RT_METHOD(setIgnoreGravity);
    RT_METHOD(ignoresGravity);
    RT_METHOD(getFriction);
    RT_METHOD(getBounciness);
    RT_METHOD(getMass);
    RT_METHOD(getAngularMass);
    RT_METHOD(getLinearDamping);
    RT_METHOD(getAngularDamping);
    RT_METHOD(setFriction);
    RT_METHOD(setBounciness);
    RT_METHOD(setMass);
    RT_METHOD(setAngularMass);
    RT_METHOD(setLinearDamping);
    RT_METHOD(setAngularDamping);
    RT_METHOD(isMouseOver);
    RT_METHOD(isMouseHover);
    RT_METHOD(isMouseDown);
    RT_METHOD(isMousePressed);
    RT_METHOD(isMouseReleased);
    RT_METHOD(cancelTweens);
    // The listed values fill the trailing parameters: leaving off the last two arguments of fadeTo
    // is the same as passing 1.0 and null. growTo lists four such values, so more of its arguments
    // may be left off.
    RT_METHOD_DEFAULTS(fadeTo, 1.0, nullptr);
    RT_METHOD_DEFAULTS(growTo, 1.0, 1.0, 1.0, nullptr);
    RT_METHOD_DEFAULTS(spinTo, 1.0, nullptr);
    RT_METHOD_DEFAULTS(moveTo, 1.0, nullptr);
    RT_METHOD_DEFAULTS(spinBy, 1.0, nullptr);
    RT_METHOD_DEFAULTS(moveBy, 1.0, nullptr);
    // The cast picks the signature that takes a G; the address of an overloaded member is
    // ambiguous without it.
    table.method("drawImage",
                 static_cast<void (Self::*)(const std::shared_ptr<tindral::graphics::G>&)>(&Self::drawImage));
    RT_METHOD(getCurrentImage);
    RT_METHOD(enableActorDrawing);
    RT_METHOD(disableActorDrawing);
    RT_METHOD(drawsImage);
    // The public name and the member differ here: setFilter by name runs setFilterFromDynamic.
    // Renaming the member must leave the string alone.
    table.method("setFilter", &Self::setFilterFromDynamic);
    RT_METHOD(clearFilters);
    RT_METHOD(setBlendMode);
    RT_METHOD(resetBlendMode);
    RT_METHOD(addBehavior);
    RT_METHOD(hasBehavior);
    RT_METHOD(enableBehavior);
    RT_METHOD(disableBehavior);
    RT_METHOD(isBehaviorEnabled);
    RT_METHOD(enableAllBehaviors);
    RT_METHOD(getValue);
    RT_METHOD(setValue);
    RT_METHOD(shout);
    RT_METHOD(say);
    RT_METHOD(setActorValue);
    RT_METHOD(getActorValue);
    RT_METHOD(hasActorValue);
    RT_METHOD(registerListener);
    RT_METHOD(removeAllListeners);
    RT_METHOD(anchorToScreen);
    RT_METHOD(unanchorFromScreen);
    RT_METHOD(isAnchoredToScreen);
    RT_METHOD_DEFAULTS(makeAlwaysSimulate, true);
    RT_METHOD_DEFAULTS(makeSometimesSimulate, true);
    RT_METHOD(alwaysSimulates);
    RT_METHOD(die);
    RT_METHOD(isDying);
    RT_METHOD(isAlive);
    RT_METHOD(isOnScreen);
    RT_METHOD(isInScene);
    RT_METHOD(getLastCollidedActor);
    RT_METHOD(killSelfAfterLeavingScreen);
    RT_METHOD(toString);
    RT_METHOD(addRectangularShape);
    RT_METHOD(addCircularShape);
    // An array filled by addVertex can be handed straight to addPolygonalShape, since both use the
    // same x and y records. The second wrapper does no unit conversion, so records built by hand
    // must already be in physics units.
    table.method("addVertex", &addVertexByName);
    table.method("addPolygonalShape", &addPolygonalShapeByName);
    table.method("createFixture", &createFixtureByName);
    table.method("getLastCreatedFixture", &opaqueResult<1>);
    RT_METHOD(setLocation);
    RT_METHOD(get_shape);
    RT_METHOD(set_shape);
    RT_METHOD(collide);
    RT_METHOD(collideTypes);
    RT_METHOD(collideWith);
    RT_METHOD(collideInto);
    RT_METHOD(clearCollisionInfoList);
    RT_METHOD(disposeRemovedCollisionInfo);
    RT_METHOD(clearCollidedList);
    RT_METHOD(addCollision);
    RT_METHOD(alreadyCollided);
    RT_METHOD(resetReal);
    RT_METHOD(adjustByWidth);
    RT_METHOD(adjustByHeight);
    RT_METHOD(getAllCollisionInfo);
    // A call with 5 and 0 runs as moveActorBy(5, 0, true, false). internalUpdate passes false for
    // both trailing flags, so a move by name does not take quite the same path as a move by speed.
    RT_METHOD_DEFAULTS(moveActorBy, true, false);
    RT_METHOD_DEFAULTS(moveActorTo, true, false);
    RT_METHOD_DEFAULTS(moveActorTowards, true, false);
    RT_METHOD(moveCollideX);
    RT_METHOD(moveCollideY);
    RT_METHOD(fillCollisionInfo);
    RT_METHOD(handleCollisionsSimple);
    // Statics.
    RT_STATIC(GROUP_OFFSET);
    // Applies the entry macro to each static in a shared list, so a static added to that list is
    // bound without an edit here.
    TINDRAL_ACTOR_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(resetStatics);
    table.staticMethod("createBox", &createBoxByName);
    table.staticMethod("scaleShape", &scaleShapeByName);
    // Creation by name goes through makeActor, not a plain constructor binding, because twenty
    // positions need defaults and one of them is replaced by null.
    table.factory(&makeActor);
RT_CLASS_END()
