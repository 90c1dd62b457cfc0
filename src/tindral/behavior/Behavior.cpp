/*
 * Makes the script object of a behaviour from the class its data names and fills it with the
 * attribute values. The constructor finds the class; initScript then creates the script, links it
 * back through wrapper, calls initAttributes and last runs init, so init sees a linked script with
 * its fields written. A class that cannot be used gives a plain SceneScript in the script's place,
 * and a text error from one attribute is traced before the next one is taken.
 */
#include "tindral/behavior/Behavior.h"

#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/IntHashMap.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/SceneScript.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Group.h"

namespace tindral::behavior {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/behavior/Behavior", "com.tindral.behavior.Behavior"};

// The ID an "actor", "region" or "actorgroup" value names: its text read as an integer, else 0.
rt::Int idOf(const rt::Dynamic& realValue) {
    return rt::parseInt(realValue.toString()).value_or(0);
}
}  // namespace

Behavior::Behavior(rt::Dynamic parent, std::shared_ptr<rt::Object> engine, rt::Int ID, std::string name,
                   std::string classname, bool enabled, bool drawable, std::shared_ptr<Attributes> attributes,
                   std::string type, bool isEvent)
    : parent(std::move(parent)),
      engine(std::move(engine)),
      enabled(enabled),
      drawable(drawable),
      isEvent(isEvent),
      ID(ID),
      name(std::move(name)),
      type(std::move(type)),
      classname(std::move(classname)),
      attributes(std::move(attributes)) {
    if (!this->engine) return;
    try {
        cls = rt::ClassRegistry::findShared(this->classname);
    } catch (const rt::TextError& e) {
        rt::trace(HERE.at(0, "new"), "Could not load: " + this->classname);
        rt::trace(HERE.at(0, "new"), e.text);
        cls = nullptr;
    }
    // The game data names the class; only a script class may be made from it, anything else counts as missing.
    if (cls && !cls->isSubclassOf(Script::staticClass())) cls = nullptr;
}

void Behavior::initScript(bool skipInit) {
    // The script made before is replaced; what still holds it (a timed step) keeps it running.
    if (script) script->dispose();
    // The placeholder gets no wrapper, so its own enabled() is false, yet messages still reach it
    // through the manager, which tests the behaviour's flag instead.
    auto placeholder = [this](const std::string& text) {
        rt::trace(HERE.at(0, "initScript"), text);
        script = std::make_shared<SceneScript>();
    };
    if (!cls) return placeholder("Could not init Behavior: " + name + " with " + classname);
    std::vector<rt::Dynamic> args;
    if (type == "actor") {
        // The parent must fit the type: an actor script takes its actor as a constructor argument,
        // and an engine as parent marks a scene.
        if ((parent.as<Engine>() != nullptr)) {
            return placeholder("Actor behavior " + name +
                               " failed to init because parent is scene.  Open and save the scene to resolve this "
                               "error.");
        }
        args = {rt::Dynamic(0), parent, rt::Dynamic()};
    } else {
        if ((parent.as<models::Actor>() != nullptr)) {
            return placeholder("Scene behavior " + name +
                               " failed to init because parent is actor.  Open and save the actor to resolve this "
                               "error.");
        }
        args = {rt::Dynamic(0), rt::Dynamic()};
    }
    script = std::dynamic_pointer_cast<Script>(cls->create(args));
    if (!script) return placeholder("Could not init Behavior: " + name + " with " + classname);
    // This comes before the attributes and init, because enabled() and disableThisBehavior find
    // the behaviour through wrapper. shared_from_this needs a behaviour already held by a
    // shared_ptr, so initScript cannot be called from the constructor.
    script->wrapper = std::static_pointer_cast<Behavior>(shared_from_this());
    initAttributes();
    // scriptInit stays false here, which tells enableBehavior to run init later.
    if (skipInit) return;
    try {
        script->init();
        // Set only after init returns: when init throws, the flag stays false and the next
        // enableBehavior runs init again.
        script->scriptInit = true;
    } catch (const rt::TextError& e) {
        rt::trace(HERE.at(0, "initScript"), "Error in when created for behavior: " + name + "\n" + e.text);
    }
}

void Behavior::initAttributes() {
    if (!attributes || !script) return;
    const bool actorScript = dynamic_cast<ActorScript*>(script.get()) != nullptr;
    auto eng = std::dynamic_pointer_cast<Engine>(engine);
    for (const auto& [key, attribute] : *attributes) {
        (void)key;
        if (!attribute || attribute->hidden) continue;
        try {
            const AttributeKind kind = attribute->kind();
            // The script's inherited actor field is set from the constructor argument, so the
            // owner attribute must not write over it.
            if (kind == AttributeKind::Actor && attribute->fieldName == "actor" && actorScript) continue;
            if (kind == AttributeKind::Joint) continue;
            // The name map is filled while the script is constructed; a name without an entry is
            // used as the field name itself.
            const std::string field = script->toInternalName(attribute->fieldName);
            rt::Dynamic value;
            switch (kind) {
                case AttributeKind::Actor:
                    // "thisactor" stands for the owner, whatever the attribute was given as its parent.
                    if (attribute->value.isString() && attribute->value.stringView() == "thisactor" &&
                        (parent.as<models::Actor>() != nullptr)) {
                        value = parent;
                    } else {
                        rt::Dynamic real = attribute->getRealValue();
                        if ((real.as<models::Actor>() != nullptr)) {
                            value = real;
                        } else if (eng && eng->allActors) {
                            auto a = eng->allActors->get(idOf(real));
                            // A dead or recycled actor leaves value null, and that null is still
                            // written to the field, over its default.
                            if (a && !a->dead && !a->recycled) value = rt::Dynamic(a);
                        }
                    }
                    break;
                case AttributeKind::Region:
                    if (eng && eng->regions) value = rt::Dynamic(eng->regions->get(idOf(attribute->getRealValue())));
                    break;
                case AttributeKind::ActorGroup:
                    if (eng && eng->groups) value = rt::Dynamic(eng->groups->get(idOf(attribute->getRealValue())));
                    break;
                case AttributeKind::List: {
                    // The script gets a list of its own, so adding or removing items there does
                    // not change the attribute's kept value, from which the next initScript starts
                    // again. A value that is no list gives an empty one.
                    auto copy = std::make_shared<rt::DynamicArray>();
                    if (auto real = attribute->getRealValue().as<rt::DynamicArray>()) copy->items() = real->items();
                    value = rt::Dynamic(copy);
                    break;
                }
                case AttributeKind::Map: {
                    auto copy = std::make_shared<rt::StringMap<rt::Dynamic>>();
                    if (auto real = attribute->getRealValue().as<rt::MapBase>()) {
                        // Keys of other kinds become text, so a key 7 is found as "7" in the
                        // script's map.
                        for (const rt::Dynamic& k : real->keysDynamic()) copy->set(k.toString(), real->getDynamic(k));
                    }
                    value = rt::Dynamic(copy);
                    break;
                }
                default:
                    value = attribute->getRealValue();
                    break;
            }
            script->setFieldByName(field, value);
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(0, "initAttributes"),
                      "Could not init attribute: " + attribute->fieldName + " - " + e.text);
        }
    }
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::Behavior)
    RT_FIELD(parent);
    RT_FIELD(engine);
    RT_FIELD(enabled);
    RT_FIELD(drawable);
    RT_FIELD(isEvent);
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_FIELD(type);
    RT_FIELD(classname);
    RT_FIELD(cls);
    RT_FIELD(script);
    RT_FIELD(attributes);
    RT_METHOD(initScript);
    RT_METHOD(initAttributes);
RT_CLASS_END()
