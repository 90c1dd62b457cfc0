// The same sprites (16 x 16 with transparent and half-transparent pixels, scaled 4x, at fixed positions and
// angles, drawn at alpha 0.85) rendered into a 320 x 520 frame three ways: through our display list and
// renderer, as direct Cairo calls, and with SDL's software renderer. Then the same sprites in the full-screen
// layout (a 1920 x 1080 window, the game scaled to its height and centred, drawn into a frame of the game's
// size that the presenter scales; then with a panel beside the root drawn at window pixels), and the tree the
// engine builds (root, layer, actors, a filtered label, a tile map).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/display/Tileset.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"

extern "C" std::atomic<unsigned long> tindralMallocCount;

using namespace platform;

namespace {

constexpr int W = 320, H = 520;
constexpr double ALPHA = 0.85;
constexpr double PI = 3.141592653589793;

struct Placement {
    double x, y, degrees;
};

std::vector<Placement> placements(int n, bool rotated) {
    std::vector<Placement> out;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        double x = next() * (W - 32) - 16, y = next() * (H - 32) - 16, a = next() * 360;
        out.push_back({x, y, rotated ? a : 0});
    }
    return out;
}

std::shared_ptr<BitmapData> sprite() {
    auto b = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t c = (x == 0 || y == 0 || x == 15 || y == 15) ? 0xFFE02020
                         : (x < 8)                                ? (y < 8 ? 0xFF20C040 : 0xFFF0D020)
                                                                  : (y < 8 ? 0x802060F0 : 0xFFFFFFFF);
            if (x >= 6 && x <= 9 && y >= 6 && y <= 9) c = 0;
            b->setPixel32(x, y, c);
        }
    return b;
}

void reportAllocations(benchmark::State& state, unsigned long before) {
    state.counters["mallocs_per_frame"] =
        benchmark::Counter(double(tindralMallocCount.load() - before), benchmark::Counter::kAvgIterations);
}

// The benchmark's sprites as bitmaps under `parent`.
void addSprites(DisplayObjectContainer& parent, int n, bool rotated) {
    auto data = sprite();
    for (const Placement& p : placements(n, rotated)) {
        auto b = std::make_shared<Bitmap>(data);
        b->setX(p.x);
        b->setY(p.y);
        b->setScaleX(4);
        b->setScaleY(4);
        b->setRotation(p.degrees);
        b->setAlpha(ALPHA);
        parent.addChild(b);
    }
}

// Renders the stage once to warm the caches, then once per iteration.
void renderFrames(benchmark::State& state, Stage& stage) {
    Renderer renderer;
    Frame frame;
    renderer.render(stage, frame);
    unsigned long before = tindralMallocCount.load();
    for (auto _ : state) {
        renderer.render(stage, frame);
        benchmark::DoNotOptimize(frame.pixels());
    }
    reportAllocations(state, before);
}

void displayList(benchmark::State& state, bool rotated) {
    auto stage = std::make_shared<Stage>(W, H, 0x1F0E1C);
    addSprites(*stage, int(state.range(0)), rotated);
    renderFrames(state, *stage);
}

// 200 rotated sprites under a root sprite that lays the game out in a 1920 x 1080 window, as full screen
// with letterbox bands does: scaled to the window's height and centred.
void BM_RenderFullScreen(benchmark::State& state) {
    constexpr int WINDOW_W = 1920, WINDOW_H = 1080;
    const double scale = double(WINDOW_H) / H, x = (WINDOW_W - W * scale) / 2;
    auto stage = std::make_shared<Stage>(WINDOW_W, WINDOW_H, 0x1F0E1C);
    auto root = std::make_shared<Sprite>();
    root->setScaleX(scale);
    root->setScaleY(scale);
    root->setX(x);
    stage->addChild(root);
    addSprites(*root, int(state.range(0)), true);
    stage->setFrameLayout(Stage::FrameLayout{W, H, x, 0, scale, scale});
    renderFrames(state, *stage);
}

// The same full-screen layout framing the game's root, with a statistics-like panel (70 x 100, its text over
// its background) at the stage's right edge: the panel is drawn at window pixels into the frame's overlay.
void BM_RenderFullScreenOverlay(benchmark::State& state) {
    constexpr int WINDOW_W = 1920, WINDOW_H = 1080;
    const double scale = double(WINDOW_H) / H, x = (WINDOW_W - W * scale) / 2;
    auto stage = std::make_shared<Stage>(WINDOW_W, WINDOW_H, 0x1F0E1C);
    auto top = std::make_shared<Sprite>();
    auto root = std::make_shared<Sprite>();
    root->setScaleX(scale);
    root->setScaleY(scale);
    root->setX(x);
    top->addChild(root);
    stage->addChild(top);
    addSprites(*root, int(state.range(0)), true);
    auto panel = std::make_shared<Sprite>();
    panel->graphics()->beginFill(0x000033, 1);
    panel->graphics()->drawRect(0, 0, 70, 100);
    panel->graphics()->endFill();
    auto text = std::make_shared<TextField>();
    text->setDefaultTextFormat(TextFormat("_sans", 9.0));
    text->setTextColor(0xFFFF00);
    text->setText("FPS: 60 / 60");
    text->setWidth(70);
    text->setHeight(50);
    panel->addChild(text);
    panel->setX(WINDOW_W - 70);
    stage->addChild(panel);
    stage->setFrameLayout(Stage::FrameLayout{W, H, x, 0, scale, scale, root});
    renderFrames(state, *stage);
}

// The shape of the engine's display list: stage, root, a background layer with a 10 x 66 tile map of 8 x 8
// tiles at 4x (cut to the screen), an actor layer of sprites each holding its rotated image, and a label with a
// colour-matrix filter over everything.
void BM_RenderEngineTree(benchmark::State& state) {
    auto stage = std::make_shared<Stage>(W, H, 0x1F0E1C);
    auto root = std::make_shared<Sprite>();
    stage->addChild(root);
    auto background = std::make_shared<Sprite>();
    auto actors = std::make_shared<Sprite>();
    auto hud = std::make_shared<Sprite>();
    root->addChild(background);
    root->addChild(actors);
    root->addChild(hud);

    auto sheet = std::make_shared<BitmapData>(32, 32, true, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) sheet->setPixel32(x, y, 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8));
    auto tileset = std::make_shared<Tileset>(sheet);
    for (int i = 0; i < 16; ++i) tileset->addRect(Rectangle(8 * (i % 4), 8 * (i / 4), 8, 8));
    auto map = std::make_shared<Tilemap>(W / 4, H / 4, tileset, false);
    for (int ty = 0; ty < 66; ++ty)
        for (int tx = 0; tx < 10; ++tx) map->addTile(std::make_shared<Tile>((tx + ty) % 16, tx * 8, ty * 8 - 200));
    map->setScaleX(4);
    map->setScaleY(4);
    background->addChild(map);

    auto data = sprite();
    for (const Placement& p : placements(int(state.range(0)), true)) {
        auto actor = std::make_shared<Sprite>();
        actor->setX(p.x + 32);
        actor->setY(p.y + 32);
        auto image = std::make_shared<Bitmap>(data);
        image->setX(-32);
        image->setY(-32);
        image->setScaleX(4);
        image->setScaleY(4);
        actor->addChild(image);
        actor->setRotation(p.degrees);
        actor->setAlpha(ALPHA);
        actors->addChild(actor);
    }

    auto label = std::make_shared<TextField>();
    label->setDefaultTextFormat(TextFormat("_sans", 32.0));
    label->setTextColor(0xFFFFFF);
    label->setText("SCORE 0012345");
    label->setWidth(300);
    label->setHeight(48);
    label->setX(10);
    label->setY(10);
    auto tint = std::make_shared<ColorMatrixFilter::Values>(
        std::vector<double>{1, 0, 0, 0, 0, 0, 0.8, 0, 0, 0, 0, 0, 0.4, 0, 0, 0, 0, 0, 1, 0});
    label->setFilters({std::make_shared<ColorMatrixFilter>(tint)});
    hud->addChild(label);

    renderFrames(state, *stage);
}

void rawCairo(benchmark::State& state, bool rotated) {
    auto data = sprite();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(target);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(data->surface());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    std::vector<cairo_matrix_t> matrices;
    for (const Placement& p : placements(int(state.range(0)), rotated)) {
        cairo_matrix_t m;
        double c = std::cos(p.degrees * PI / 180), s = std::sin(p.degrees * PI / 180);
        cairo_matrix_init(&m, 4 * c, 4 * s, -4 * s, 4 * c, p.x, p.y);
        matrices.push_back(m);
    }
    unsigned long before = tindralMallocCount.load();
    for (auto _ : state) {
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0x1F / 255.0, 0x0E / 255.0, 0x1C / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const cairo_matrix_t& m : matrices) {
            cairo_set_matrix(cr, &m);
            cairo_set_source(cr, pattern);
            cairo_paint_with_alpha(cr, ALPHA);
        }
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    reportAllocations(state, before);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}

void sdlSoftware(benchmark::State& state, bool rotated) {
    auto data = sprite();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    // The sprite as SDL wants it: unpremultiplied ARGB.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch)[x] =
                data->getPixel32(x, y);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pic);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, Uint8(std::lround(ALPHA * 255)));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    std::vector<Placement> list = placements(int(state.range(0)), rotated);
    const SDL_FPoint pivot{0, 0};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0x1F, 0x0E, 0x1C, 0xFF);
        SDL_RenderClear(renderer);
        for (const Placement& p : list) {
            SDL_FRect dst{float(p.x), float(p.y), 64, 64};
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, p.degrees, &pivot, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(pic);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BM_RenderRotatedSprites(benchmark::State& s) {
    displayList(s, true);
}
void BM_RenderSprites(benchmark::State& s) {
    displayList(s, false);
}
void BM_RenderRotatedSpritesRawCairo(benchmark::State& s) {
    rawCairo(s, true);
}
void BM_RenderSpritesRawCairo(benchmark::State& s) {
    rawCairo(s, false);
}
void BM_RenderRotatedSpritesSDLSoftware(benchmark::State& s) {
    sdlSoftware(s, true);
}
void BM_RenderSpritesSDLSoftware(benchmark::State& s) {
    sdlSoftware(s, false);
}

}  // namespace

BENCHMARK(BM_RenderRotatedSprites)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSprites)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFullScreen)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFullScreenOverlay)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEngineTree)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRotatedSpritesRawCairo)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSpritesRawCairo)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRotatedSpritesSDLSoftware)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSpritesSDLSoftware)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
