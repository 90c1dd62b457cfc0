#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "tindral/graphics/DrawnActor.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Font.h"
#include "tindral/models/actor/Animation.h"

namespace gfx {

// An actor as the drawing context sees it.
struct FakeActor : tindral::graphics::DrawnActor {
    bool hud = false;
    Placement place;
    bool drawnOnHUD() const override { return hud; }
    Placement drawPlacement() const override { return place; }
};

// A small AngelCode font over a sheet of white glyph blocks:
//   "A" 4x6 advance 5; "B" 3x6 offsets (1, 2) advance 6; space 0x0 advance 3 (y offset forced to 1);
//   "W" 7x6 advance 4 and x offset 2 (widened to advance 7, offset 0); "C" twice (the second, 3x6 advance 4,
//   wins); "D" written as id "0x44", 3x5, advance "4.5"; code 233, 3x6 advance 4. Height 8, 8 glyphs added.
std::string angelCodeDescription();
std::shared_ptr<platform::BitmapData> angelCodeSheet();
std::shared_ptr<tindral::graphics::fonts::BitmapFont> angelCodeFont();

// A font resource of an inactive atlas (it loads nothing) holding the bitmap font.
std::shared_ptr<tindral::models::Font> fontResource(int id, std::shared_ptr<tindral::graphics::fonts::BitmapFont> font,
                                                    double fontScale = 1, int letterSpacing = 0);

// An animation model without a sprite whose frames are solid w x h pictures of the given colours.
std::shared_ptr<tindral::models::actor::Animation> animation(const std::vector<uint32_t>& colors,
                                                             const std::vector<int>& durations, int w = 4, int h = 4,
                                                             bool looping = true, bool sync = false);

// The commands of one kind, in order.
std::vector<platform::Graphics::Command> commandsOf(const platform::Graphics& g, platform::Graphics::Op op);

// Sets Engine.SCALE (and puts it back when the guard ends).
struct ScaleGuard {
    explicit ScaleGuard(double scale);
    ~ScaleGuard();
    double saved;
};

}  // namespace gfx
