/*
 * Turns a name and a dynamic value into a write to one typed field of the window record or its
 * nested context record. `set` looks the name up in a constant table of plain function pointers
 * and calls the one it finds. Most of these are template instances that carry their field as a
 * template argument and leave the conversion to `assign`, which picks it from the field's type.
 */
#include "platform/app/WindowAttributes.h"

#include <type_traits>

#include "runtime/Dynamic.h"
#include "runtime/EnumNames.h"

namespace platform {

namespace {

using Setter = void (*)(WindowAttributes&, const rt::Dynamic&);

// Types are matched exactly, so a `float` field would fall to the last branch and lose its
// fraction. That branch also casts to unsigned: -1 given for `background` is stored as 0xFFFFFFFF.
template <class T>
void assign(T& field, const rt::Dynamic& value) {
    if constexpr (std::is_same_v<T, bool>)
        field = value.toBool();
    else if constexpr (std::is_same_v<T, double>)
        field = value.toFloat();
    else if constexpr (std::is_same_v<T, std::string>)
        field = value.toString();
    else if constexpr (std::is_same_v<T, std::optional<std::int32_t>>) {
        // Null and 0 differ here: 0 is a real coordinate, null leaves none.
        if (value.isNull())
            field.reset();
        else
            field = value.toInt();
    } else
        field = static_cast<T>(value.toInt());
}

template <auto Field>
void window(WindowAttributes& a, const rt::Dynamic& value) {
    assign(a.*Field, value);
}
template <auto Field>
void context(WindowAttributes& a, const rt::Dynamic& value) {
    assign(a.context.*Field, value);
}
// Its rows in the table make `set` return true for these names while nothing changes.
void ignored(WindowAttributes&, const rt::Dynamic&) {}
// Null is the platform's choice, not the text "null".
void contextType(WindowAttributes& a, const rt::Dynamic& value) {
    // `title` goes through `assign`, which has no such null check for text.
    a.context.type = value.isNull() ? std::string() : value.toString();
}

// Window attributes first: a name both records had would go to the window.
// clang-format off
constexpr auto SETTERS = rt::enumNames<Setter>({
    {"allowHighDPI", window<&WindowAttributes::allowHighDPI>},
    {"alwaysOnTop",  window<&WindowAttributes::alwaysOnTop>},
    {"borderless",   window<&WindowAttributes::borderless>},
    {"frameRate",    window<&WindowAttributes::frameRate>},
    {"fullscreen",   window<&WindowAttributes::fullscreen>},
    {"height",       window<&WindowAttributes::height>},
    {"hidden",       window<&WindowAttributes::hidden>},
    {"maximized",    window<&WindowAttributes::maximized>},
    {"minimized",    window<&WindowAttributes::minimized>},
    {"resizable",    window<&WindowAttributes::resizable>},
    {"title",        window<&WindowAttributes::title>},
    {"width",        window<&WindowAttributes::width>},
    {"x",            window<&WindowAttributes::x>},
    {"y",            window<&WindowAttributes::y>},
    {"element",      ignored},
    {"parameters",   ignored},
    {"antialiasing", context<&ContextAttributes::antialiasing>},
    {"background",   context<&ContextAttributes::background>},
    {"colorDepth",   context<&ContextAttributes::colorDepth>},
    {"depth",        context<&ContextAttributes::depth>},
    {"hardware",     context<&ContextAttributes::hardware>},
    {"stencil",      context<&ContextAttributes::stencil>},
    {"type",         contextType},
    {"vsync",        context<&ContextAttributes::vsync>},
});
// clang-format on

}  // namespace

bool WindowAttributes::set(const std::string& name, const rt::Dynamic& value) {
    auto setter = SETTERS.value(name);
    if (setter) (*setter)(*this, value);
    // True means the name is known, not that a field changed.
    return setter.has_value();
}

}  // namespace platform
