#pragma once

#include "platform/display/Sprite.h"

namespace tindral::debug {

// The frame-statistics overlay.
class Stats : public platform::Sprite {};

}  // namespace tindral::debug
