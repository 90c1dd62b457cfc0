#pragma once

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Class.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Convert.h"
#include "runtime/DottedName.h"
#include "runtime/Function.h"

namespace rt {

namespace detail {
// A bound method whose last parameters are optional: a missing or null argument takes its default. It equals what
// the bound method equals, so bindings compare as plain ones do.
class WithDefaults final : public Callable {
public:
    WithDefaults(Function bound, std::shared_ptr<const std::vector<Dynamic>> defaults, std::size_t first)
        : bound_(std::move(bound)), defaults_(std::move(defaults)), first_(first) {}
    Dynamic call(std::span<const Dynamic> args) override {
        std::vector<Dynamic> filled(args.begin(), args.end());
        const std::size_t total = first_ + defaults_->size();
        if (filled.size() < total) filled.resize(total);
        for (std::size_t i = first_; i < total; ++i) {
            if (filled[i].isNull()) filled[i] = (*defaults_)[i - first_];
        }
        return bound_.call(filled);
    }
    bool equals(const Callable& other) const noexcept override {
        auto* o = dynamic_cast<const WithDefaults*>(&other);
        return o && o->bound_.callable()->equals(*bound_.callable());
    }
    std::size_t hash() const noexcept override { return bound_.callable()->hash(); }

private:
    Function bound_;
    std::shared_ptr<const std::vector<Dynamic>> defaults_;
    std::size_t first_;
};

// A by-name form bound to its object: a function whose first parameter is the object. It equals another binding
// of the same form to the same object, as a bound method does.
template <class B, class R, class... A>
class BoundForm final : public Callable {
public:
    using Form = R (*)(B&, A...);
    BoundForm(std::shared_ptr<B> object, Form form) : object_(std::move(object)), form_(form) {}
    Dynamic call(std::span<const Dynamic> args) override {
        B* self = object_.get();
        Form form = form_;
        return invokeTyped<R, A...>(
            [self, form](auto&&... a) -> R { return form(*self, std::forward<decltype(a)>(a)...); }, args);
    }
    bool equals(const Callable& other) const noexcept override {
        auto* o = dynamic_cast<const BoundForm*>(&other);
        return o && o->object_ == object_ && o->form_ == form_;
    }

private:
    std::shared_ptr<B> object_;
    Form form_;
};
}  // namespace detail

// Fills a Class from the members of C. Used through the table macros below; every member appears once, in
// declaration order. Accessors check the object's C++ class, so a mismatched object reads null, is not written and
// the write answers false.
template <class C>
class ClassBuilder {
public:
    // The class registered under its name, its table (fill) set out when the class is first asked for a member;
    // the first class registered under a name wins, and the table of a later one never runs.
    static const Class& registered(std::string name, void (*fill)(ClassBuilder&)) {
        auto cls = std::make_shared<Class>(std::move(name));
        cls->fill_ = [fill](Class& shell) {
            ClassBuilder table(shell);
            fill(table);
            shell.buildIndex();
        };
        return ClassRegistry::add(std::move(cls));
    }

    template <class P>
    ClassBuilder& parent() {
        static_assert(std::is_base_of_v<P, C>);
        cls_->parent_ = &P::staticClass();
        return *this;
    }

    template <class T, class B>
    ClassBuilder& field(std::string name, T B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        Class::Field f{std::move(name),
                       [member](Object& o) -> Dynamic {
                           auto* c = dynamic_cast<C*>(&o);
                           if constexpr (DynamicBoxable<std::remove_cv_t<T>>) {
                               return c ? toDynamic(c->*member) : Dynamic();
                           } else {
                               return Dynamic();
                           }
                       },
                       nullptr, false};
        if constexpr (!std::is_const_v<T> && DynamicUnboxable<T>) {
            f.set = [member](Object& o, const Dynamic& v) {
                auto* c = dynamic_cast<C*>(&o);
                if (c) c->*member = fromDynamic<T>(v);
                return c != nullptr;
            };
        }
        cls_->fields_.push_back(std::move(f));
        return *this;
    }

    // A field whose by-name writes must be followed by `changed` (an object that caches something derived from it).
    template <class T, class B, class R>
    ClassBuilder& field(std::string name, T B::*member, R (C::*changed)()) {
        field(std::move(name), member);
        auto& f = cls_->fields_.back();
        if (f.set) {
            f.set = [set = std::move(f.set), changed](Object& o, const Dynamic& v) {
                if (!set(o, v)) return false;
                if (auto* c = dynamic_cast<C*>(&o)) (c->*changed)();
                return true;
            };
        }
        return *this;
    }

    // A property read and written through its accessors (a null setter makes it read-only).
    template <class G, class S>
    ClassBuilder& property(std::string name, G getter, S setter) {
        Class::Field f{std::move(name),
                       [getter](Object& o) -> Dynamic {
                           auto* c = dynamic_cast<C*>(&o);
                           return c ? toDynamic((c->*getter)()) : Dynamic();
                       },
                       nullptr, true};
        if constexpr (!std::is_null_pointer_v<S>) {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, typename detail::Signature<S>::Args>>;
            f.set = [setter](Object& o, const Dynamic& v) {
                auto* c = dynamic_cast<C*>(&o);
                if (c) (c->*setter)(fromDynamic<Arg>(v));
                return c != nullptr;
            };
        }
        cls_->fields_.push_back(std::move(f));
        return *this;
    }

    template <class M, class B>
    requires std::is_member_function_pointer_v<M B::*> ClassBuilder& method(std::string name, M B::*m) {
        static_assert(std::is_base_of_v<B, C>);
        cls_->methods_.push_back({std::move(name), [m](Object& o) -> Function {
                                      std::shared_ptr<C> self = std::dynamic_pointer_cast<C>(o.weak_from_this().lock());
                                      return self ? bindMethod(self, m) : Function();
                                  }});
        return *this;
    }

    // A method whose trailing parameters have defaults, given in parameter order for the last defaults.size()
    // parameters.
    template <class M, class B>
    requires std::is_member_function_pointer_v<M B::*> ClassBuilder& method(std::string name, M B::*m,
                                                                            std::vector<Dynamic> defaults) {
        static_assert(std::is_base_of_v<B, C>);
        constexpr std::size_t arity = std::tuple_size_v<typename detail::Signature<M B::*>::Args>;
        const std::size_t first = defaults.size() < arity ? arity - defaults.size() : 0;
        auto shared = std::make_shared<const std::vector<Dynamic>>(std::move(defaults));
        cls_->methods_.push_back({std::move(name), [m, shared, first](Object& o) -> Function {
                                      std::shared_ptr<C> self = std::dynamic_pointer_cast<C>(o.weak_from_this().lock());
                                      if (!self) return Function();
                                      return Function(
                                          std::make_shared<detail::WithDefaults>(bindMethod(self, m), shared, first));
                                  }});
        return *this;
    }

    // A method reached through a by-name form of its own (R form(Self&, by-name arguments…)): for an operation
    // whose C++ parameters or result are not runtime values.
    template <class B, class R, class... A>
    ClassBuilder& method(std::string name, R (*form)(B&, A...)) {
        static_assert(std::is_base_of_v<B, C>);
        cls_->methods_.push_back({std::move(name), [form](Object& o) -> Function {
                                      std::shared_ptr<B> self = std::dynamic_pointer_cast<C>(o.weak_from_this().lock());
                                      if (!self) return Function();
                                      return Function(std::make_shared<detail::BoundForm<B, R, A...>>(self, form));
                                  }});
        return *this;
    }

    // A field reached through by-name accessors of its own: a value that is not a runtime object (shown as a
    // record) or an observer (shown as the object it observes). Without a setter it is read-only; an unlisted field
    // is reached by name but left out of the field list.
    ClassBuilder& accessors(std::string name, std::function<Dynamic(C&)> get,
                            std::function<void(C&, const Dynamic&)> set = nullptr, bool listed = true) {
        Class::Field f{std::move(name),
                       [get](Object& o) -> Dynamic {
                           auto* c = dynamic_cast<C*>(&o);
                           return c ? get(*c) : Dynamic();
                       },
                       nullptr, true, listed};
        if (set) {
            f.set = [set](Object& o, const Dynamic& v) {
                auto* c = dynamic_cast<C*>(&o);
                if (c) set(*c, v);
                return c != nullptr;
            };
        }
        cls_->fields_.push_back(std::move(f));
        return *this;
    }

    template <class T>
    ClassBuilder& staticField(std::string name, T* p) {
        Class::StaticField f{std::move(name),
                             [p]() -> Dynamic {
                                 if constexpr (DynamicBoxable<std::remove_cv_t<T>>) {
                                     return toDynamic(*p);
                                 } else {
                                     return Dynamic();
                                 }
                             },
                             nullptr};
        if constexpr (!std::is_const_v<T> && DynamicUnboxable<T>) {
            f.set = [p](const Dynamic& v) { *p = fromDynamic<T>(v); };
        }
        cls_->staticFields_.push_back(std::move(f));
        return *this;
    }

    // A constant: read-only, its value held by the table.
    template <class T>
    ClassBuilder& staticConstant(std::string name, T value) {
        cls_->staticFields_.push_back({std::move(name), [value]() -> Dynamic { return toDynamic(value); }, nullptr});
        return *this;
    }

    // A static property: reading calls the getter (a null getter makes it write-only, read as null), writing the
    // setter (a null setter makes it read-only).
    template <class G, class S>
    ClassBuilder& staticProperty(std::string name, G getter, S setter) {
        Class::StaticField f{std::move(name),
                             [getter]() -> Dynamic {
                                 if constexpr (std::is_null_pointer_v<G>) {
                                     return Dynamic();
                                 } else {
                                     return toDynamic(getter());
                                 }
                             },
                             nullptr};
        if constexpr (!std::is_null_pointer_v<S>) {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, typename detail::Signature<S>::Args>>;
            f.set = [setter](const Dynamic& v) { setter(fromDynamic<Arg>(v)); };
        }
        cls_->staticFields_.push_back(std::move(f));
        return *this;
    }
    // A static reached through by-name accessors of its own (a value that is not a runtime object, shown as one).
    ClassBuilder& staticAccessors(std::string name, std::function<Dynamic()> get,
                                  std::function<void(const Dynamic&)> set) {
        cls_->staticFields_.push_back({std::move(name), std::move(get), std::move(set)});
        return *this;
    }

    template <class F>
    requires std::is_function_v<F> ClassBuilder& staticMethod(std::string name, F* f) {
        cls_->staticMethods_.push_back({std::move(name), Function::fromLambda(f)});
        return *this;
    }

    // Creation from an argument list runs the constructor taking these parameter types.
    template <class... A>
    ClassBuilder& constructor() {
        cls_->factory_ = [](std::span<const Dynamic> args) -> std::shared_ptr<Object> {
            return [&]<std::size_t... I>(std::index_sequence<I...>) {
                return std::make_shared<C>(fromDynamic<std::remove_cvref_t<A>>(detail::argAt(args, I))...);
            }
            (std::index_sequence_for<A...>{});
        };
        return *this;
    }
    // Creation from an argument list whose every argument is optional: a missing or null one takes its default.
    // The defaults are given in parameter order and their types are the parameter types.
    template <class... A>
    ClassBuilder& constructorWithDefaults(A... defaults) {
        cls_->factory_ = [defaults...](std::span<const Dynamic> args) -> std::shared_ptr<Object> {
            return [&]<std::size_t... I>(std::index_sequence<I...>) {
                auto arg = [&](std::size_t i, const auto& otherwise) {
                    using T = std::remove_cvref_t<decltype(otherwise)>;
                    const Dynamic& v = detail::argAt(args, i);
                    return v.isNull() ? otherwise : fromDynamic<T>(v);
                };
                return std::make_shared<C>(arg(I, defaults)...);
            }
            (std::index_sequence_for<A...>{});
        };
        return *this;
    }
    ClassBuilder& factory(Class::Factory f) {
        cls_->factory_ = std::move(f);
        return *this;
    }
    ClassBuilder& emptyFactory(Class::EmptyFactory f) {
        cls_->emptyFactory_ = std::move(f);
        return *this;
    }

private:
    explicit ClassBuilder(Class& shell) : cls_(&shell) { setDefaults(); }

    // What every class of C has before its table: the plain creations C offers.
    void setDefaults() {
        if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, EmptyInit>) {
            cls_->emptyFactory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<C>(EmptyInit{})); };
        } else if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            cls_->emptyFactory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<C>()); };
        }
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            cls_->factory_ = [](std::span<const Dynamic>) {
                return std::static_pointer_cast<Object>(std::make_shared<C>());
            };
        }
    }

    Class* cls_;
};

}  // namespace rt

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)

// The one declarative table of a class, at global scope in its own source file (FooTable.cpp) or at the end of the
// class's .cpp, one entry per line in declaration order, under the header's section comments:
//
//   RT_CLASS_BEGIN(tindral::Foo)
//       RT_PARENT(tindral::Base);
//       // Geometry.
//       RT_FIELD(x);
//       RT_METHOD(run);
//       RT_STATIC(COUNT);
//   RT_CLASS_END()
//
// The class registers under the dotted name its C++ name gives (rt::dottedName: "com.tindral.Foo"); the few whose
// name does not follow from it are named where their table begins, RT_CLASS_BEGIN_NAMED(Cls, "dotted.name").
// Inside the table, Self names the class and `table` is its ClassBuilder, for entries the macros do not cover
// (`table.staticMethod("indexOf", &byName);`). The class is declared by name when the program starts (its layer's
// registerAll() keeps its file linked); it is made when first looked up or asked for, and its table runs when the
// class is first asked for a member.
#define RT_CLASS_BEGIN(Cls) RT_CLASS_BEGIN_NAMED(Cls, ::rt::dottedName(#Cls))
#define RT_CLASS_BEGIN_NAMED(Cls, dotted) RT_CLASS_TABLE_(Cls, dotted, __COUNTER__)
// At start-up the class is only declared by name, from the file's own initialiser: no code of the class runs
// until the class is first needed.
#define RT_CLASS_TABLE_(Cls, dotted, n)                                                                         \
    namespace {                                                                                                 \
    void rtClassTable(::rt::ClassBuilder<Cls>& table);                                                          \
    constexpr auto RT_CONCAT(rtClassName_, n) = ::rt::tableName(dotted);                                        \
    }                                                                                                           \
    const ::rt::Class& Cls::staticClass() {                                                                     \
        static const ::rt::Class& cls =                                                                         \
            ::rt::ClassBuilder<Cls>::registered(std::string(RT_CONCAT(rtClassName_, n).view()), &rtClassTable); \
        return cls;                                                                                             \
    }                                                                                                           \
    namespace {                                                                                                 \
    [[maybe_unused]] const bool RT_CONCAT(rtClassDeclared_, n) =                                                \
        (::rt::ClassRegistry::declare(RT_CONCAT(rtClassName_, n).view(), &Cls::staticClass), true);             \
    void rtClassTable([[maybe_unused]] ::rt::ClassBuilder<Cls>& table) {                                        \
        using Self [[maybe_unused]] = Cls;
#define RT_CLASS_END() \
    }                  \
    }

#define RT_PARENT(P) table.parent<P>()
#define RT_FIELD(f) table.field(#f, &Self::f)
#define RT_PROPERTY(p) table.property(#p, &Self::get_##p, &Self::set_##p)
#define RT_READONLY_PROPERTY(p) table.property(#p, &Self::get_##p, nullptr)
#define RT_METHOD(m) table.method(#m, &Self::m)
// The defaults of the trailing parameters, in order: RT_METHOD_DEFAULTS(moveTo, 1.0, nullptr).
#define RT_METHOD_DEFAULTS(m, ...) table.method(#m, &Self::m, {__VA_ARGS__})
#define RT_STATIC(f) table.staticField(#f, &Self::f)
#define RT_STATIC_CONSTANT(c) table.staticConstant(#c, Self::c)
#define RT_STATIC_PROPERTY(p) table.staticProperty(#p, &Self::get_##p, &Self::set_##p)
#define RT_STATIC_WRITEONLY_PROPERTY(p) table.staticProperty(#p, nullptr, &Self::set_##p)
#define RT_STATIC_METHOD(m) table.staticMethod(#m, &Self::m)
#define RT_CONSTRUCTOR(...) table.constructor<__VA_ARGS__>()
// Every argument optional, with these defaults: RT_CONSTRUCTOR_DEFAULTS(1.0, true).
#define RT_CONSTRUCTOR_DEFAULTS(...) table.constructorWithDefaults(__VA_ARGS__)
