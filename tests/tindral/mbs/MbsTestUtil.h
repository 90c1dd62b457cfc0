#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Error.h"

namespace tindral::test::mbs {

// The text of the rt::TextError that f throws, or a failure when it throws none.
inline std::string textErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::TextError& e) {
        return e.text;
    }
    ADD_FAILURE() << "no text error thrown";
    return {};
}

}  // namespace tindral::test::mbs
