// Text drawing through the drawing context's cache, and a frame of 500 filtered animation bitmaps on the 4x
// stage through the real renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/graphics/fonts/DefaultFontGenerator.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/models/Font.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/utils/ColorMatrix.h"
#include "tools/mbs/MbsWriter.h"

using namespace tindral;

namespace {

// An empty game in a temporary asset folder, so that font resources find the (empty) game model.
void installEmptyGame() {
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, and both text benchmarks come through here, so the folder is written and the library
    // loaded only on the first call.
    static bool done = false;
    if (done) return;
    done = true;
    const auto root = std::filesystem::temp_directory_path() / "tindral-graphics-bench";
    std::filesystem::create_directories(root / "assets/data");
    std::filesystem::create_directories(root / "manifest");
    std::string assets;
    for (const char* name : {"game", "scenes", "resources", "behaviors"}) {
        // Each of the four files is what a writer yields when nothing has been added to it.
        auto bytes = std::make_shared<mbs::writer::MbsWriter>(io::mbs::Typedefs::get())->finish();
        const std::string path = std::string("assets/data/") + name + ".mbs";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before loadLibrary runs.
        std::ofstream(root / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The comma goes in front of every entry but the first, because JSON allows none after the
        // last.
        if (!assets.empty()) assets += ",";
        assets += "{\"path\":\"" + path + "\",\"type\":\"binary\",\"size\":" + std::to_string(bytes.size()) +
                  ",\"preload\":true}";
    }
    std::ofstream(root / "manifest/default.json")
        << "{\"version\":1,\"name\":\"default\",\"assets\":[" << assets << "]}";
    // The files and the manifest are already on disk here, and the root must be set before the
    // library is loaded from it.
    platform::Assets::setRootPath(root.string() + "/");
    platform::Assets::loadLibrary("default");
}

std::shared_ptr<graphics::fonts::BitmapFont> builtInFont() {
    // The font is generated only if none is stored under "default" yet; the second fetch then
    // returns the stored one.
    if (!graphics::fonts::BitmapFont::fetch("default")) {
        graphics::fonts::DefaultFontGenerator::generateAndStoreDefaultFont();
    }
    return graphics::fonts::BitmapFont::fetch("default");
}

// A 20-character score in font 20 at the 4x scale, every iteration one frame: draw, then age the cache.
void drawText(benchmark::State& state, bool cached) {
    installEmptyGame();
    Engine::SCALE = 4;
    platform::Sprite layer;
    graphics::G g;
    g.graphics = layer.graphics();
    auto font = std::make_shared<models::Font>(20, 987654, "score", false);
    font->font = builtInFont();
    font->fontScale = 4;
    g.setFont(font);
    for (auto _ : state) {
        // Without this the command list would grow with every iteration, and later iterations
        // would no longer measure a single frame.
        layer.graphics()->clear();
        // The cache and its key list are static and outlive this call. They are emptied together
        // so that no key is left without its entry, and the emptying is part of the measured
        // uncached time.
        if (!cached) {
            graphics::G::drawnStringCache->clear();
            graphics::G::drawnStringCacheKeys->clear();
        }
        g.drawString("SCORE: 0001234567890", 2, 2);
        graphics::G::visitStringCache();
    }
    benchmark::DoNotOptimize(layer.graphics()->commands().size());
}

void BM_DrawText_Cached(benchmark::State& state) {
    drawText(state, true);
}
void BM_DrawText_Uncached(benchmark::State& state) {
    drawText(state, false);
}

// Actors as the engine shows them: a container at the actor's position with its animation bitmap centred on it,
// each with a colour-matrix filter (a hit flash), stepped 10 ms and drawn once per iteration.
void BM_DrawActors(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::SCALE = 4;
    auto stage = std::make_shared<platform::Stage>(320, 520, 0x1F0E1C);
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    // One duration for each of the four frames pushed below.
    auto durations = std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>{40, 40, 40, 40});
    auto model = models::actor::Animation::create(0, "ship", nullptr, nullptr, nullptr, true, false, 256, 64, 0, 0,
                                                  durations, 4, 4, 1);
    // The model is created without image data, so its frames are replaced by bitmaps painted here.
    model->frames.clear();
    for (uint32_t c : {0xFFE04040u, 0xFF40E040u, 0xFF4040E0u, 0xFFE0E040u}) {
        auto frame = std::make_shared<platform::BitmapData>(64, 64, true, 0);
        // A coloured square with a margin of 8 and, over it, a white bar 16 wide from top to
        // bottom. The corners stay transparent, so the renderer has to deal with alpha as well as
        // solid pixels.
        frame->fillRect({8, 8, 48, 48}, c);
        frame->fillRect({24, 0, 16, 64}, 0xFFFFFFFF);
        model->frames.push_back(frame);
    }
    // The frame size is in unscaled units: the 64-pixel bitmaps divided by the scale of 4.
    model->frameWidth = model->frameHeight = 16;
    std::vector<std::shared_ptr<graphics::BitmapAnimation>> anims;
    for (int i = 0; i < count; ++i) {
        auto actor = std::make_shared<platform::Sprite>();
        // The steps 37 and 53 share no factor with 320 and 520, so a place repeats only after 4160
        // actors and the 500 drawn here all stand apart. Actor 10, for example, is at 370 % 320 =
        // 50 and 530 % 520 = 10.
        actor->setX((i * 37) % 320);
        actor->setY((i * 53) % 520);
        // Seven angles from 0 to 90 degrees, so upright and slanted bitmaps are mixed.
        actor->setRotation((i % 7) * 15);
        auto anim = std::make_shared<graphics::BitmapAnimation>(model);
        // Brightness runs from 0 to 0.4 in five steps. An actor with 0 still gets a filter, so the
        // number of filtered bitmaps equals the number of actors.
        auto flash = std::make_shared<utils::ColorMatrix>()->adjustBrightness(0.1 * (i % 5));
        anim->set_filter(graphics::BitmapAnimation::Filters::of({flash->getFilter()}));
        // Staggered starting frames keep all four bitmaps in use at once.
        anim->setFrame(i % 4);
        actor->addChild(anim);
        layer->addChild(actor);
        anims.push_back(anim);
    }
    // The renderer and the frame live across iterations, so making them is not timed.
    platform::Renderer renderer;
    platform::Frame frame;
    for (auto _ : state) {
        for (auto& a : anims) a->update(10);
        renderer.render(*stage, frame);
    }
    benchmark::DoNotOptimize(frame.pixel(0, 0));
}

}  // namespace

BENCHMARK(BM_DrawText_Cached);
BENCHMARK(BM_DrawText_Uncached);
BENCHMARK(BM_DrawActors)->Arg(500)->Unit(benchmark::kMillisecond);
