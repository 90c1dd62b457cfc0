/*
 * Remembers the wanted cursor visibility and repeats it to a replaceable sink, so a choice made
 * before the sink is set still takes effect.
 */
#include "platform/input/Mouse.h"

namespace platform {

namespace {

bool visible = true;

std::function<void(bool)>& cursorSink() {
    static std::function<void(bool)> sink;
    return sink;
}

void apply() {
    // Calling an empty std::function would throw.
    if (cursorSink()) cursorSink()(visible);
}

}  // namespace

void Mouse::hide() {
    visible = false;
    apply();
}

void Mouse::show() {
    visible = true;
    apply();
}

bool Mouse::isVisible() {
    return visible;
}

void Mouse::setCursorSink(std::function<void(bool)> sink) {
    cursorSink() = std::move(sink);
    apply();
}

}  // namespace platform
