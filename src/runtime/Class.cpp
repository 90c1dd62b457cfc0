/*
 * Answers by-name requests on a class: reading, writing and calling members, creating instances,
 * testing ancestry and listing names. Lookups first pass through filled(), which runs the pending
 * table once; that table ends with buildIndex(), without which no name would be found. Instance
 * searches then climb with next(), setting out each ancestor as they reach it, while static
 * searches stay in the one class.
 */
#include "runtime/Class.h"

#include <algorithm>

namespace rt {

namespace {

template <class T>
const T* lookup(const std::vector<T>& items, const auto& index, std::string_view name) noexcept {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &items[it->second];
}

template <class T>
void indexOf(const std::vector<T>& items, auto& index) {
    index.clear();
    // The index holds positions in the vector. A later duplicate stays in the vector, so
    // allFields() still returns it although no lookup by name reaches it.
    for (std::size_t i = 0; i < items.size(); ++i) index.emplace(items[i].name, i);  // the first entry wins
}

}  // namespace

void Class::buildIndex() {
    indexOf(fields_, fieldIndex_);
    indexOf(methods_, methodIndex_);
    indexOf(staticFields_, staticFieldIndex_);
    indexOf(staticMethods_, staticMethodIndex_);
}

const Class& Class::filled() const {
    // Other threads wait here until the table has run. The table must not ask its own class for a
    // member, because entering call_once again on the same flag from inside it would deadlock.
    std::call_once(filled_, [this] {
        auto* self = const_cast<Class*>(this);
        if (!self->fill_) return;
        // Moved out first, so whatever the table captured is released once it has run.
        auto fill = std::move(self->fill_);
        self->fill_ = nullptr;
        fill(*self);
    });
    return *this;
}

bool Class::isSubclassOf(const Class& other) const noexcept {
    // The table sets parent_, so without filled() the walk would end at this class. Classes are
    // compared by address, not by name.
    for (const Class* c = &filled(); c; c = c->next()) {
        if (c == &other) return true;
    }
    return false;
}

bool Class::isInstance(const Object& object) const noexcept {
    const Class* c = object.getClass();
    return c && c->isSubclassOf(*this);
}

bool isInstance(const Dynamic& value, const Class& cls) noexcept {
    Object* o = value.objectPtr();
    return o && cls.isInstance(*o);
}

std::shared_ptr<Object> Class::create(std::span<const Dynamic> args) const {
    // The table can install or replace the factory, so it has to run before the test below.
    filled();
    return factory_ ? factory_(args) : nullptr;
}

std::shared_ptr<Object> Class::createEmpty() const {
    filled();
    return emptyFactory_ ? emptyFactory_() : nullptr;
}

const Class::Field* Class::findField(std::string_view name) const noexcept {
    for (const Class* c = &filled(); c; c = c->next()) {
        if (auto* f = lookup(c->fields_, c->fieldIndex_, name)) return f;
    }
    return nullptr;
}

const Class::Method* Class::findMethod(std::string_view name) const noexcept {
    for (const Class* c = &filled(); c; c = c->next()) {
        if (auto* m = lookup(c->methods_, c->methodIndex_, name)) return m;
    }
    return nullptr;
}

const Class::StaticField* Class::findStaticField(std::string_view name) const noexcept {
    filled();
    return lookup(staticFields_, staticFieldIndex_, name);
}

const Class::StaticMethod* Class::findStaticMethod(std::string_view name) const noexcept {
    filled();
    return lookup(staticMethods_, staticMethodIndex_, name);
}

Dynamic Class::getField(Object& object, std::string_view name) const {
    // Level by level, so a subclass's field hides an ancestor's method of the same name and vice versa.
    for (const Class* c = &filled(); c; c = c->next()) {
        if (auto* f = lookup(c->fields_, c->fieldIndex_, name)) return f->get(object);
        if (auto* m = lookup(c->methods_, c->methodIndex_, name)) return Dynamic(m->bind(object));
    }
    return Dynamic();
}

bool Class::setField(Object& object, std::string_view name, const Dynamic& value) const {
    // The nearest field of that name decides: a read-only one in a subclass gives false even when
    // an ancestor has a writable one.
    const Field* f = findField(name);
    return f && f->set && f->set(object, value);
}

Dynamic Class::callMethod(Object& object, std::string_view name, std::span<const Dynamic> args) const {
    return getField(object, name).function().call(args);
}

std::vector<std::string> Class::listFields() const {
    std::vector<std::string> out;
    for (const Field* f : allFields()) {
        if (f->listed) out.push_back(f->name);
    }
    return out;
}

// The pointers refer into each class's own vector. A name declared at two levels appears twice, as
// each entry has its own accessors.
std::vector<const Class::Field*> Class::allFields() const {
    std::vector<const Field*> out;
    for (const Class* c = &filled(); c; c = c->next()) {
        for (const Field& f : c->fields_) out.push_back(&f);
    }
    return out;
}

std::vector<std::string> Class::listMethods() const {
    std::vector<std::string> out;
    for (const Class* c = &filled(); c; c = c->next()) {
        for (const Method& m : c->methods_) {
            // An overridden method is listed once, at its most derived place: run, stop over a
            // parent's run, init gives run, stop, init.
            if (std::find(out.begin(), out.end(), m.name) == out.end()) out.push_back(m.name);
        }
    }
    return out;
}

Dynamic Class::getStatic(std::string_view name) const {
    // A static field hides a static method of the same name, and callStatic() follows the same
    // order.
    if (auto* f = findStaticField(name)) return f->get();
    if (auto* m = findStaticMethod(name)) return Dynamic(m->function);
    return Dynamic();
}

bool Class::setStatic(std::string_view name, const Dynamic& value) const {
    auto* f = findStaticField(name);
    if (!f || !f->set) return false;
    f->set(value);
    return true;
}

Dynamic Class::callStatic(std::string_view name, std::span<const Dynamic> args) const {
    return getStatic(name).function().call(args);
}

std::vector<std::string> Class::listStatics() const {
    filled();
    std::vector<std::string> out;
    for (const auto& f : staticFields_) out.push_back(f.name);
    for (const auto& m : staticMethods_) out.push_back(m.name);
    return out;
}

bool Class::hasStatic(std::string_view name) const noexcept {
    return findStaticField(name) != nullptr || findStaticMethod(name) != nullptr;
}

}  // namespace rt
