#pragma once

// Tests name the game-data record builders as test::mbs; the builders themselves serve the content build too.

#include "tools/mbs/GameRecords.h"

namespace tindral::test::mbs {
using namespace ::tindral::mbs::records;
}  // namespace tindral::test::mbs
