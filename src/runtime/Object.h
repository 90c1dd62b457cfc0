#pragma once

#include <memory>
#include <string>

namespace rt {

class Class;

// The base of every class instance a Dynamic can hold. Objects are shared (std::shared_ptr) and compare by identity.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    // The reflection class of a registered class (see runtime/Class.h); null for the others.
    virtual const Class* getClass() const { return nullptr; }

    // The text form; by default the registered class name, or "Object".
    virtual std::string toString() const;
};

}  // namespace rt
