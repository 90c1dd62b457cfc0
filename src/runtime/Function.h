#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"

namespace rt {

// What a Function calls. Arguments arrive as Dynamics; a missing one reads as null, extra ones are ignored.
class Callable {
public:
    virtual ~Callable() = default;
    virtual Dynamic call(std::span<const Dynamic> args) = 0;
    // Identity by default; a bound method equals another binding of the same method to the same object.
    virtual bool equals(const Callable& other) const noexcept { return this == &other; }
    // Equal callables hash alike (maps keyed by callables).
    virtual std::size_t hash() const noexcept { return std::hash<const void*>{}(this); }
};

// A callable with identity, null by default. Copies share the callable and compare equal.
class Function {
public:
    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}
    explicit Function(std::shared_ptr<Callable> impl) noexcept : impl_(std::move(impl)) {}

    // A C++ function or lambda with typed parameters and result; each argument is converted by rt::fromDynamic.
    // The result equals only itself (and its copies).
    template <class F>
    static Function fromLambda(F&& f);
    // A function taking the argument list as it comes.
    static Function variadic(std::function<Dynamic(std::span<const Dynamic>)> f);

    explicit operator bool() const noexcept { return impl_ != nullptr; }
    bool isNull() const noexcept { return impl_ == nullptr; }
    const std::shared_ptr<Callable>& callable() const noexcept { return impl_; }

    // Throws TextError "Null Function Pointer" when null.
    Dynamic call(std::span<const Dynamic> args) const {
        if (!impl_) throw TextError("Null Function Pointer");
        return impl_->call(args);
    }
    template <class... A>
    Dynamic operator()(A&&... args) const {
        std::array<Dynamic, sizeof...(A)> list{Dynamic(std::forward<A>(args))...};
        return call(std::span<const Dynamic>(list.data(), list.size()));
    }

    friend bool operator==(const Function& a, const Function& b) noexcept {
        if (a.impl_ == b.impl_) return true;
        if (!a.impl_ || !b.impl_) return false;
        return a.impl_->equals(*b.impl_);
    }

private:
    std::shared_ptr<Callable> impl_;
};

namespace detail {

inline const Dynamic& argAt(std::span<const Dynamic> args, std::size_t i) noexcept {
    static const Dynamic null;
    return i < args.size() ? args[i] : null;
}

// The argument for a parameter of type A: a Dynamic parameter (by value or by const reference) takes the argument
// itself, with no converted copy in between.
template <class A>
decltype(auto) argFor(std::span<const Dynamic> args, std::size_t i) {
    if constexpr (std::is_same_v<A, Dynamic> || std::is_same_v<A, const Dynamic&>) {
        return argAt(args, i);
    } else {
        return fromDynamic<std::remove_cvref_t<A>>(argAt(args, i));
    }
}

// Calls f with the arguments converted to its parameter types and boxes the result.
template <class R, class... A, class F>
Dynamic invokeTyped(F&& f, std::span<const Dynamic> args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>)->Dynamic {
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, argFor<A>(args, I)...);
            return Dynamic();
        } else {
            return toDynamic(std::invoke(f, argFor<A>(args, I)...));
        }
    }
    (std::index_sequence_for<A...>{});
}

template <class T>
struct Signature : Signature<decltype(&T::operator())> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R(A...)> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};

template <class F, class R, class Tuple>
class TypedCallable;
template <class F, class R, class... A>
class TypedCallable<F, R, std::tuple<A...>> final : public Callable {
public:
    explicit TypedCallable(F f) : f_(std::move(f)) {}
    Dynamic call(std::span<const Dynamic> args) override { return invokeTyped<R, A...>(f_, args); }

private:
    F f_;
};

class VariadicCallable final : public Callable {
public:
    explicit VariadicCallable(std::function<Dynamic(std::span<const Dynamic>)> f) : f_(std::move(f)) {}
    Dynamic call(std::span<const Dynamic> args) override { return f_(args); }

private:
    std::function<Dynamic(std::span<const Dynamic>)> f_;
};

// A method bound to its object. It holds the object, as a stored listener keeps its script alive.
template <class C, class M>
class BoundMethod final : public Callable {
public:
    BoundMethod(std::shared_ptr<C> object, M method) : object_(std::move(object)), method_(method) {}

    Dynamic call(std::span<const Dynamic> args) override {
        using S = Signature<M>;
        return callWith(static_cast<typename S::Args*>(nullptr), args);
    }

    bool equals(const Callable& other) const noexcept override {
        if (this == &other) return true;
        auto* o = dynamic_cast<const BoundMethod*>(&other);
        return o && o->object_ == object_ && o->method_ == method_;
    }
    std::size_t hash() const noexcept override { return std::hash<const void*>{}(object_.get()); }

private:
    template <class... A>
    Dynamic callWith(std::tuple<A...>*, std::span<const Dynamic> args) {
        C* self = object_.get();
        return invokeTyped<typename Signature<M>::Result, A...>(
            [self, this](auto&&... a) -> decltype(auto) { return (self->*method_)(std::forward<decltype(a)>(a)...); },
            args);
    }

    std::shared_ptr<C> object_;
    M method_;
};

}  // namespace detail

template <class F>
Function Function::fromLambda(F&& f) {
    using D = std::decay_t<F>;
    using S = detail::Signature<D>;
    return Function(
        std::make_shared<detail::TypedCallable<D, typename S::Result, typename S::Args>>(std::forward<F>(f)));
}

inline Function Function::variadic(std::function<Dynamic(std::span<const Dynamic>)> f) {
    return Function(std::make_shared<detail::VariadicCallable>(std::move(f)));
}

// A method bound to an object: equal to every other binding of the same method to the same object. The object
// is held as the class that declares the method, so bindings through a base or derived pointer agree.
template <class T, class C, class M>
requires std::is_member_function_pointer_v<M C::*> Function bindMethod(const std::shared_ptr<T>& object, M C::*method) {
    if (!object) throw TextError("Null Object Reference");
    std::shared_ptr<C> self = object;
    return Function(std::make_shared<detail::BoundMethod<C, M C::*>>(std::move(self), method));
}

inline Dynamic::Dynamic(const Function& f) noexcept {
    if (f.callable()) {
        kind_ = Kind::Function;
        new (&fn_) std::shared_ptr<Callable>(f.callable());
    }
}

inline Function Dynamic::function() const noexcept {
    return kind_ == Kind::Function ? Function(fn_) : Function();
}

}  // namespace rt
