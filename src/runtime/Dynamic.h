#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace rt {

class Callable;
class Function;

// A dynamic value: null, Bool, Int, Float, text, object (class instances, arrays, maps, records, classes) or
// callable. Scalars are held inline and never allocate; texts, objects and callables are shared.
class Dynamic {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, Object, Function };

    Dynamic() noexcept {}
    Dynamic(std::nullptr_t) noexcept {}
    Dynamic(bool v) noexcept : kind_(Kind::Bool) { b_ = v; }
    Dynamic(Int v) noexcept : kind_(Kind::Int) { i_ = v; }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, Int> && !std::same_as<T, char>) Dynamic(T v)
    noexcept : Dynamic(static_cast<Int>(v)) {}
    // A whole Float from -1 to 255 is held as an Int, as the saved-data format and kind tests show.
    Dynamic(Float v) noexcept {
        if (v >= -1.0 && v <= 255.0 && v == static_cast<Float>(static_cast<Int>(v))) {
            kind_ = Kind::Int;
            i_ = static_cast<Int>(v);
        } else {
            kind_ = Kind::Float;
            f_ = v;
        }
    }
    Dynamic(float v) noexcept : Dynamic(static_cast<Float>(v)) {}
    Dynamic(const char* s);
    Dynamic(std::string_view s);
    Dynamic(const std::string& s);
    Dynamic(std::string&& s);
    template <class T>
    requires std::is_base_of_v<Object, T> Dynamic(std::shared_ptr<T> o)
    noexcept {
        if (o) {
            kind_ = Kind::Object;
            new (&o_) std::shared_ptr<Object>(std::move(o));
        }
    }
    inline Dynamic(const Function& f) noexcept;  // defined in runtime/Function.h
    template <class T>
    Dynamic(const std::optional<T>& v) : Dynamic() {
        if (v) *this = Dynamic(*v);
    }

    Dynamic(const Dynamic& o) noexcept : kind_(o.kind_) {
        if (kind_ < Kind::String) {
            u64_ = o.u64_;
        } else {
            copyFrom(o);
        }
    }
    Dynamic(Dynamic&& o) noexcept : kind_(o.kind_) {
        if (kind_ < Kind::String) {
            u64_ = o.u64_;
        } else {
            moveFrom(std::move(o));
        }
    }
    Dynamic& operator=(const Dynamic& o) noexcept {
        if (this != &o) {
            if (kind_ < Kind::String && o.kind_ < Kind::String) {
                kind_ = o.kind_;
                u64_ = o.u64_;
            } else {
                reset();
                kind_ = o.kind_;
                if (kind_ < Kind::String) {
                    u64_ = o.u64_;
                } else {
                    copyFrom(o);
                }
            }
        }
        return *this;
    }
    Dynamic& operator=(Dynamic&& o) noexcept {
        if (this != &o) {
            reset();
            kind_ = o.kind_;
            if (kind_ < Kind::String) {
                u64_ = o.u64_;
            } else {
                moveFrom(std::move(o));
            }
        }
        return *this;
    }
    ~Dynamic() {
        if (kind_ >= Kind::String) release();
    }

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isBool() const noexcept { return kind_ == Kind::Bool; }
    bool isInt() const noexcept { return kind_ == Kind::Int; }
    bool isFloat() const noexcept { return kind_ == Kind::Float; }
    bool isNumber() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }
    bool isFunction() const noexcept { return kind_ == Kind::Function; }
    explicit operator bool() const noexcept { return kind_ != Kind::Null; }

    // Conversions that never throw: a null number is 0, a null Bool false. Bool from a number: not 0 (NaN is
    // false); anything else is false. Numbers from a Bool: 1 or 0; from text or objects: 0. Float to Int
    // truncates by rt::toInt.
    bool toBool() const noexcept;
    Int toInt() const noexcept;
    Float toFloat() const noexcept;

    // The text form: "null", "true"/"false", the Int, the Float as "%.15g", the text itself, the object's
    // toString, "<function>".
    std::string toString() const;

    // The payloads; null (or nothing) when the value is of another kind.
    const std::string* stringPtr() const noexcept { return kind_ == Kind::String ? s_.get() : nullptr; }
    std::string_view stringView() const noexcept {
        return kind_ == Kind::String ? std::string_view(*s_) : std::string_view();
    }
    std::shared_ptr<Object> object() const noexcept { return kind_ == Kind::Object ? o_ : nullptr; }
    Object* objectPtr() const noexcept { return kind_ == Kind::Object ? o_.get() : nullptr; }
    template <class T>
    std::shared_ptr<T> as() const noexcept {
        if (kind_ != Kind::Object) return nullptr;
        // The exact class is the common case (a listener's list argument) and much cheaper than a dynamic cast.
        const Object& held = *o_;
        if (typeid(held) == typeid(T)) return std::static_pointer_cast<T>(o_);
        return std::dynamic_pointer_cast<T>(o_);
    }
    inline Function function() const noexcept;  // defined in runtime/Function.h
    const std::shared_ptr<Callable>& callable() const noexcept;

    // Dynamic equality: null equals only null; numbers by value (Int 1 equals Float 1.0); Bools by value; texts
    // by content; objects by identity; callables by their identity rule (runtime/Function.h).
    friend bool operator==(const Dynamic& a, const Dynamic& b) noexcept {
        if (a.kind_ == Kind::Int && b.kind_ == Kind::Int) return a.i_ == b.i_;
        return equalsSlow(a, b);
    }
    friend bool operator!=(const Dynamic& a, const Dynamic& b) noexcept { return !(a == b); }

private:
    static bool equalsSlow(const Dynamic& a, const Dynamic& b) noexcept;
    // Copy, move and release of a string or function; objects, the usual shared kind, take the inline paths below.
    void copyShared(const Dynamic& o) noexcept;
    void moveShared(Dynamic&& o) noexcept;
    void destroyShared() noexcept;
    void copyFrom(const Dynamic& o) noexcept {
        if (kind_ == Kind::Object) {
            new (&o_) std::shared_ptr<Object>(o.o_);
        } else {
            copyShared(o);
        }
    }
    void moveFrom(Dynamic&& o) noexcept {
        if (kind_ == Kind::Object) {
            new (&o_) std::shared_ptr<Object>(std::move(o.o_));
            o.o_.~shared_ptr();
            o.kind_ = Kind::Null;
            o.u64_ = 0;
        } else {
            moveShared(std::move(o));
        }
    }
    void release() noexcept {
        if (kind_ == Kind::Object) {
            o_.~shared_ptr();
            u64_ = 0;
        } else {
            destroyShared();
        }
    }
    void reset() noexcept {
        if (kind_ >= Kind::String) release();
        kind_ = Kind::Null;
    }

    Kind kind_ = Kind::Null;
    union {
        std::uint64_t u64_ = 0;
        bool b_;
        Int i_;
        Float f_;
        std::shared_ptr<const std::string> s_;
        std::shared_ptr<Object> o_;
        std::shared_ptr<Callable> fn_;
    };
};

// Order of Dynamic values where the system sorts them: numbers by value, texts by code unit (a null text
// first), anything else by its text form.
int compare(const Dynamic& a, const Dynamic& b);

}  // namespace rt
