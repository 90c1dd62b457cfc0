#pragma once

// The form of a game script. A script is a class in namespace scripts deriving from ActorScript or SceneScript,
// with one field per attribute ("_" + the attribute's name), its custom events `_customEvent_<Name>()`, custom
// blocks `_customBlock_<Name>(...)` and its `init`. Its header says which base it has:
//
//   class Design_22_22_EnemyPackage : public tindral::behavior::ActorScript {
//       TINDRAL_ACTOR_SCRIPT(Design_22_22_EnemyPackage)
//       rt::Float _HP{};  // its default is written in the table only
//       void init() override;
//       void _customEvent_Hit();
//   };
//
// and its table, in its .cpp, gives each attribute's name, field and default and each event, in declaration order:
//
//   TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_22_22_EnemyPackage)
//       SCRIPT_OWNER();
//       SCRIPT_ATTRIBUTE("HP", _HP, 2);
//       SCRIPT_EVENT(Hit);
//   TINDRAL_SCRIPT_END()
//
// The class is then created by name from (0, actor, engine) or (0, engine), fills its name map and defaults in
// that order, and answers getFieldByName / setFieldByName / listFields; the class joins src/scripts/
// ScriptClasses.def. Listeners are made with listener(body) (silent while the behaviour is disabled) and timed
// steps with step(body).

#include <memory>

#include "runtime/ClassBuilder.h"
#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/SceneScript.h"
#include "tindral/models/Actor.h"

namespace tindral::behavior {

// The attribute list of a generated script class, filled by its table.
template <class C>
ScriptAttributes& scriptAttributesOf() {
    static ScriptAttributes attributes;
    return attributes;
}

}  // namespace tindral::behavior

#define TINDRAL_ACTOR_SCRIPT(Cls)                                                                          \
public:                                                                                                   \
    RT_CLASS()                                                                                            \
    explicit Cls(rt::EmptyInit e) : ::tindral::behavior::ActorScript(e) {}                                \
    explicit Cls(const rt::Dynamic& = {}, std::shared_ptr<::tindral::models::Actor> actor = nullptr,      \
                 const rt::Dynamic& = {})                                                                 \
        : ::tindral::behavior::ActorScript(std::move(actor)) {                                            \
        staticClass().complete();                                                                         \
        defaultInit(::tindral::behavior::scriptAttributesOf<Cls>());                                      \
    }

#define TINDRAL_SCENE_SCRIPT(Cls)                                                    \
public:                                                                             \
    RT_CLASS()                                                                      \
    explicit Cls(rt::EmptyInit e) : ::tindral::behavior::SceneScript(e) {}          \
    explicit Cls(const rt::Dynamic& = {}, const rt::Dynamic& = {}) {                \
        staticClass().complete();                                                   \
        defaultInit(::tindral::behavior::scriptAttributesOf<Cls>());                \
    }

#define TINDRAL_ACTOR_SCRIPT_BEGIN(Cls)                                                                   \
    RT_CLASS_BEGIN(Cls)                                                                                   \
    RT_PARENT(::tindral::behavior::ActorScript);                                                          \
    RT_CONSTRUCTOR(rt::Dynamic, std::shared_ptr<::tindral::models::Actor>, rt::Dynamic);                   \
    [[maybe_unused]] ::tindral::behavior::ScriptAttributes& scriptAttributes =                             \
        ::tindral::behavior::scriptAttributesOf<Self>();                                                   \
    scriptAttributes.clear();

#define TINDRAL_SCENE_SCRIPT_BEGIN(Cls)                                                     \
    RT_CLASS_BEGIN(Cls)                                                                     \
    RT_PARENT(::tindral::behavior::SceneScript);                                            \
    RT_CONSTRUCTOR(rt::Dynamic, rt::Dynamic);                                               \
    [[maybe_unused]] ::tindral::behavior::ScriptAttributes& scriptAttributes =               \
        ::tindral::behavior::scriptAttributesOf<Self>();                                     \
    scriptAttributes.clear();

#define TINDRAL_SCRIPT_END() RT_CLASS_END()

// An attribute: its name in the game data, its field, its default.
#define SCRIPT_ATTRIBUTE(name, member, value)                                                            \
    table.field(#member, &Self::member);                                                                 \
    scriptAttributes.push_back({name, #member, [](::tindral::behavior::Script& s) {                      \
                                    static_cast<Self&>(s).member = value;                                \
                                }})
// The owner attribute "Actor" of a reusable actor behaviour: the inherited field actor.
#define SCRIPT_OWNER() scriptAttributes.push_back({"Actor", "actor", nullptr})
#define SCRIPT_EVENT(Name) table.method("_customEvent_" #Name, &Self::_customEvent_##Name)
#define SCRIPT_BLOCK(Name) table.method("_customBlock_" #Name, &Self::_customBlock_##Name)
