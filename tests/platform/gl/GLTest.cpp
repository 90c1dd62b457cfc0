/*
 * Runs the GL layer against a real driver and judges it by pixels read back, from single textures
 * and shaders up to a whole application frame. Frames go in as ARGB words, pass through an
 * optional chain of shader passes and come back from the back buffer in the same layout, so input
 * and output compare directly. The GLTest cases share the fixture's context; the application and
 * window tests make their own, and one test needs none to be current. Tests that need a headless
 * application context or a window skip where the machine offers none. Many end with glGetError,
 * because GL keeps an error until it is read and an earlier call's failure would otherwise go
 * unseen.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/SdlGLPresenter.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/Context.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/GLPresenter.h"
#include "platform/gl/InvertShader.h"
#include "platform/gl/Program.h"
#include "platform/gl/Texture.h"
#include "support/gl/HeadlessGLTest.h"

using namespace platform::gl;

namespace {

// Multiplies the RGBA colour by a matrix, then adds an offset in the 0 to 1 range. The names
// aside, expectedPixel repeats this arithmetic on the CPU, so the two must change together.
const char* const COLOUR_MATRIX = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    gl_FragColor = clamp(uMatrix * texture2D(uImage0, vTexCoord) + uOffset, 0.0, 1.0);
}
)";

using platform::test::INVERT;

// Swaps red and blue, halves green, adds 0.25 to green; alpha kept. Row-major as written, sent column-major.
const float MATRIX[4][4] = {{0, 0, 1, 0}, {0, 0.5f, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};
// Added after the matrix: a green of 1 becomes 0.5 + 0.25 = 0.75, or 191 of 255.
const float OFFSET[4] = {0, 0.25f, 0, 0};

// Computes on the CPU what the two passes should leave of one pixel, with channels in the shader's
// order of red, green, blue, alpha. Opaque black 0xFF000000 inverts to (1, 1, 1, 1); the matrix
// and offset give (1, 0.75, 1, 1), so the result is 0xFFFFBFFF.
uint32_t expectedPixel(uint32_t argb) {
    float in[4] = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                   (argb >> 24) / 255.0f};
    for (int i = 0; i < 3; ++i) in[i] = 1.0f - in[i];  // the invert pass first
    int out[4];
    for (int r = 0; r < 4; ++r) {
        float v = OFFSET[r];
        for (int c = 0; c < 4; ++c) v += MATRIX[r][c] * in[c];
        // Clamping comes before rounding to the nearest byte, as when GL stores a colour in an
        // 8-bit target.
        out[r] = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    return static_cast<uint32_t>(out[3]) << 24 | static_cast<uint32_t>(out[0]) << 16 |
           static_cast<uint32_t>(out[1]) << 8 | static_cast<uint32_t>(out[2]);
}

// Compares byte by byte, since a difference of whole words would mislead: 0xFF0000FF and
// 0xFF000100 are 1 apart as numbers, but their blues differ by 255.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

// An opaque frame with no symmetry, so a flipped or mirrored result shows.
std::vector<uint32_t> testFrame(int width, int height) {
    // Width and height must both be at least 2, because the ramps below divide by width - 1 and
    // height - 1. Red grows to the right, green grows downwards and blue mixes both coordinates.
    std::vector<uint32_t> frame(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame[static_cast<size_t>(y) * width + x] =
                0xFF000000u | static_cast<uint32_t>(x * 255 / (width - 1)) << 16 |
                static_cast<uint32_t>(y * 255 / (height - 1)) << 8 | static_cast<uint32_t>((x * 37 + y * 91) & 0xFF);
    return frame;
}

// The fixture supplies the headless context that the tests below use as their current one.
class GLTest : public HeadlessGLTest {};

TEST_F(GLTest, ContextReportsItsLimits) {
    EXPECT_TRUE(context->headless());
    EXPECT_EQ(Context::current(), context.get());
    EXPECT_GE(context->maxTextureSize(), 2048);
    EXPECT_NE(context->version().find("OpenGL ES"), std::string::npos) << context->version();
}

TEST_F(GLTest, PresentWithoutPassesGivesTheFrameBack) {
    // The sides differ and are odd, so swapped dimensions or a wrong row length would show.
    const int w = 7, h = 5;
    const auto frame = testFrame(w, h);
    std::string why;
    auto presenter = GLPresenter::create(context, &why);
    ASSERT_TRUE(presenter) << why;
    ASSERT_TRUE(presenter->present(frame.data(), w, h));
    // Equality is exact: without passes the frame must come back with no filtering, no flip and no
    // change in channel order.
    EXPECT_EQ(presenter->readBackBuffer(), frame);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Two passes as the post-processing chain runs them: the frame through an invert pass into a texture, that
// texture through a colour matrix into the back buffer.
TEST_F(GLTest, ColourMatrixPassOverUploadedFrame) {
    const int w = 16, h = 9;
    const auto frame = testFrame(w, h);
    std::string log;
    auto invert = Program::build(GLPresenter::VERTEX_SHADER, INVERT, &log);
    ASSERT_TRUE(invert) << log;
    auto matrix = Program::build(GLPresenter::VERTEX_SHADER, COLOUR_MATRIX, &log);
    ASSERT_TRUE(matrix) << log;
    float columnMajor[16];
    // GLSL reads a matrix column by column and OpenGL ES 2 can't transpose on upload, so row r,
    // column c goes to index c * 4 + r. The 1 in MATRIX[0][2], which feeds blue into red, lands at
    // index 8.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) columnMajor[c * 4 + r] = MATRIX[r][c];
    ASSERT_TRUE(matrix->setMat4("uMatrix", columnMajor));
    ASSERT_TRUE(matrix->setVec4("uOffset", OFFSET[0], OFFSET[1], OFFSET[2], OFFSET[3]));

    // The intermediate texture has the frame's size, so each texel maps to one pixel in both
    // passes and no scaling blurs the comparison.
    Texture between(w, h);
    Framebuffer intoBetween(between);
    ASSERT_TRUE(intoBetween.complete()) << intoBetween.status();

    auto presenter = GLPresenter::create(context);
    ASSERT_TRUE(presenter);
    // Draws into whatever target is bound at the time of the call. The program must be in use
    // before the sampler is set, since glUniform acts on the current program, and attribute
    // locations are asked of each program because they can differ between programs.
    auto pass = [&](Program& program, const Texture& input) {
        program.use();
        input.bind(0);
        Program::uniform1i(program.uniform("uImage0"), 0);
        presenter->quad().draw(program.attribute("aVertex"), program.attribute("aTexCoord"));
    };
    // The back buffer must be bound between the two passes; otherwise the second would read the
    // texture it is drawing into, which GL leaves undefined. The captures by reference hold
    // because present() runs the chain while these locals are alive.
    presenter->setPassChain([&](GLPresenter& p, const Texture& input) {
        intoBetween.bind();
        pass(*invert, input);
        p.bindBackBuffer();
        pass(*matrix, between);
    });
    ASSERT_TRUE(presenter->present(frame.data(), w, h));
    const auto out = presenter->readBackBuffer();
    ASSERT_EQ(out.size(), frame.size());
    int wrong = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        // A tolerance of 1 allows for the driver's rounding and for the 8-bit texture between the
        // passes.
        if (!near(out[i], expectedPixel(frame[i]), 1)) {
            // Five mismatches are printed in detail and the rest just counted, so a broken shader
            // doesn't flood the log with up to 144 lines.
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel " << i << ": 0x" << std::hex << out[i] << " expected 0x"
                              << expectedPixel(frame[i]);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTest, TextureFromBitmapDataHoldsItsPixels) {
    platform::BitmapData bitmap(3, 2);
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xFF123456};
    for (int i = 0; i < 6; ++i) bitmap.setPixel32(i % 3, i / 3, colours[i]);
    auto texture = Texture::fromBitmapData(bitmap);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    Framebuffer framebuffer(*texture);
    ASSERT_TRUE(framebuffer.complete());
    const auto pixels = framebuffer.readPixels();
    ASSERT_EQ(pixels.size(), 6u);
    // The pixels read back are packed without gaps, while the bitmap's rows are stride() words
    // apart. Comparing with the bitmap's stored words, not with the colours set above, checks the
    // upload in whatever form the bitmap keeps a half-transparent pixel.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pixels[i], bitmap.data()[(i / 3) * bitmap.stride() + i % 3]) << i;

    // An empty bitmap yields no texture. A texture built directly at 0 by 0 does exist, but GL
    // counts a framebuffer with an attachment of no size as incomplete; neither case may leave a
    // GL error behind.
    platform::BitmapData empty(0, 0);
    EXPECT_EQ(Texture::fromBitmapData(empty), nullptr);
    Texture nothing(0, 0);
    Framebuffer incomplete(nothing);
    EXPECT_FALSE(incomplete.complete());
    EXPECT_NE(incomplete.status(), Framebuffer::COMPLETE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A pair of shader sources that must not become a program, with the stage at which the build is
// expected to stop.
struct BadProgram {
    const char* what;
    const char* vertex;
    const char* fragment;
    unsigned failingStage;  // 0: both compile, the link fails
};

// Each pair carries one fault: a missing semicolon, a missing closing brace, and a varying that
// compiles in its own stage but has no counterpart when the two are linked.
const BadProgram BAD_PROGRAMS[] = {
    {"fragment syntax error", GLPresenter::VERTEX_SHADER,
     "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0) }\n", Program::FRAGMENT_SHADER},
    {"vertex syntax error", "attribute vec4 aVertex;\nvoid main() { gl_Position = aVertex\n",
     "void main() { gl_FragColor = vec4(1.0); }\n", Program::VERTEX_SHADER},
    {"varying the vertex stage never writes", GLPresenter::VERTEX_SHADER,
     "precision mediump float;\nvarying vec2 vOther;\nvoid main() { gl_FragColor = vec4(vOther, 0.0, 1.0); }\n", 0},
};

TEST_F(GLTest, BrokenShadersReportTheDriverLogAndBuildNoProgram) {
    for (const BadProgram& bad : BAD_PROGRAMS) {
        SCOPED_TRACE(bad.what);
        std::string log;
        EXPECT_EQ(Program::build(bad.vertex, bad.fragment, &log), nullptr);
        EXPECT_FALSE(log.empty());
        // Compiling the faulty stage alone shows that the failure and its log come from that
        // stage. A link failure has no such stage, so the non-empty build log is its whole check.
        if (bad.failingStage) {
            const char* source = bad.failingStage == Program::VERTEX_SHADER ? bad.vertex : bad.fragment;
            const Program::Stage stage = Program::compile(source, bad.failingStage);
            EXPECT_FALSE(stage.compiled());
            // Leaving out the first letter matches both "Error" and "error", as drivers differ in
            // capitals.
            EXPECT_NE(stage.log.find("rror"), std::string::npos) << stage.log;
        }
    }
    // A failed compile or link is reported through the object's status, not as a GL error, so the
    // error flag must still be clear.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTest, NamesAProgramLacksGiveMinusOne) {
    auto program = Program::build(GLPresenter::VERTEX_SHADER, COLOUR_MATRIX);
    ASSERT_TRUE(program);
    EXPECT_GE(program->attribute("aVertex"), 0);
    EXPECT_GE(program->uniform("uMatrix"), 0);
    EXPECT_EQ(program->attribute("aNothing"), -1);
    EXPECT_EQ(program->uniform("uNothing"), -1);
    // Setting a uniform the program lacks is reported by the return value, so a caller can tell a
    // misspelt name from a value that was set.
    EXPECT_FALSE(program->setFloat("uNothing", 1.0f));

    // A program that was never linked answers a lookup with the same -1, even for a name valid in
    // the one above.
    Program unlinked;
    EXPECT_FALSE(unlinked.linked());
    EXPECT_EQ(unlinked.uniform("uMatrix"), -1);
}

}  // namespace

namespace {

// Sets the application's post-processing chain to one pass that inverts the frame into the back buffer.
void chainOneInvertPass(platform::App& app) {
    std::string log;
    std::shared_ptr<Program> invert = Program::build(GLPresenter::VERTEX_SHADER, INVERT, &log);
    // A fatal assertion leaves just this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(invert) << log;
    // The chain runs in later frames, after this function has returned, so it captures the program
    // by value and shares its ownership.
    ASSERT_TRUE(app.setPassChain([invert](GLPresenter& p, const Texture& input) {
        p.bindBackBuffer();
        invert->use();
        input.bind(0);
        Program::uniform1i(invert->uniform("uImage0"), 0);
        p.quad().draw(invert->attribute("aVertex"), invert->attribute("aTexCoord"));
    }));
}

// Outside GLTest no context is current (its suite releases it): everything must fail softly.
// The headless application presenting through GL, as engine tests run it: shaders are available, and a frame
// laid out inside the window has the letterbox bands around it, which the passes never touch.
TEST(HeadlessGL, PassesRunOverTheFrameAndTheBandsAreDrawnAroundIt) {
    auto app = platform::App::createHeadless(1920, 1080, true);
    if (!app->shadersAvailable()) GTEST_SKIP() << "no headless GL context on this machine (EGL surfaceless)";
    EXPECT_EQ(app->glContextKind(), "none");  // no window yet
    platform::WindowAttributes attributes;
    attributes.width = 60;
    attributes.height = 40;
    app->createWindow(attributes);
    EXPECT_EQ(app->glContextKind(), "gles");
    EXPECT_GE(app->glMaxTextureSize(), 2048);

    auto stage = app->stage();
    stage->setColor(0x0000FF);
    auto content = std::make_shared<platform::Shape>();
    // The shape is larger than the 10 by 10 frame, so red fills the frame completely and blue in
    // the window can come from the bands alone.
    content->graphics()->beginFill(0xFF0000);
    content->graphics()->drawRect(0, 0, 60, 40);
    stage->addChild(content);
    // A 10 by 10 frame shown twice its size at (20, 10): bands of 20 pixels left and right, 10 above and below.
    stage->setFrameLayout(platform::Stage::FrameLayout{10, 10, 20, 10, 2, 2});
    // These casts are unchecked. They rely on the application being headless with GL available,
    // which the skip above ensures, and on the window having been created.
    auto& presenter =
        static_cast<platform::SdlGLPresenter&>(*static_cast<platform::HeadlessBackend&>(app->backend()).presenter());
    // Finds a pixel by row, counted from the top, in a window 60 pixels wide; the width here must
    // follow attributes.width.
    auto at = [&](const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * 60 + x]; };

    app->frame();
    // The frame keeps its own size of 10; the enlargement happens when it is presented.
    EXPECT_EQ(app->lastFrame().width(), 10);
    auto plain = presenter.presenter().readBackBuffer();
    ASSERT_EQ(plain.size(), 60u * 40u);
    EXPECT_EQ(at(plain, 5, 20), 0xFF0000FFu);
    EXPECT_EQ(at(plain, 30, 5), 0xFF0000FFu);
    // The scaled frame covers x from 20 to 39 and y from 10 to 29, so (20, 10) and (39, 29) are
    // its corner pixels and (40, 30) lies just outside.
    EXPECT_EQ(at(plain, 20, 10), 0xFFFF0000u);
    EXPECT_EQ(at(plain, 39, 29), 0xFFFF0000u);
    EXPECT_EQ(at(plain, 40, 30), 0xFF0000FFu);

    ASSERT_NO_FATAL_FAILURE(chainOneInvertPass(*app));
    app->frame();
    auto passed = presenter.presenter().readBackBuffer();
    // Inverting turns red into cyan and would turn the blue bands yellow, so each sample tells
    // whether the pass reached it.
    EXPECT_EQ(at(passed, 5, 20), 0xFF0000FFu) << "the bands are not filtered";
    EXPECT_EQ(at(passed, 25, 15), 0xFF00FFFFu) << "the frame is";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What the stage holds after the framed root (an overlay placed in window pixels) is put on the screen at window
// pixels, over the bands and over what the passes drew, and is not filtered by them.
TEST(HeadlessGL, WhatFollowsTheFramedRootGoesOverTheBandsAndThePassesAtWindowPixels) {
    auto app = platform::App::createHeadless(1920, 1080, true);
    if (!app->shadersAvailable()) GTEST_SKIP() << "no headless GL context on this machine (EGL surfaceless)";
    platform::WindowAttributes attributes;
    attributes.width = 60;
    attributes.height = 40;
    app->createWindow(attributes);
    auto stage = app->stage();
    stage->setColor(0x0000FF);
    // A 10 by 10 root shown twice its size at (20, 10), and a green panel at the window's top-right corner
    // with a half-transparent white strip below it, both in the right band.
    auto top = std::make_shared<platform::Sprite>();
    auto root = std::make_shared<platform::Shape>();
    root->graphics()->beginFill(0xFF0000);
    root->graphics()->drawRect(0, 0, 10, 10);
    root->setX(20);
    root->setY(10);
    root->setScaleX(2);
    root->setScaleY(2);
    // The root sits one level below the stage, so finding what follows it means walking through
    // its container as well as the stage's own children.
    top->addChild(root);
    stage->addChild(top);
    auto panel = std::make_shared<platform::Shape>();
    panel->graphics()->beginFill(0x00FF00);
    panel->graphics()->drawRect(0, 0, 10, 5);
    panel->graphics()->beginFill(0xFFFFFF, 0.5);
    panel->graphics()->drawRect(0, 5, 10, 5);
    panel->setX(50);
    // Added after the container that holds the root, the panel comes later in drawing order and so
    // belongs to the overlay.
    stage->addChild(panel);
    // Position and scale repeat the root's own, and the last member names the root as the framed
    // object. Without it the panel would be part of the 10 by 10 frame.
    stage->setFrameLayout(platform::Stage::FrameLayout{10, 10, 20, 10, 2, 2, root});
    auto& presenter =
        static_cast<platform::SdlGLPresenter&>(*static_cast<platform::HeadlessBackend&>(app->backend()).presenter());
    auto at = [&](const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * 60 + x]; };

    app->frame();
    auto plain = presenter.presenter().readBackBuffer();
    ASSERT_EQ(plain.size(), 60u * 40u);
    // The green part covers x from 50 to 59 and y from 0 to 4; the strip takes rows 5 to 9.
    EXPECT_EQ(at(plain, 50, 0), 0xFF00FF00u);
    EXPECT_EQ(at(plain, 59, 4), 0xFF00FF00u);
    // Half-transparent white over opaque blue gives red 0.5 * 255 = 127.5, while blue stays at 255
    // and the result is opaque.
    const uint32_t blend = at(plain, 55, 7);
    EXPECT_EQ(blend >> 24, 0xFFu);
    EXPECT_NEAR(double(blend >> 16 & 0xFF), 127.5, 1.5);
    EXPECT_NEAR(double(blend & 0xFF), 255, 1);
    // One pixel left of the panel and well below the strip the overlay is clear, so the band's
    // blue must show through.
    EXPECT_EQ(at(plain, 49, 0), 0xFF0000FFu);
    EXPECT_EQ(at(plain, 55, 20), 0xFF0000FFu);
    EXPECT_EQ(at(plain, 25, 15), 0xFFFF0000u);

    ASSERT_NO_FATAL_FAILURE(chainOneInvertPass(*app));
    app->frame();
    auto passed = presenter.presenter().readBackBuffer();
    EXPECT_EQ(at(passed, 25, 15), 0xFF00FFFFu);
    EXPECT_EQ(at(passed, 59, 4), 0xFF00FF00u) << "the overlay is not filtered";
    // The same blend as before the pass shows that neither the strip nor the band beneath it was
    // inverted.
    EXPECT_EQ(at(passed, 55, 7), blend);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLWithoutContext, NothingBuildsAndNothingCrashes) {
    // Asserted first, because with a context left current by another test the checks below would
    // prove nothing.
    ASSERT_EQ(Context::current(), nullptr);
    std::string log;
    EXPECT_EQ(Program::build(GLPresenter::VERTEX_SHADER, COLOUR_MATRIX, &log), nullptr);
    // Even with no driver to ask, a failed build must give a reason.
    EXPECT_FALSE(log.empty());
    const uint32_t pixel = 0xFF112233u;
    EXPECT_EQ(Texture::fromARGB(&pixel, 1, 1), nullptr);
    EXPECT_EQ(GLPresenter::create(nullptr, &log), nullptr);
    // The log still held the text of the failed build, so the exact match also shows that create()
    // replaces the string instead of appending to it.
    EXPECT_EQ(log, "no GL context");
}

}  // namespace

namespace {

// The window path, on SDL's offscreen driver (GL through EGL, no display server).
TEST(GLWindow, PresentsTheFrameIntoAWindow) {
    // Mesa leaks a little when the last display using its driver is terminated, as SDL does when the window goes;
    // a display held open to the end of the process keeps that out of the leak report.
    static auto keepDriver = Context::createHeadless();
    // SDL chooses its video driver during initialisation, so the hint has to be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    // SDL fixes a window's GL configuration when the window is created, so preparation has to come
    // first.
    Context::prepareWindow();
    SDL_Window* window = SDL_CreateWindow("gl", 0, 0, 24, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // An empty string means no failure so far. It takes SDL's reason if the window failed, or is
    // filled by the context's creation, and decides at the end whether the test skips.
    std::string error = window ? "" : SDL_GetError();
    auto context = window ? Context::createForWindow(window, &error) : nullptr;
    if (context) {
        EXPECT_FALSE(context->headless());
        int w = 0, h = 0;
        context->drawableSize(w, h);
        EXPECT_EQ(w, 24);
        EXPECT_EQ(h, 16);
        auto presenter = GLPresenter::create(context, &error);
        ASSERT_TRUE(presenter) << error;
        const auto frame = testFrame(24, 16);
        // draw() leaves the picture in the back buffer without showing it. The read must come
        // before show(), since the back buffer's content is undefined once the buffers are
        // swapped.
        ASSERT_TRUE(presenter->draw(frame.data(), 24, 16));
        EXPECT_EQ(presenter->readBackBuffer(), frame);
        presenter->show();
        // The presenter goes before the context, while its GL objects can still be deleted, and
        // the context goes before the window it draws to.
        presenter.reset();
        context.reset();
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // GTEST_SKIP returns from the test, so it waits until the window and the video subsystem have
    // been released.
    if (!error.empty()) GTEST_SKIP() << "no GL window on this machine: " << error;
}

}  // namespace
