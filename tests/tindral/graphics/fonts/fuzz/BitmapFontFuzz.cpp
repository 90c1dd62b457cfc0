#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tindral/graphics/fonts/BitmapFont.h"

namespace {

// A sheet of 32 by 24 with a different colour in every pixel, so that a glyph drawn from anywhere shows.
std::shared_ptr<platform::BitmapData> makeSheet() {
    auto sheet = std::make_shared<platform::BitmapData>(32, 24, true, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) sheet->setPixel32(x, y, 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 10));
    return sheet;
}

}  // namespace

// Any description text, read as the font resource reads one: the font it gives measures and draws its own
// characters (and an escape, spacing and a scale) without a crash or undefined behaviour.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document description;
    if (!description.load_buffer(data, size)) return 0;  // the resource traces an unreadable description
    static const std::shared_ptr<platform::BitmapData> sheet = makeSheet();
    auto font = std::make_shared<tindral::graphics::fonts::BitmapFont>();
    font->loadAngelCode(sheet, description);
    const std::string text = font->_glyphString.substr(0, 48) + " ~x0041~";
    (void)font->getTextWidth(text, 1, 1.5);
    (void)font->getTextWidth(text, -3, 0.25);
    (void)font->getFontHeight();
    (void)font->containsCharacter("A");
    platform::BitmapData target(48, 20, true, 0);
    font->renderToImg(target, text, 0xFF8800, 0.75, 2, 3, 1, 2.0, true);
    font->renderToImg(target, text, 0, 1.0, -5, -40, 0, 1.0, false);
    return 0;
}
