#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tindral::mbs::writer {

// JSON with fields kept in order and floats held as IEEE singles, so a float prints as the shortest decimal that
// reads back to the same single.
using MbsJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace tindral::mbs::writer
