#pragma once

// The form by which a family of static script operations (sound, saving, images, ...) joins Script. See Script.h.

namespace rt {
template <class C>
class ClassBuilder;
}

namespace tindral::behavior {
class Script;
}

// In the body of an area struct: declares the function that adds the area's statics to Script's by-name table.
#define TINDRAL_SCRIPT_AREA() static void addStatics(::rt::ClassBuilder<::tindral::behavior::Script>& table);

// In the area's own table file, one entry per line in declaration order, with the usual table macros
// (RT_STATIC_METHOD(playSound); RT_STATIC(someField);): Self names the area, `table` is Script's builder.
#define TINDRAL_SCRIPT_AREA_BEGIN(Area)                                                       \
    void Area::addStatics([[maybe_unused]] ::rt::ClassBuilder<::tindral::behavior::Script>& table) { \
        using Self [[maybe_unused]] = Area;
#define TINDRAL_SCRIPT_AREA_END() }
