/*
 * Sorts thrown values into two exception types, texts and everything else.
 */
#include "runtime/ValueError.h"

#include "runtime/Error.h"

namespace rt {

// value_ is declared first, so text_ reads the filled member, not the moved-from parameter.
ValueError::ValueError(Dynamic value) : value_(std::move(value)), text_(value_.toString()) {}

void throwValue(const Dynamic& value) {
    if (auto* s = value.stringPtr()) throw TextError(*s);
    throw ValueError(value);
}

}  // namespace rt
