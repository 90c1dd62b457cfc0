#pragma once

#include <cstdint>
#include <vector>

#include "tools/mbs/MbsJson.h"

namespace tindral::mbs::writer {

// The root value of an MBS file of the game schema as one JSON document, read through the reader and the record
// views:
//   dynamic value  {"$dynamic": type name, "value": V}      (a list at position 0: "value": null)
//   list           {"$list": stored element type name, "items": [...]}   (a list field at position 0: null)
//   record         {"$type": type name, field: V, ...}      every field in layout order, the parent's first
//   float          the shortest decimal of the single, or "NaN", "Infinity", "-Infinity"
// A file the reader refuses, or whose content is damaged, throws rt::TextError. Nesting deeper than maxDepth, or
// more values or text than a file of that size can hold without sharing, is reported as damage too.
class MbsDumper {
public:
    static constexpr int maxDepth = 200;

    static MbsJson dump(std::vector<std::uint8_t> bytes);
};

}  // namespace tindral::mbs::writer
