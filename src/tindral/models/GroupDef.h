#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models {

// A collision group as the game data defines it.
class GroupDef : public rt::Object {
public:
    RT_CLASS()

    GroupDef() = default;
    GroupDef(rt::Int ID, std::string name) : ID(ID), name(std::move(name)) {}

    rt::Int ID = 0;
    std::string name;
};

}  // namespace tindral::models
