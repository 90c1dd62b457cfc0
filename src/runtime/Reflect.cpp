/*
 * Each access by name takes the object out of the Dynamic and tries the same cases in the same
 * order: a Record, a Class value, then an instance whose getClass() is not null. Since Class comes
 * before getClass(), a class value answers with its own statics. A new kind of target has to be
 * added to each function, or reads, writes and listings will disagree.
 */
#include "runtime/Reflect.h"

#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Record.h"

namespace rt::reflect {

Dynamic field(const Dynamic& target, std::string_view name) {
    Object* o = target.objectPtr();
    if (!o) return Dynamic();
    // A missing field and one that holds null both read as null here; hasField tells them apart.
    if (auto* r = dynamic_cast<Record*>(o)) return r->get(name);
    if (auto* c = dynamic_cast<Class*>(o)) return c->getStatic(name);
    if (const Class* c = o->getClass()) return c->getField(*o, name);
    return Dynamic();
}

bool setField(const Dynamic& target, std::string_view name, const Dynamic& value) {
    Object* o = target.objectPtr();
    if (!o) return false;
    if (auto* r = dynamic_cast<Record*>(o)) {
        // A record takes any name and creates the field when needed, so this case cannot fail,
        // whereas a class may refuse.
        r->set(name, value);
        return true;
    }
    if (auto* c = dynamic_cast<Class*>(o)) return c->setStatic(name, value);
    if (const Class* c = o->getClass()) return c->setField(*o, name, value);
    return false;
}

bool hasField(const Dynamic& target, std::string_view name) {
    Object* o = target.objectPtr();
    if (!o) return false;
    if (auto* r = dynamic_cast<Record*>(o)) return r->has(name);
    if (auto* c = dynamic_cast<Class*>(o)) return c->hasStatic(name);
    if (const Class* c = o->getClass()) return c->hasField(name) || c->hasMethod(name);
    return false;
}

std::vector<std::string> fields(const Dynamic& target) {
    Object* o = target.objectPtr();
    if (!o) return {};
    if (auto* r = dynamic_cast<Record*>(o)) return r->fieldNames();
    if (auto* c = dynamic_cast<Class*>(o)) return c->listStatics();
    if (const Class* c = o->getClass()) return c->listFields();
    return {};
}

Dynamic callMethod(const Dynamic& target, std::string_view name, std::span<const Dynamic> args) {
    // The lookup goes through field(), so a function stored in a record field is called the same
    // way as a method.
    return field(target, name).function().call(args);
}

std::string className(const Dynamic& value) {
    Object* o = value.objectPtr();
    if (!o) return {};
    if (auto* c = dynamic_cast<Class*>(o)) return c->name();
    const Class* c = o->getClass();
    return c ? c->name() : std::string();
}

}  // namespace rt::reflect
