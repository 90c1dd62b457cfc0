#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {
class ActorBase;
}

namespace tindral::physics {

class B2Body;
class B2Fixture;

// A fixture as a runtime value, for scripts that hand a collision's shape on by name: it names the fixture's
// record while the record lives, and null after.
class B2FixtureRef : public rt::Object {
public:
    explicit B2FixtureRef(B2Fixture* fixture) : fixture(fixture) {}
    B2Fixture* fixture;
};

// The engine's side of a Box2D fixture: its group and its actor. Made and owned by its B2Body; Box2D's user
// data of the fixture points at it.
class B2Fixture {
public:
    static constexpr rt::Int INHERIT_GROUP = -1000;

    B2Fixture(b2Fixture* fixture, B2Body* body, rt::Int groupID, models::ActorBase* actor)
        : fixture(fixture), body(body), groupID(groupID), actor(actor) {}
    B2Fixture(const B2Fixture&) = delete;
    B2Fixture& operator=(const B2Fixture&) = delete;
    ~B2Fixture() {
        if (ref_) ref_->fixture = nullptr;
    }

    // The record of a fixture made through B2Body::createFixture, else null.
    static B2Fixture* from(b2Fixture* fixture) {
        return fixture ? reinterpret_cast<B2Fixture*>(fixture->GetUserData().pointer) : nullptr;
    }

    b2Fixture* get() const { return fixture; }
    b2Fixture* operator->() const { return fixture; }
    B2Body* getBody() const { return body; }
    // The same value every time; made when first asked for.
    std::shared_ptr<B2FixtureRef> asValue() {
        if (!ref_) ref_ = std::make_shared<B2FixtureRef>(this);
        return ref_;
    }

    b2Fixture* fixture;
    B2Body* body;
    // -1000 means the body's group.
    rt::Int groupID;
    // Observer of the owning actor, or null.
    models::ActorBase* actor;

private:
    std::shared_ptr<B2FixtureRef> ref_;
};

}  // namespace tindral::physics
