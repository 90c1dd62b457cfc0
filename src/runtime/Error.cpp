/*
 * Moves the text into a TextError and throws it, never returning.
 */
#include "runtime/Error.h"

namespace rt {

void throwText(std::string text) {
    throw TextError(std::move(text));
}

}  // namespace rt
