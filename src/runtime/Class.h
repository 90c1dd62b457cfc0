#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace rt {

// The tag of a class's empty creation: a constructor C(rt::EmptyInit) makes an instance without the constructor's
// work (members keep their declared initialisers, object fields are null). The deep copy and "create empty" use
// it; a class without one falls back to its default constructor, which then must do no work of its own.
struct EmptyInit {
    explicit EmptyInit() = default;
};

// The reflection of one class, built from its declarative table (runtime/ClassBuilder.h) and found by its full
// dotted name in the ClassRegistry. A class is itself an Object, so a Dynamic can hold it; it is never copied.
// A class registered through its table is known by name from the start, and its table is set out when something
// first asks for a member, its parent or an instance: a program with hundreds of classes does not build them all
// before it starts.
class Class final : public Object {
public:
    struct Field {
        std::string name;
        std::function<Dynamic(Object&)> get;
        // False when the object is not of the field's class, so nothing was written; empty for a read-only field.
        std::function<bool(Object&, const Dynamic&)> set;
        bool property = false;  // reached through accessors, holds no storage
        bool listed = true;     // false: reached by name but left out of the field list
    };
    struct Method {
        std::string name;
        std::function<Function(Object&)> bind;
    };
    // A static variable, or a static property reached through accessors (a write-only one reads null).
    struct StaticField {
        std::string name;
        std::function<Dynamic()> get;
        std::function<void(const Dynamic&)> set;  // empty for a read-only static
    };
    struct StaticMethod {
        std::string name;
        Function function;
    };
    using Factory = std::function<std::shared_ptr<Object>(std::span<const Dynamic>)>;
    using EmptyFactory = std::function<std::shared_ptr<Object>()>;

    explicit Class(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    const Class* parent() const noexcept { return filled().parent_; }
    // Sets out the table now if it is not yet, for a class whose table fills something its instances read.
    void complete() const { filled(); }
    std::shared_ptr<Class> self() const {
        return std::const_pointer_cast<Class>(std::static_pointer_cast<const Class>(shared_from_this()));
    }

    // Reflexive: a class is a subclass of itself.
    bool isSubclassOf(const Class& other) const noexcept;
    bool isInstance(const Object& object) const noexcept;

    // Runs the constructor with the argument list (missing arguments are null); null when the class has none.
    std::shared_ptr<Object> create(std::span<const Dynamic> args = {}) const;
    // An instance made without the constructor's work (see rt::EmptyInit), with every object field null; null when
    // the class offers no empty creation.
    std::shared_ptr<Object> createEmpty() const;
    bool canCreate() const noexcept { return static_cast<bool>(filled().factory_); }
    bool canCreateEmpty() const noexcept { return static_cast<bool>(filled().emptyFactory_); }

    // Instance members, searched in this class and then its ancestors. Reading a field gives its value, reading
    // a method a callable bound to the object (equal to every other binding of it), anything else null.
    Dynamic getField(Object& object, std::string_view name) const;
    // Converts the value to the field's type; false when there is no such writable field or the object is not of
    // the class that declares it (nothing is written then).
    bool setField(Object& object, std::string_view name, const Dynamic& value) const;
    bool hasField(std::string_view name) const noexcept { return findField(name) != nullptr; }
    bool hasMethod(std::string_view name) const noexcept { return findMethod(name) != nullptr; }
    // Calls the member of that name (a method, or a field holding a callable); "Null Function Pointer" otherwise.
    Dynamic callMethod(Object& object, std::string_view name, std::span<const Dynamic> args) const;

    // This class's listed fields in declaration order, followed by those of its ancestors.
    std::vector<std::string> listFields() const;
    std::vector<std::string> listMethods() const;
    // The fields of every level, most derived first, as the deep copy walks them.
    std::vector<const Field*> allFields() const;

    // The statics of this class (not inherited).
    Dynamic getStatic(std::string_view name) const;
    bool setStatic(std::string_view name, const Dynamic& value) const;
    Dynamic callStatic(std::string_view name, std::span<const Dynamic> args) const;
    std::vector<std::string> listStatics() const;
    bool hasStatic(std::string_view name) const noexcept;

    std::string toString() const override { return name_; }

private:
    template <class C>
    friend class ClassBuilder;

    const Field* findField(std::string_view name) const noexcept;
    const Method* findMethod(std::string_view name) const noexcept;
    const StaticField* findStaticField(std::string_view name) const noexcept;
    const StaticMethod* findStaticMethod(std::string_view name) const noexcept;
    void buildIndex();
    // This class with its table set out; the table runs once, on whichever thread first needs it.
    const Class& filled() const;
    // The parent with its table set out, for walks up the line.
    const Class* next() const { return parent_ ? &parent_->filled() : nullptr; }

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

    std::string name_;
    // The table still to set out, if any.
    std::function<void(Class&)> fill_;
    mutable std::once_flag filled_;
    const Class* parent_ = nullptr;
    Factory factory_;
    EmptyFactory emptyFactory_;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
    std::vector<StaticField> staticFields_;
    std::vector<StaticMethod> staticMethods_;
    Index fieldIndex_, methodIndex_, staticFieldIndex_, staticMethodIndex_;
};

// True when the object's registered class is the class or derives from it.
bool isInstance(const Dynamic& value, const Class& cls) noexcept;

}  // namespace rt

// In the public part of a registered class's body: the class's reflection, defined by its table
// (RT_CLASS_BEGIN … RT_CLASS_END, runtime/ClassBuilder.h).
#define RT_CLASS()                                 \
    static const ::rt::Class& staticClass();       \
    const ::rt::Class* getClass() const override { \
        return &staticClass();                     \
    }
