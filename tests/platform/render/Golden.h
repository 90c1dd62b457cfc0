#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/Frame.h"

namespace golden {

// Compares a frame with tests/golden/NAME.png, each channel of each pixel within `tolerance`. On a mismatch
// (or a missing picture) the frame is written beside it as NAME.actual.png. TINDRAL_UPDATE_GOLDEN=1 rewrites
// the expected picture instead.
::testing::AssertionResult matches(const std::string& name, const platform::Frame& frame, int tolerance);

// The 16 x 16 picture the scenes are made of: a red border, four differently coloured quarters (one half
// transparent), a transparent hole and a white diagonal, so that scaling, turning and blending show.
std::shared_ptr<platform::BitmapData> sprite16();

// A stage of the given size over a mid-grey background, drawn into a frame.
std::shared_ptr<platform::Stage> stage(int width, int height, uint32_t color = 0x808080);
void render(platform::Stage& stage, platform::Frame& frame);

}  // namespace golden
