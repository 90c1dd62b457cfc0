#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/Dynamic.h"

namespace rt {

class Function;

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class>
inline constexpr bool ALWAYS_FALSE = false;
}  // namespace detail

// The conversion of a Dynamic to a typed parameter or field: numbers numerically (a null number is 0), Bools by
// truth (null is false), texts as they are (null is "", another kind its text form), objects by class (null when
// of another class), callables (null when not callable), optionals keep null apart from every value.
template <class T>
T fromDynamic(const Dynamic& v) {
    if constexpr (std::is_same_v<T, Dynamic>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.toBool();
    } else if constexpr (std::is_same_v<T, Int>) {
        return v.toInt();
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(v.toInt());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(v.toFloat());
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(v.toInt());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = v.stringPtr()) return *s;
        return v.isNull() ? std::string() : v.toString();
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return v.template as<typename T::element_type>();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v.isNull()) return std::nullopt;
        return fromDynamic<typename T::value_type>(v);
    } else if constexpr (std::is_same_v<T, Function>) {
        return T(v.kind() == Dynamic::Kind::Function ? v.callable() : nullptr);
    } else {
        static_assert(detail::ALWAYS_FALSE<T>, "no conversion from Dynamic to this type");
    }
}

// Types that box into a Dynamic and unbox from one; containers of other element types read as null.
template <class T>
concept DynamicBoxable = std::is_constructible_v<Dynamic, const T&> || std::is_enum_v<T>;

template <class T>
concept DynamicUnboxable = std::is_same_v<T, Dynamic> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                           std::is_same_v<T, std::string> || std::is_same_v<T, Function> ||
                           (detail::IsSharedPtr<T>::value&& std::is_constructible_v<Dynamic, const T&>) ||
                           detail::IsOptional<T>::value;

template <class T>
Dynamic toDynamic(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<D>) {
        return Dynamic(static_cast<Int>(v));
    } else {
        return Dynamic(std::forward<T>(v));
    }
}

}  // namespace rt
