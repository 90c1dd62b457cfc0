#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral {

// A named control with its keys and its state: down while one of its keys is held, pressed and released for
// the step in which that began or ended.
class Control : public rt::Object {
public:
    explicit Control(std::string name) : name(std::move(name)) {}

    std::string name;
    std::shared_ptr<rt::Array<rt::Int>> keys = std::make_shared<rt::Array<rt::Int>>();
    bool pressed = false;
    bool released = false;
    bool down = false;
    // Keys of this control now held.
    rt::Int held = 0;
};

}  // namespace tindral
