// The post-processing chain over a 320 by 520 frame (upload and read-back included) and one frame of each
// scene transition on the game's screen.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Context.h"
#include "platform/gl/GLPresenter.h"
#include "tindral/Engine.h"
#include "tindral/graphics/shaders/GrayscaleShader.h"
#include "tindral/graphics/shaders/InvertShader.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/shaders/TintShader.h"
#include "tindral/graphics/transitions/BlindsTransition.h"
#include "tindral/graphics/transitions/BubblesTransition.h"
#include "tindral/graphics/transitions/CircleTransition.h"
#include "tindral/graphics/transitions/CrossfadeTransition.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/graphics/transitions/PixelizeTransition.h"
#include "tindral/graphics/transitions/RectangleTransition.h"
#include "tindral/graphics/transitions/SlideTransition.h"
#include "tindral/utils/motion/TweenManager.h"

using namespace tindral;
using namespace tindral::graphics;

namespace {

// The game's 80 by 130 screen at scale 4, which screen() below sets up.
constexpr int W = 320, H = 520;

void BM_PostProcessChain(benchmark::State& state) {
    std::string error;
    // A machine without headless GL reports the benchmark as skipped with the reason, and the
    // function returns before it reaches the timed loop.
    auto context = platform::gl::Context::createHeadless(&error);
    if (!context) {
        state.SkipWithError(("no headless GL: " + error).c_str());
        return;
    }
    auto presenter = platform::gl::GLPresenter::create(context, &error);
    std::vector<std::shared_ptr<shaders::BasicShader>> effects{std::make_shared<shaders::InvertShader>(),
                                                               std::make_shared<shaders::GrayscaleShader>(),
                                                               std::make_shared<shaders::TintShader>(0xFF8000, 0.5)};
    // The index 3 - n + i picks from the end of the list: n = 1 takes only tint (2), n = 2 takes
    // greyscale and tint (1, 2), and n = 3 takes all from 0. Hence n must lie between 1 and 3.
    std::vector<std::shared_ptr<shaders::PostProcess>> passes;
    // The last n effects, so that every count ends in the same pass onto the screen (on llvmpipe a last pass
    // that keeps the frame's alpha, as invert does, costs several times more than one that writes alpha 1).
    for (int i = 0; i < state.range(0); ++i) passes.push_back(effects[size_t(3 - state.range(0) + i)]->model);
    // The chain is set once, outside the loop, so only showing and reading frames is timed.
    presenter->setPassChain(shaders::PostProcess::chain(passes));
    std::vector<uint32_t> frame(W * H);
    // The product wraps at 32 bits and the shift binds tighter than the or, so its upper 24 bits
    // become the colour under an opaque alpha. Pixel 1 gives 0x9E3779B1, shifted to 0x9E3779,
    // hence 0xFF9E3779.
    for (int i = 0; i < W * H; ++i) frame[size_t(i)] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    for (auto _ : state) {
        presenter->present(frame.data(), W, H);
        // GL may merely queue its commands; reading the pixels back makes each iteration wait for
        // the finished picture.
        benchmark::DoNotOptimize(presenter->readBackBuffer());
    }
}
BENCHMARK(BM_PostProcessChain)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The game's screen: 80 by 130 at scale 4, a colour layer and a scene picture.
std::shared_ptr<Engine> screen() {
    // These statics are in unscaled units, and the halves must be kept in step with the full
    // sizes.
    Engine::screenWidth = 80;
    Engine::screenHeight = 130;
    Engine::screenWidthHalf = 40;
    Engine::screenHeightHalf = 65;
    Engine::SCALE = 4;
    auto e = std::make_shared<Engine>();
    e->transitionLayer = std::make_shared<platform::Sprite>();
    e->colorLayer = std::make_shared<platform::Shape>();
    e->colorLayer->graphics()->beginFill(0x203040);
    e->colorLayer->graphics()->drawRect(0, 0, W, H);
    e->colorLayer->graphics()->endFill();
    e->master = std::make_shared<platform::Sprite>();
    // An opaque picture of 160 by 260, half the screen each way.
    auto picture = std::make_shared<platform::BitmapData>(W / 2, H / 2, true, 0xFFFF8000);
    e->master->addChild(std::make_shared<platform::Bitmap>(picture));
    // BM_TransitionFrame sets this static back to null when it is done.
    Engine::engine = e;
    return e;
}

using Make = std::function<std::shared_ptr<transitions::Transition>(Engine&)>;

void BM_TransitionFrame(benchmark::State& state, Make make) {
    auto e = screen();
    // The screen has to exist first, because the crossfade and slide factories take its layers.
    auto t = make(*e);
    t->start();
    // Halfway through, where every kind draws something.
    for (int i = 0; i < 50; ++i) {
        // Fifty steps of 10 ms make 500 ms of the one-second transitions. Tweens move before the
        // transition that may read them, and since the timed loop advances neither, every
        // iteration draws the same moment.
        utils::motion::TweenManager::update(10);
        t->update(10);
    }
    platform::BitmapData target(W, H, true, 0);
    for (auto _ : state) {
        // The timing covers both halves of a frame: the transition's own drawing and the painting
        // of its layer into a bitmap.
        t->draw(nullptr);
        target.draw(*e->transitionLayer);
    }
    // The transition is cleaned up while the engine is still in place; then the tween manager is
    // reset so that no tween runs on into the next benchmark.
    t->cleanup();
    utils::motion::TweenManager::resetStatics();
    Engine::engine = nullptr;
}

using namespace transitions;
// The second argument becomes the suffix of the benchmark's name, as in
// BM_TransitionFrame/fadeOut. The lambda makes a new transition for every call of the function,
// since a started one is used up by cleanup.
BENCHMARK_CAPTURE(BM_TransitionFrame, fadeOut, [](Engine&) { return std::make_shared<FadeOutTransition>(1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, fadeIn, [](Engine&) { return std::make_shared<FadeInTransition>(1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, crossfade,
                  [](Engine& e) { return std::make_shared<CrossfadeTransition>(e.master, 1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, blinds, [](Engine&) { return std::make_shared<BlindsTransition>("out", 1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, rectangle,
                  [](Engine&) { return std::make_shared<RectangleTransition>("in", 1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, circle, [](Engine&) { return std::make_shared<CircleTransition>("in", 1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, bubbles, [](Engine&) { return std::make_shared<BubblesTransition>("in", 1.0); });
BENCHMARK_CAPTURE(BM_TransitionFrame, pixelize,
                  [](Engine&) { return std::make_shared<PixelizeTransition>(1.0, 15, 1); });
BENCHMARK_CAPTURE(BM_TransitionFrame, slide, [](Engine& e) {
    return std::make_shared<SlideTransition>(e.master, e.colorLayer, 1.0, SlideTransition::SLIDE_LEFT);
});

}  // namespace
