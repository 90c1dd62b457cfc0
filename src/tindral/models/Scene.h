#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models {

// A scene of the game, known by its ID and name until it is loaded.
class Scene : public rt::Object {
public:
    RT_CLASS()

    Scene() = default;
    Scene(rt::Int ID, std::string name) : ID(ID), name(std::move(name)) {}

    rt::Int ID = 0;
    std::string name;
};

}  // namespace tindral::models
