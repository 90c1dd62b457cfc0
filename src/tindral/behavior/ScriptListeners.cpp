// Listener registration: which list each operation joins, the lists and keys made on demand, the counters raised,
// and the record on the registering script's actor.
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/event/EventMaster.h"
#include "tindral/event/NativeListener.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Sound.h"

namespace tindral::behavior {

namespace {
// Nearly every operation here picks one listener list, appends the script's function to it through
// JOIN, and has recordListener note the pair on the script's own actor. A list that belongs to an
// actor or region is read from that object, a keyed one is looked up or made by listUnder, and a
// plain one is read from the engine. Native listeners take another path: they are wrapped and
// pushed onto the engine, with no record on an actor. A missing engine or list ends a registration
// silently, while a null actor or region is traced wherever the operation requires one.
constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};

using ListenerList = Script::ListenerList;

// The list under key, made when missing.
template <class M, class K>
std::shared_ptr<ListenerList> listUnder(M& map, const K& key) {
    // The new list is stored in the map before it is returned, so a later registration under the
    // same key joins it instead of starting another.
    auto list = map.get(key);
    if (!list) {
        list = std::make_shared<ListenerList>();
        map.set(key, list);
    }
    return list;
}

// A key argument as an integer: a number converted, anything else 0.
rt::Int keyOf(const rt::Dynamic& key) {
    // A null key is thus not refused: it shares key 0 with a genuine 0.
    return key.isNumber() ? key.toInt() : 0;
}

// Null has two causes: the script is not an ActorScript, or it is one whose actor field is empty.
// Callers treat both as a script without an actor.
std::shared_ptr<models::Actor> actorOf(const Script& script) {
    auto* self = dynamic_cast<const ActorScript*>(&script);
    return self ? self->actor : nullptr;
}

// Traces the registration on a null target; true when there is none.
bool missing(const Script& script, bool present, const char* operation, const char* what) {
    // The result is what the caller returns on, so true means the registration must stop. The
    // wrapper is held weakly, which is why a behaviour that is already gone is written as "null".
    if (present) return false;
    auto behavior = script.wrapper.lock();
    rt::trace(HERE.at(0, operation), "Error in " + (behavior ? behavior->classname : std::string("null")) +
                                         ": Cannot add listener function to null " + what + ".");
    return true;
}

// The actor's list; without an actor, the script's own actor's, or the engine's for a script without one.
std::shared_ptr<ListenerList> actorOrEngineList(const Script& script, const std::shared_ptr<models::Actor>& a,
                                                std::shared_ptr<ListenerList> models::Actor::*ofActor,
                                                std::shared_ptr<ListenerList> Engine::*ofEngine) {
    // The member pointers let one function serve both the update and the drawing lists. With a
    // null and a scene script, for example, actorOf gives nothing and the engine's list is chosen.
    auto target = a ? a : actorOf(script);
    // An actor found here settles the choice even if its list is null. There is no second try with
    // the engine, and JOIN then adds nothing.
    if (target) return (*target).*ofActor;
    return Script::engine ? (*Script::engine).*ofEngine : nullptr;
}

void addNative(rt::Int metaType, rt::Int type, const rt::Function& func) {
    const auto& engine = Script::engine;
    // metaType names the family and type the event within it. The function goes in wrapped in a
    // NativeListener, not as a bare list entry, so JOIN cannot be used and no actor learns of it.
    if (engine && engine->nativeListeners) {
        engine->nativeListeners->push(std::make_shared<event::NativeListener>(metaType, type, func));
    }
}
}  // namespace

// The record goes to the actor that owns the script, not to the one listened to: if a script on
// actor A listens for the killing of actor B, the function sits in B's list and the note is kept
// by A. A script without an actor leaves no record.
void Script::recordListener(const std::shared_ptr<ListenerList>& list, const rt::Function& func) {
    if (auto actor = actorOf(*this)) actor->registerListener(list, func);
}

// Appends func to the list (a destroyed owner has none) and records it.
#define JOIN(listExpr)                \
    do {                              \
        auto joined = (listExpr);     \
        if (!joined) return;          \
        joined->push(func);           \
        recordListener(joined, func); \
    } while (false)

// ---- native listeners

void Script::addMobileKeyboardListener(rt::Int type, const rt::Function& func) {
    // The operation fixes the meta type and the caller chooses only the type; the next two differ
    // from this one in that constant alone.
    addNative(event::EventMaster::TYPE_KEYBOARD, type, func);
}

void Script::addMobileAdListener(rt::Int type, const rt::Function& func) {
    addNative(event::EventMaster::TYPE_ADS, type, func);
}

void Script::addGameCenterListener(rt::Int type, const rt::Function& func) {
    addNative(event::EventMaster::TYPE_GAMECENTER, type, func);
}

// ---- an actor's or a region's lists

void Script::addWhenCreatedListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    // Only a null actor is traced. If the actor is there but its list is null, JOIN returns from
    // this method without a message.
    if (missing(*this, a != nullptr, "addWhenCreatedListener", "actor")) return;
    JOIN(a->whenCreatedListeners);
}

void Script::addWhenKilledListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    if (missing(*this, a != nullptr, "addWhenKilledListener", "actor")) return;
    JOIN(a->whenKilledListeners);
}

void Script::addWhenUpdatedListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    // A null actor is a valid argument here, meaning the script's own actor or the engine, so
    // there is no call to missing.
    JOIN(actorOrEngineList(*this, a, &models::Actor::whenUpdatedListeners, &Engine::whenUpdatedListeners));
}

void Script::addWhenDrawingListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    JOIN(actorOrEngineList(*this, a, &models::Actor::whenDrawingListeners, &Engine::whenDrawingListeners));
}

void Script::addActorEntersRegionListener(const std::shared_ptr<models::Region>& r, const rt::Function& func) {
    if (missing(*this, r != nullptr, "addActorEntersRegionListener", "region")) return;
    JOIN(r->whenActorEntersListeners);
}

void Script::addActorExitsRegionListener(const std::shared_ptr<models::Region>& r, const rt::Function& func) {
    if (missing(*this, r != nullptr, "addActorExitsRegionListener", "region")) return;
    JOIN(r->whenActorExitsListeners);
}

void Script::addActorPositionListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    if (missing(*this, a != nullptr, "addActorPositionListener", "actor")) return;
    // Tested ahead of the increment because JOIN would notice a null list only afterwards, leaving
    // the count raised with no listener behind it.
    if (!a->positionListeners) return;
    // The count belongs to the actor listened to, which need not be the script's own.
    ++a->positionListenerCount;
    JOIN(a->positionListeners);
}

void Script::addMouseOverActorListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    if (missing(*this, a != nullptr, "addMouseOverActorListener", "actor")) return;
    JOIN(a->mouseOverListeners);
}

void Script::addCollisionListener(const std::shared_ptr<models::Actor>& a, const rt::Function& func) {
    if (missing(*this, a != nullptr, "addCollisionListener", "actor")) return;
    // Same order as for positions: the list is tested first so that the count and the list grow
    // together.
    if (!a->collisionListeners) return;
    ++a->collisionListenerCount;
    JOIN(a->collisionListeners);
}

// ---- the engine's keyed maps (made on demand; the maps themselves come with the scene)

void Script::addActorTypeGroupPositionListener(const rt::Dynamic& key, const rt::Function& func) {
    // The map itself must already exist, since listUnder makes only the list under a key.
    if (!engine || !engine->typeGroupPositionListeners) return;
    JOIN(listUnder(*engine->typeGroupPositionListeners, keyOf(key)));
}

void Script::addKeyStateListener(const std::string& key, const rt::Function& func) {
    if (!engine || !engine->whenKeyPressedListeners) return;
    // Raised only once the map is known to exist, and for any key; this method never lowers it.
    engine->hasKeyPressedListeners = true;
    JOIN(listUnder(*engine->whenKeyPressedListeners, key));
}

void Script::addSceneCollisionListener(const rt::Dynamic& keyA, const rt::Dynamic& keyB, const rt::Function& func) {
    // The lists sit two levels deep, first by keyA and then by keyB. With keys 3 and 5, maps are
    // made under 3 and 5 and func joins the list at 3, then 5. Swapped keys lead to a different
    // list.
    if (!engine || !engine->collisionListeners) return;
    auto& outer = *engine->collisionListeners;
    const rt::Int a = keyOf(keyA), b = keyOf(keyB);
    // Both inner maps are made, though only keyA's is used.
    for (rt::Int k : {a, b}) {
        // The test preserves an inner map that already holds lists. When both keys are equal, the
        // second pass finds the map made by the first.
        if (!outer.get(k)) outer.set(k, std::make_shared<rt::IntMap<std::shared_ptr<ListenerList>>>());
    }
    // The keys name no single actor, so the count is raised on the script's own actor, if it has
    // one.
    if (auto own = actorOf(*this)) ++own->collisionListenerCount;
    // Dereferencing the inner map relies on the loop above, which has made sure that one exists
    // under a.
    JOIN(listUnder(*outer.get(a), b));
}

void Script::addWhenTypeGroupCreatedListener(const std::shared_ptr<rt::Object>& obj, const rt::Function& func) {
    // The object itself is the key here, not an integer drawn from it by keyOf.
    if (!engine || !engine->whenTypeGroupCreatedListeners) return;
    JOIN(listUnder(*engine->whenTypeGroupCreatedListeners, obj));
}

void Script::addWhenTypeGroupKilledListener(const std::shared_ptr<rt::Object>& obj, const rt::Function& func) {
    if (!engine || !engine->whenTypeGroupDiesListeners) return;
    JOIN(listUnder(*engine->whenTypeGroupDiesListeners, obj));
}

void Script::addSoundListener(const rt::Dynamic& obj, const rt::Function& func) {
    if (!engine) return;
    // The type of obj decides the map: a Sound joins the list kept for that sound, anything else
    // is read as a channel number, so 2 joins the list under channel 2.
    if (auto sound = obj.as<models::Sound>()) {
        // A sound with no sound map stops here and does not fall through to the channels.
        if (engine->soundListeners) JOIN(listUnder(*engine->soundListeners, sound));
    } else if (engine->channelListeners) {
        JOIN(listUnder(*engine->channelListeners, obj.toInt()));
    }
}

// ---- the engine's lists (they come with the scene)

#define ENGINE_LIST_REGISTRATION(operation, list)      \
    void Script::operation(const rt::Function& func) { \
        if (engine) JOIN(engine->list);                \
    }
// Each line pairs an operation with the engine list it fills: addSwipeListener(func) pushes func
// onto whenSwipedListeners. Without an engine, or while that list is null, the call does nothing
// and traces nothing.
ENGINE_LIST_REGISTRATION(addSwipeListener, whenSwipedListeners)
ENGINE_LIST_REGISTRATION(addMultiTouchStartListener, whenMTStartListeners)
ENGINE_LIST_REGISTRATION(addMultiTouchMoveListener, whenMTDragListeners)
ENGINE_LIST_REGISTRATION(addMultiTouchEndListener, whenMTEndListeners)
ENGINE_LIST_REGISTRATION(addAnyKeyPressedListener, whenAnyKeyPressedListeners)
ENGINE_LIST_REGISTRATION(addAnyKeyReleasedListener, whenAnyKeyReleasedListeners)
ENGINE_LIST_REGISTRATION(addAnyGamepadPressedListener, whenAnyGamepadPressedListeners)
ENGINE_LIST_REGISTRATION(addAnyGamepadReleasedListener, whenAnyGamepadReleasedListeners)
ENGINE_LIST_REGISTRATION(addMousePressedListener, whenMousePressedListeners)
ENGINE_LIST_REGISTRATION(addMouseReleasedListener, whenMouseReleasedListeners)
ENGINE_LIST_REGISTRATION(addMouseMovedListener, whenMouseMovedListeners)
ENGINE_LIST_REGISTRATION(addMouseDraggedListener, whenMouseDraggedListeners)
ENGINE_LIST_REGISTRATION(addFocusChangeListener, whenFocusChangedListeners)
ENGINE_LIST_REGISTRATION(addPauseListener, whenPausedListeners)
ENGINE_LIST_REGISTRATION(addFullscreenListener, fullscreenListeners)
ENGINE_LIST_REGISTRATION(addGameScaleListener, gameScaleListeners)
ENGINE_LIST_REGISTRATION(addScreenSizeListener, screenSizeListeners)
#undef ENGINE_LIST_REGISTRATION
#undef JOIN

}  // namespace tindral::behavior
