#pragma once

#include <exception>
#include <memory>
#include <string>

namespace rt {

// A thrown text. Listener dispatch and behaviour set-up catch exactly this type; any other thrown value is a
// ValueError (runtime/ValueError.h) or a C++ exception and travels on.
class TextError : public std::exception {
public:
    explicit TextError(std::string text) : text(std::move(text)) {}
    const char* what() const noexcept override { return text.c_str(); }

    std::string text;
};

[[noreturn]] void throwText(std::string text);

// Where the language would fail on a null object, our code checks and throws a text error instead of crashing.
template <class P>
decltype(auto) deref(const P& p) {
    if (!p) throw TextError("Null Object Reference");
    return *p;
}

template <class P>
const P& nonNull(const P& p) {
    if (!p) throw TextError("Null Object Reference");
    return p;
}

// A checked downcast: null stays null, an object of another class throws "Invalid Cast".
template <class T, class U>
std::shared_ptr<T> cast(const std::shared_ptr<U>& p) {
    if (!p) return nullptr;
    auto r = std::dynamic_pointer_cast<T>(p);
    if (!r) throw TextError("Invalid Cast");
    return r;
}

// The lenient form used by conversions: an object of another class becomes null.
template <class T, class U>
std::shared_ptr<T> downcast(const std::shared_ptr<U>& p) {
    return std::dynamic_pointer_cast<T>(p);
}

}  // namespace rt
