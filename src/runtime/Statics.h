#pragma once

// A class's statics and their start values are written once, as an X-list in a .def file beside the class
// (`#define TINDRAL_FOO_STATICS(X) X(type, name, start value) ...`, one static per line in declaration order). These
// expand it: the declarations in the class body, resetStatics' assignments, and the by-name table's entries (inside
// RT_CLASS_BEGIN … RT_CLASS_END). The definitions name their class, so each .cpp writes its own one-line expander:
//   #define DEFINE(type, name, start, ...) type Foo::name = start;
// Extra columns after the start value are for the class's own expanders (Config reads its settings with them).
#define RT_STATIC_DECLARE(type, name, ...) static type name;
#define RT_STATIC_RESET(type, name, start, ...) name = start;
#define RT_STATIC_ENTRY(type, name, ...) RT_STATIC(name);

// A big class's instance fields may be listed the same way, `X(type, name, start value)` in declaration order: their
// declarations with their start values in the class body, and their by-name rows in the table.
#define RT_FIELD_DECLARE(type, name, start, ...) type name = start;
#define RT_FIELD_ENTRY(type, name, ...) RT_FIELD(name);
