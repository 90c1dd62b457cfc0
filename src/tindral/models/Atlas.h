#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models {

// Resources whose graphics are loaded and dropped together; the registry switches it on and off.
class Atlas : public rt::Object {
public:
    RT_CLASS()

    Atlas() = default;
    Atlas(rt::Int ID, std::string name, bool allScenes, std::shared_ptr<rt::Array<rt::Int>> members)
        : ID(ID), name(std::move(name)), allScenes(allScenes), active(allScenes), members(std::move(members)) {}

    rt::Int ID = 0;
    std::string name;
    bool allScenes = false;
    bool active = false;
    std::shared_ptr<rt::Array<rt::Int>> members = std::make_shared<rt::Array<rt::Int>>();
};

}  // namespace tindral::models
