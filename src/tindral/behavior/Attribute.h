#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/EnumNames.h"
#include "runtime/Object.h"

namespace tindral::behavior {

// What an attribute's type makes of its value: how getRealValue resolves it and how a behaviour hands it to its
// script. Plain values are taken as they are; a type the table does not name is Unknown (it resolves to null).
enum class AttributeKind { Plain, ActorGroup, Joint, Region, Sound, ActorType, Font, Scene, List, Map, Actor, Unknown };

// clang-format off
inline constexpr auto ATTRIBUTE_KINDS = rt::enumNames<AttributeKind>({
    {"int",            AttributeKind::Plain},
    {"float",          AttributeKind::Plain},
    {"number",         AttributeKind::Plain},
    {"bool",           AttributeKind::Plain},
    {"boolean",        AttributeKind::Plain},
    {"color",          AttributeKind::Plain},
    {"control",        AttributeKind::Plain},
    {"effect",         AttributeKind::Plain},
    {"animation",      AttributeKind::Plain},
    {"game-attribute", AttributeKind::Plain},
    {"text",           AttributeKind::Plain},
    {"actorgroup",     AttributeKind::ActorGroup},
    {"joint",          AttributeKind::Joint},
    {"region",         AttributeKind::Region},
    {"sound",          AttributeKind::Sound},
    {"actortype",      AttributeKind::ActorType},
    {"font",           AttributeKind::Font},
    {"scene",          AttributeKind::Scene},
    {"list",           AttributeKind::List},
    {"map",            AttributeKind::Map},
    {"actor",          AttributeKind::Actor},
});
// clang-format on

// One named, typed value of a behaviour: the template's default or the value an instance gives.
class Attribute : public rt::Object {
public:
    RT_CLASS()

    Attribute() = default;
    Attribute(rt::Int ID, std::string fieldName, std::string fullName, rt::Dynamic value, std::string type,
              rt::Dynamic parent, bool hidden)
        : ID(ID),
          fieldName(std::move(fieldName)),
          fullName(std::move(fullName)),
          type(std::move(type)),
          value(std::move(value)),
          parent(std::move(parent)),
          hidden(hidden) {}

    // The raw value resolved by type, kept once found (a null result is looked for again next time).
    rt::Dynamic getRealValue();
    AttributeKind kind() const { return ATTRIBUTE_KINDS.valueOr(type, AttributeKind::Unknown); }

    rt::Int ID = 0;
    std::string fieldName;
    std::string fullName;
    std::string type;
    rt::Dynamic value;
    rt::Dynamic realValue;
    rt::Dynamic parent;
    bool hidden = false;
};

}  // namespace tindral::behavior
