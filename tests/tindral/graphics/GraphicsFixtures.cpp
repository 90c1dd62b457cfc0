/*
 * Builds the shared test data for the graphics tests: a small font with its sheet, font resources,
 * animation models, a command filter and a guard for the engine's scale. The font is put together
 * from an XML description and a bitmap whose coordinates have to agree. An empty game is installed
 * once for the whole test program, because font resources look up their atlases through it.
 */
#include "GraphicsFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/kit/GameKit.h"
#include "tindral/Engine.h"

namespace gfx {

using namespace tindral;

namespace {

// An empty game, so that font resources (the drawing context's default font among them) find their atlases.
class EmptyGame : public ::testing::Environment {
public:
    void SetUp() override {
        game = std::make_unique<tindral::test::kit::GameKit>();
        game->install();
    }
    void TearDown() override {
        // Uninstalled while the object still exists; resetting first would leave the installed
        // game pointing at a destroyed one.
        tindral::test::kit::GameKit::uninstall();
        game.reset();
    }
    std::unique_ptr<tindral::test::kit::GameKit> game;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it, so the pointer is kept only to give the registration call a place to
// run.
[[maybe_unused]] ::testing::Environment* const emptyGame = ::testing::AddGlobalTestEnvironment(new EmptyGame);

}  // namespace

std::string angelCodeDescription() {
    return R"(<?xml version="1.0"?>
<font>
  <info face="test" size="8" lspace="0"/>
  <common lineHeight="9" base="7"/>
  <chars count="8">
    <char id="65" x="0" y="0" width="4" height="6" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="66" x="5" y="0" width="3" height="6" xoffset="1" yoffset="2" xadvance="6"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="7" xadvance="3"/>
    <char id="87" x="9" y="0" width="7" height="6" xoffset="2" yoffset="0" xadvance="4"/>
    <char id="67" x="17" y="0" width="2" height="6" xoffset="0" yoffset="0" xadvance="3"/>
    <char id="67" x="20" y="0" width="3" height="6" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="0x44" x="24" y="0" width="3" height="5" xoffset="0" xadvance="4.5"/>
    <char id="233" x="28" y="0" width="3" height="6" xoffset="0" yoffset="0" xadvance="4"/>
  </chars>
</font>)";
}

std::shared_ptr<platform::BitmapData> angelCodeSheet() {
    auto sheet = std::make_shared<platform::BitmapData>(32, 8, true, 0);
    // Each block is x, width and height, with the top at row 0, and has to match a char entry of
    // the description: {9, 7, 6} is the "W" of id 87. The space has no block because its size is 0
    // x 0.
    const int blocks[][3] = {{0, 4, 6}, {5, 3, 6}, {9, 7, 6}, {17, 2, 6}, {20, 3, 6}, {24, 3, 5}, {28, 3, 6}};
    for (const auto& b : blocks) sheet->fillRect({double(b[0]), 0, double(b[1]), double(b[2])}, 0xFFFFFFFF);
    return sheet;
}

std::shared_ptr<graphics::fonts::BitmapFont> angelCodeFont() {
    pugi::xml_document doc;
    // The text is held in a named string so that the buffer stays alive while pugixml parses it.
    const std::string text = angelCodeDescription();
    doc.load_buffer(text.data(), text.size());
    return std::make_shared<graphics::fonts::BitmapFont>()->loadAngelCode(angelCodeSheet(), doc);
}

std::shared_ptr<models::Font> fontResource(int id, std::shared_ptr<graphics::fonts::BitmapFont> font, double fontScale,
                                           int letterSpacing) {
    auto resource = std::make_shared<models::Font>(id, 987654, "test", false);
    resource->font = std::move(font);
    resource->fontScale = fontScale;
    resource->letterSpacing = letterSpacing;
    return resource;
}

std::shared_ptr<models::actor::Animation> animation(const std::vector<uint32_t>& colors,
                                                    const std::vector<int>& durations, int w, int h, bool looping,
                                                    bool sync) {
    auto times = std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>(durations.begin(), durations.end()));
    // The model is created with null where a sprite would supply the pictures, and with a sheet
    // size of one row: three colours at a width of 4 give 12 x 4.
    auto model =
        models::actor::Animation::create(0, "test", nullptr, nullptr, nullptr, looping, sync, w * int(colors.size()), h,
                                         0, 0, times, int(colors.size()), int(colors.size()), 1);
    // Whatever frames creation left are replaced by one solid picture per colour, and the frame
    // size is then set to match those pictures.
    model->frames.clear();
    for (uint32_t c : colors) model->frames.push_back(std::make_shared<platform::BitmapData>(w, h, true, c));
    model->frameWidth = w;
    model->frameHeight = h;
    return model;
}

std::vector<platform::Graphics::Command> commandsOf(const platform::Graphics& g, platform::Graphics::Op op) {
    std::vector<platform::Graphics::Command> out;
    for (const auto& c : g.commands()) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

// Saves the scale before changing it, so nested guards unwind in reverse order: 2, then 1.5 inside
// it, then 2 again.
ScaleGuard::ScaleGuard(double scale) : saved(Engine::SCALE) {
    Engine::SCALE = scale;
}
ScaleGuard::~ScaleGuard() {
    Engine::SCALE = saved;
}

}  // namespace gfx
