#pragma once

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/Class.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"

namespace rt {

// Fills a Class from the members of C. Used through RT_CLASS_TABLE; every member appears once, in declaration
// order. Accessors check the object's C++ class, so a mismatched object reads null and ignores writes.
template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) : cls_(std::make_shared<Class>(std::move(name))) {
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            cls_->emptyFactory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<C>()); };
            cls_->factory_ = [](std::span<const Dynamic>) {
                return std::static_pointer_cast<Object>(std::make_shared<C>());
            };
        }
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
                if (auto* c = dynamic_cast<C*>(&o)) c->*member = fromDynamic<T>(v);
            };
        }
        cls_->fields_.push_back(std::move(f));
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
                if (auto* c = dynamic_cast<C*>(&o)) (c->*setter)(fromDynamic<Arg>(v));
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
    ClassBuilder& factory(Class::Factory f) {
        cls_->factory_ = std::move(f);
        return *this;
    }
    ClassBuilder& emptyFactory(Class::EmptyFactory f) {
        cls_->emptyFactory_ = std::move(f);
        return *this;
    }

    std::shared_ptr<Class> build() {
        cls_->buildIndex();
        return std::move(cls_);
    }

private:
    std::shared_ptr<Class> cls_;
};

}  // namespace rt

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)

// The one declarative table of a class, in its .cpp at global scope:
//   RT_CLASS_TABLE(tindral::Foo, "com.tindral.Foo", RT_PARENT(Base) RT_FIELD(x) RT_METHOD(run) RT_STATIC(COUNT))
// Inside the table, Self names the class.
#define RT_CLASS_TABLE(Cls, dottedName, ...)                                                          \
    const ::rt::Class& Cls::staticClass() {                                                           \
        static const ::rt::Class& cls = ::rt::ClassRegistry::add([] {                                 \
            using Self = Cls;                                                                         \
            return ::rt::ClassBuilder<Self>(dottedName) __VA_ARGS__.build();                          \
        }());                                                                                         \
        return cls;                                                                                   \
    }                                                                                                 \
    namespace {                                                                                       \
    [[maybe_unused]] const bool RT_CONCAT(rtClassRegistered_, __COUNTER__) = (Cls::staticClass(), true); \
    }

#define RT_PARENT(P) .parent<P>()
#define RT_FIELD(f) .field(#f, &Self::f)
#define RT_PROPERTY(p) .property(#p, &Self::get_##p, &Self::set_##p)
#define RT_READONLY_PROPERTY(p) .property(#p, &Self::get_##p, nullptr)
#define RT_METHOD(m) .method(#m, &Self::m)
#define RT_STATIC(f) .staticField(#f, &Self::f)
#define RT_STATIC_METHOD(m) .staticMethod(#m, &Self::m)
#define RT_CONSTRUCTOR(...) .constructor<__VA_ARGS__>()
