/*
 * Turns an attribute's raw value into what its type stands for: a resource, a scene, a container,
 * an actor or its ID, or the value itself. getRealValue picks the case from kind() and keeps a
 * non-null result in realValue, which later calls return without looking at value again. Resources
 * and scenes are looked up through the global game data and model, so an attribute can be built
 * before those exist and resolved afterwards.
 */
#include "tindral/behavior/Attribute.h"

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Map.h"
#include "runtime/Number.h"
#include "tindral/Data.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::behavior {

namespace {

// The game-data resource whose ID the value is, when it is of class R.
template <class R>
rt::Dynamic resourceOf(const rt::Dynamic& value) {
    // Null and -1 both stand for no resource, so neither is looked up in the table.
    if (value.isNull() || value == rt::Dynamic(-1)) return {};
    auto data = Data::get();
    if (!data || !data->resources) return {};
    auto resource = data->resources->get(value.toInt()).as<R>();
    return resource ? rt::Dynamic(resource) : rt::Dynamic();
}

bool isEmptyText(const rt::Dynamic& v) {
    return v.isString() && v.stringView().empty();
}

}  // namespace

rt::Dynamic Attribute::getRealValue() {
    if (!realValue.isNull()) return realValue;
    rt::Dynamic real;
    switch (kind()) {
        case AttributeKind::Plain:
        case AttributeKind::ActorGroup:
        case AttributeKind::Joint:
        case AttributeKind::Region:
            real = value;
            break;
        case AttributeKind::Sound:
            real = resourceOf<models::Sound>(value);
            break;
        case AttributeKind::ActorType:
            real = resourceOf<models::actor::ActorType>(value);
            break;
        case AttributeKind::Font:
            real = resourceOf<models::Font>(value);
            break;
        case AttributeKind::Scene:
            if (auto model = models::GameModel::get(); model && model->scenes) {
                real = rt::Dynamic(model->scenes->get(value.toInt()));
            }
            break;
        case AttributeKind::List:
            // A null or empty text gives a new list, which is then kept, so repeated calls return
            // that same list.
            real = value.isNull() || isEmptyText(value) ? rt::Dynamic(std::make_shared<rt::DynamicArray>()) : value;
            break;
        case AttributeKind::Map:
            real = value.isNull() || isEmptyText(value) ? rt::Dynamic(std::make_shared<rt::StringMap<rt::Dynamic>>())
                                                        : value;
            break;
        case AttributeKind::Actor:
            if (value.isNull()) {
                real = {};
            } else if (value.stringView() == "thisactor") {
                real = parent;
            } else if (value.isNumber()) {
                real = rt::Dynamic(value.toInt());
            } else if (auto id = rt::parseInt(value.toString())) {
                // The text "12" gives the number 12; text that is no integer leaves real null.
                real = rt::Dynamic(*id);
            }
            break;
        case AttributeKind::Unknown:
            break;
    }
    // A null is not kept: a scene asked for before the model exists can be found by a later call.
    if (!real.isNull()) realValue = real;
    return real;
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::Attribute)
    RT_FIELD(ID);
    RT_FIELD(fieldName);
    RT_FIELD(fullName);
    RT_FIELD(type);
    RT_FIELD(value);
    RT_FIELD(realValue);
    RT_FIELD(parent);
    RT_FIELD(hidden);
    // The fourth argument is the value and the fifth its type, the reverse of the order of the
    // fields.
    RT_CONSTRUCTOR(rt::Int, std::string, std::string, rt::Dynamic, std::string, rt::Dynamic, bool);
    RT_METHOD(getRealValue);
RT_CLASS_END()
