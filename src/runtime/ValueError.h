#pragma once

#include <exception>
#include <string>

#include "runtime/Dynamic.h"

namespace rt {

// A thrown value that is not a text: "any other value". Dispatchers that catch TextError let it travel on.
class ValueError : public std::exception {
public:
    explicit ValueError(Dynamic value);
    const char* what() const noexcept override { return text_.c_str(); }
    const Dynamic& value() const noexcept { return value_; }

private:
    Dynamic value_;
    std::string text_;
};

// Throws a text as TextError and every other value as ValueError.
[[noreturn]] void throwValue(const Dynamic& value);

}  // namespace rt
