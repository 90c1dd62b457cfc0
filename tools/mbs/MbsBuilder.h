#pragma once

#include <cstdint>
#include <vector>

#include "tools/mbs/MbsJson.h"

namespace tindral::mbs::writer {

// The inverse of MbsDumper: the file of the game schema whose dump is the given JSON. A record may leave fields
// out (they are written as 0, false, "" or null); an unknown field, type or shape of value throws rt::TextError.
class MbsBuilder {
public:
    static constexpr int maxDepth = 200;

    static std::vector<std::uint8_t> build(const MbsJson& root);
};

}  // namespace tindral::mbs::writer
