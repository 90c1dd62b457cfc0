/*
 * Builds an actor type from its record. read copies out the plain settings, fills a physics body
 * definition, decodes the snippets into behaviour values through AttributeValues, and passes all
 * of it to the ActorType constructor. A record that is not an MbsActorType gives null.
 */
#include "tindral/io/ActorTypeReader.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/io/mbs/actortype/MbsActorType.h"
#include "tindral/models/actor/ActorType.h"

namespace tindral::io {

bool ActorTypeReader::accepts(const std::string& typeName) {
    return typeName == "MbsActorType";
}

std::shared_ptr<models::Resource> ActorTypeReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::actortype::MbsActorType>(record);
    if (!r) return nullptr;
    const rt::Int id = r->getId();
    const rt::Int atlasID = r->getAtlasID();
    const std::string name = r->getName();

    auto def = std::make_shared<physics::B2BodyDef>();
    def->fixedRotation = r->getFixedRotation();
    const rt::Int bodyType = r->getBodyType();
    // 0 means static and 1 kinematic; any other number, 2 or 7 alike, becomes dynamic.
    def->type = bodyType == 0 ? b2_staticBody : bodyType == 1 ? b2_kinematicBody : b2_dynamicBody;
    def->linearDamping = static_cast<float>(r->getLinearDamping());
    def->angularDamping = static_cast<float>(r->getAngularDamping());
    def->friction = r->getFriction();
    def->bounciness = r->getRestitution();
    def->mass = r->getMass();
    def->aMass = r->getInertia();
    def->enabled = true;
    // Only a starting value: the record's continuous flag replaces it a few lines below.
    def->bullet = false;
    def->allowSleep = false;
    def->awake = true;
    def->ignoreGravity = r->getIgnoreGravity();
    def->bullet = r->getContinuous();
    // The body definition keeps its own default group; the record's group is the type's.

    const rt::Int spriteID = r->getSprite();
    const rt::Int groupID = r->getGroupID();
    const rt::Int physicsMode = r->getPhysicsMode();
    const bool autoScale = r->getAutoScale();
    const bool pausable = r->getPausable();
    // The type gets a wider flag than the body definition. Static and kinematic bodies are not
    // moved by gravity in Box2D, so they count as ignoring it: a static body whose record says
    // false gives true here, while def->ignoreGravity stays false.
    const bool ignoreGravity = def->ignoreGravity || def->type == b2_staticBody || def->type == b2_kinematicBody;

    auto behaviorValues = AttributeValues::readBehaviors(r->getSnippets());
    if (!behaviorValues) behaviorValues = std::make_shared<AttributeValues::BehaviorMap>();
    const rt::Int eventSnippetID = r->getEventSnippetID();
    // An ID of 0 or more adds a behaviour instance with no stored values, and a negative ID adds
    // none. It is keyed by its decimal text like the listed snippets, so it takes the place of one
    // with the same ID.
    if (eventSnippetID >= 0) {
        behaviorValues->set(rt::intToString(eventSnippetID),
                            std::make_shared<behavior::BehaviorInstance>(
                                eventSnippetID, std::make_shared<behavior::BehaviorInstance::Values>()));
    }
    return std::make_shared<models::actor::ActorType>(id, atlasID, name, groupID, spriteID, behaviorValues, def,
                                                      physicsMode, autoScale, pausable, ignoreGravity);
}

}  // namespace tindral::io

RT_CLASS_BEGIN(tindral::io::ActorTypeReader)
    RT_METHOD(accepts);
RT_CLASS_END()
