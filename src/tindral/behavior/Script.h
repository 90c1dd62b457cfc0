#pragma once

// Script: the base of every game script, its per-script state, and the whole static scripting API.
//
// How a family of static operations joins Script. Script inherits one struct of statics per area, so that
// `Script::playSound(...)` and a generated script's plain `playSound(...)` both reach it, and the area's by-name
// entries join Script's table:
//   1. tindral/behavior/ScriptSound.h (one header per area, named Script + area):
//        struct ScriptSound {
//            static void playSound(const std::shared_ptr<models::Sound>& clip);
//            TINDRAL_SCRIPT_AREA()
//        };
//   2. ScriptSound.cpp holds the operations; ScriptSoundTable.cpp (or the end of ScriptSound.cpp) the entries, one
//      per line in declaration order:
//        TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::ScriptSound)
//            RT_STATIC_METHOD(playSound);
//        TINDRAL_SCRIPT_AREA_END()
//   3. tindral/behavior/ScriptAreas.h: the area's include and one line in TINDRAL_SCRIPT_AREAS.
// An area reaches Script's statics (Script::engine ...) by including this header in its .cpp. Names must be
// unique across areas and not overloaded (the by-name entry takes the function's address). An operation takes
// its optional arguments last with C++ defaults; a by-name call gives null for a missing argument, so a default
// that differs from the null conversion is applied in the body.
//
// The instance side is declared in one section per file that defines it, in this order (tools/check-header-sections
// keeps each declaration in the section of its file): Script.cpp (construction, state, access by name),
// ScriptListeners.cpp (listener registration), ScriptProperties.cpp (property-change listeners, attribute tweens)
// and api/ScriptWorld.cpp (the group of a collision's side); the by-name table is in ScriptTable.cpp.

#include <box2d/b2_math.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Statics.h"
#include "runtime/Types.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.def"
#include "tindral/behavior/ScriptArea.h"
#include "tindral/behavior/ScriptAreas.h"

namespace tindral {
class Engine;
}
namespace tindral::models {
class Actor;
class Region;
namespace actor {
class Collision;
class Group;
}  // namespace actor
}  // namespace tindral::models
namespace tindral::physics {
class B2Fixture;
}
namespace tindral::utils::motion {
class EasingFunction;
class TweenFloat;
}

namespace tindral::behavior {

class Behavior;
class Script;

// One attribute of a generated script class: its name in the game data, its field, and how the constructor stores
// its default (none for the owner attribute "Actor", which stands for the inherited field).
struct ScriptAttribute {
    std::string name;
    std::string field;
    void (*setDefault)(Script&) = nullptr;
};
using ScriptAttributes = std::vector<ScriptAttribute>;

#define TINDRAL_SCRIPT_AREA_BASE(Area) public Area,

class Script : TINDRAL_SCRIPT_AREAS(TINDRAL_SCRIPT_AREA_BASE) public rt::Object {
public:
    RT_CLASS()

    using ListenerList = rt::Array<rt::Function>;
    using ListenerLists = rt::StringMap<std::shared_ptr<ListenerList>>;
    using NameMap = rt::StringMap<std::string>;
    using AttributeTweens = rt::StringMap<std::shared_ptr<utils::motion::TweenFloat>>;
    // A callable to the two lists one addPropertyChangeListener call put it into.
    using EqualityPairs = rt::Map<rt::Function, std::shared_ptr<rt::Array<std::shared_ptr<ListenerList>>>>;

    // ---- statics
    static constexpr rt::Int FRONT = 0;
    static constexpr rt::Int MIDDLE = 1;
    static constexpr rt::Int BACK = 2;
    static constexpr rt::Int CHANNELS = Engine::CHANNEL_COUNT;
    static inline const std::string BASE_64_ENCODINGS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static inline const std::string BASE_64_PADDING = "=";
    TINDRAL_SCRIPT_STATICS(RT_STATIC_DECLARE)

    // ---- instance fields, in declaration order
    // The owning behaviour, observed: the behaviour owns its script. Null before the runtime sets it and in a
    // placeholder script.
    std::weak_ptr<Behavior> wrapper;
    std::shared_ptr<ListenerLists> propertyChangeListeners;
    std::shared_ptr<EqualityPairs> equalityPairs;
    bool checkProperties = false;
    std::shared_ptr<NameMap> nameMap;
    std::shared_ptr<AttributeTweens> attributeTweens;
    bool scriptInit = false;

    std::shared_ptr<Behavior> get_wrapper() const { return wrapper.lock(); }
    void set_wrapper(const std::shared_ptr<Behavior>& behavior) { wrapper = behavior; }

    // ---- Script.cpp: construction, state and access by name
    static void resetStatics();
    Script();
    // Without the constructor's work: no maps, so toInternalName translates nothing.
    explicit Script(rt::EmptyInit) {}
    // Whether this script's behaviour is enabled; the generated listeners test it first. False without one.
    bool enabled() const;
    std::string toInternalName(const std::string& name) const;
    virtual void disableThisBehavior();
    // The generated scripts' fields, events and blocks, then the bases'.
    // A field's value, a method bound to this script, or null.
    rt::Dynamic getFieldByName(const std::string& name);
    // Converts the value to the field's type; "Invalid field:" + name when no class of the chain has that field.
    void setFieldByName(const std::string& name, const rt::Dynamic& value);
    // The field names, the most derived class's first, each class's in declaration order.
    std::vector<std::string> listFields() const;

protected:
    // What the generated constructors run after the base constructor: for each attribute of the class in
    // declaration order, its name-map entry and its default (see ScriptFrame.h).
    void defaultInit(const ScriptAttributes& attributes);

public:
    // ---- ScriptListeners.cpp: listener registration. func joins the list named; a registration by an actor
    // script is recorded on its actor, which takes it off again when it dies or is recycled. A null actor or
    // region is traced and registers nothing.
    // Kept on the engine's native list, never delivered, not recorded.
    void addMobileKeyboardListener(rt::Int type, const rt::Function& func);
    void addMobileAdListener(rt::Int type, const rt::Function& func);
    void addGameCenterListener(rt::Int type, const rt::Function& func);
    void addWhenCreatedListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    void addWhenKilledListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    // A null actor means this script's actor, or the engine's list for a script without one.
    void addWhenUpdatedListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    void addWhenDrawingListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    void addActorEntersRegionListener(const std::shared_ptr<models::Region>& r, const rt::Function& func);
    void addActorExitsRegionListener(const std::shared_ptr<models::Region>& r, const rt::Function& func);
    void addActorPositionListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    // key: an actor type's ID, or a group's ID plus Actor::GROUP_OFFSET (the caller adds it).
    void addActorTypeGroupPositionListener(const rt::Dynamic& key, const rt::Function& func);
    void addSwipeListener(const rt::Function& func);
    void addMultiTouchStartListener(const rt::Function& func);
    void addMultiTouchMoveListener(const rt::Function& func);
    void addMultiTouchEndListener(const rt::Function& func);
    void addKeyStateListener(const std::string& key, const rt::Function& func);
    void addAnyKeyPressedListener(const rt::Function& func);
    void addAnyKeyReleasedListener(const rt::Function& func);
    void addAnyGamepadPressedListener(const rt::Function& func);
    void addAnyGamepadReleasedListener(const rt::Function& func);
    void addMousePressedListener(const rt::Function& func);
    void addMouseReleasedListener(const rt::Function& func);
    void addMouseMovedListener(const rt::Function& func);
    void addMouseDraggedListener(const rt::Function& func);
    void addMouseOverActorListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    void addCollisionListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func);
    // Type or group keys, as for the position listeners; raises this script's actor's collision count.
    void addSceneCollisionListener(const rt::Dynamic& keyA, const rt::Dynamic& keyB, const rt::Function& func);
    // obj: an actor type or a run-time group, by identity.
    void addWhenTypeGroupCreatedListener(const std::shared_ptr<rt::Object>& obj, const rt::Function& func);
    void addWhenTypeGroupKilledListener(const std::shared_ptr<rt::Object>& obj, const rt::Function& func);
    // obj: a Sound (its end on any channel), or anything else as a channel number.
    void addSoundListener(const rt::Dynamic& obj, const rt::Function& func);
    void addFocusChangeListener(const rt::Function& func);
    void addPauseListener(const rt::Function& func);
    void addFullscreenListener(const rt::Function& func);
    void addGameScaleListener(const rt::Function& func);
    void addScreenSizeListener(const rt::Function& func);

protected:
    // Records on this script's actor that func joined list, so that the actor's end takes it off again; a script
    // without an actor records nothing.
    void recordListener(const std::shared_ptr<ListenerList>& list, const rt::Function& func);

public:
    // ---- ScriptProperties.cpp: property-change listeners and attribute tweens
    void clearListeners();
    // func joins the listeners of key, and of key2 when it is given.
    void addPropertyChangeListener(const std::string& key, const rt::Dynamic& key2, const rt::Function& func);
    void propertyChanged(const std::string& key, const rt::Dynamic& value);
    // The end of the script's life as its behaviour's script (its behaviour's owner died or its scene was cleaned
    // up, or the behaviour made a new script): it lets go of the callables it keeps for itself, which hold it.
    // Whatever else still holds it, such as a timed step, keeps it alive and runs.
    void dispose();
    // Moves the field named so to target over duration seconds (1 when null), with the easing (linear when null).
    void tweenNumber(const std::string& attributeName, rt::Float target, const rt::Dynamic& duration,
                     const std::shared_ptr<utils::motion::EasingFunction>& easing);
    void abortTweenNumber(const std::string& attributeName);
    void pauseTweens();
    void unpauseTweens();

    // ---- ScriptWorld.cpp: the group of one side of a collision
    // Called with (event->thisActor, event->thisShape, event) or the other side's; it uses nothing of this
    // script. By name the shape is the value a collision's thisShape or otherShape reads as.
    std::shared_ptr<models::actor::Group> internalGetGroup(const std::shared_ptr<models::Actor>& actor,
                                                           physics::B2Fixture* shape,
                                                           const std::shared_ptr<models::actor::Collision>& event);
    std::shared_ptr<models::actor::Group> internalGetGroupByName(
        const std::shared_ptr<models::Actor>& actor, const rt::Dynamic& shape,
        const std::shared_ptr<models::actor::Collision>& event);

    // ---- defined here: the hooks a generated script overrides, and the callables it makes
    virtual void forwardMessage(const std::string& msg) { (void)msg; }
    virtual void init() {}

protected:
    // A listener of a generated script: it does nothing while the behaviour is disabled.
    // body takes the listener's arguments (converted to its parameter types) and the list, and returns nothing.
    template <class F>
    rt::Function listener(F body) {
        return bindBody(true, std::move(body), static_cast<typename rt::detail::Signature<F>::Args*>(nullptr));
    }
    // A timed step or a completion callback: it runs whether the behaviour is enabled or not.
    template <class F>
    rt::Function step(F body) {
        return bindBody(false, std::move(body), static_cast<typename rt::detail::Signature<F>::Args*>(nullptr));
    }

private:
    // The callable holds its script, so a timed step runs after its script's actor is gone or its behaviour made a
    // new script. The cycles through lists that the script or its actor owns are broken where they end: the
    // actor's lists at its death and recycling, the script's own at dispose.
    template <class F, class... A>
    rt::Function bindBody(bool testEnabled, F body, std::tuple<A...>*) {
        auto self = std::static_pointer_cast<Script>(shared_from_this());
        return rt::Function::fromLambda([self, testEnabled, body = std::move(body)](A... a) {
            if (testEnabled && !self->enabled()) return;
            body(std::forward<A>(a)...);
        });
    }
};

}  // namespace tindral::behavior
