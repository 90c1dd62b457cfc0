/*
 * Runs the shader effects on a headless GL context and checks the pixels they give against the
 * same formulas computed in double precision. A frame of premultiplied ARGB pixels goes through
 * run(), which hands the passes to the presenter, presents the frame and reads the screen back;
 * expectFormula() then compares it pixel by pixel. Further tests cover chaining, programs that
 * fail to build, uniform changes and tweens, shader files, the release of GL objects, and making
 * effects by class name. Tweens and the asset registry are global state, so they are reset after
 * use.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/gl/Context.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/GLPresenter.h"
#include "platform/gl/Program.h"
#include "platform/gl/Texture.h"
#include "runtime/Array.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "support/TempFolder.h"
#include "support/gl/HeadlessGLTest.h"
#include "tindral/graphics/shaders/BloomShader.h"
#include "tindral/graphics/shaders/BlurShader.h"
#include "tindral/graphics/shaders/CSBShader.h"
#include "tindral/graphics/shaders/ExternalShader.h"
#include "tindral/graphics/shaders/GrainShader.h"
#include "tindral/graphics/shaders/GrayscaleShader.h"
#include "tindral/graphics/shaders/HueShader.h"
#include "tindral/graphics/shaders/InlineShader.h"
#include "tindral/graphics/shaders/InvertShader.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/shaders/ScanlineShader.h"
#include "tindral/graphics/shaders/SepiaShader.h"
#include "tindral/graphics/shaders/Shader.h"
#include "tindral/graphics/shaders/SharpenShader.h"
#include "tindral/graphics/shaders/TintShader.h"
#include "tindral/utils/motion/TweenManager.h"

using namespace tindral::graphics::shaders;
using platform::gl::GLPresenter;

namespace {

// Width and height differ, so an effect that mixes up the two axes can't pass unnoticed.
constexpr int W = 8, H = 6;

// Channels run from 0 to 1, as a shader sees them. The formulas may leave that range; pack()
// brings them back.
struct Rgba {
    double r, g, b, a;
};

// The alpha is not divided out: a premultiplied pixel stays premultiplied, so the formulas get the
// values the shaders sample.
Rgba unpack(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, (argb >> 24) / 255.0};
}

// Clamps before rounding, as writing to an 8-bit target does: a red of 0.8 doubled to 1.6 becomes
// 255 and can't spill into the neighbouring channel.
uint32_t pack(Rgba c) {
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Opaque colours with no symmetry, one pixel half transparent (premultiplied, as the renderer keeps it).
std::vector<uint32_t> testFrame() {
    // Red grows from 0 to 255 across the columns and green down the rows, while blue mixes both,
    // so a flipped or shifted frame differs from the expected one.
    std::vector<uint32_t> frame(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            frame[y * W + x] = 0xFF000000u | uint32_t(x * 255 / (W - 1)) << 16 | uint32_t(y * 255 / (H - 1)) << 8 |
                               uint32_t((x * 37 + y * 91) & 0xFF);
    // Pixel (3, 0), in the top row. Its colour channels are all below its alpha of 0x80, as
    // premultiplied values must be.
    frame[3] = 0x80402010u;
    return frame;
}

// Compares alpha as well as the colours. A difference of one step is accepted because the GPU and
// the double-precision formula may round apart: 0x7F matches 0x80 but not 0x81.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    return true;
}

// Gives each test a presenter on the headless context, with run() to draw and expectFormula() to
// judge the result.
class Shaders : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function, so it has to be
        // checked here before a presenter is made on a context that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        presenter = GLPresenter::create(context, &error);
        ASSERT_TRUE(presenter) << error;
    }
    // The tween manager is static: a tween left running here would go on into the next test.
    void TearDown() override { tindral::utils::motion::TweenManager::resetStatics(); }

    // The frame through the passes, read back from the screen.
    std::vector<uint32_t> run(const std::vector<std::shared_ptr<PostProcess>>& passes,
                              const std::vector<uint32_t>& frame = testFrame()) {
        // The passes run in the order of the list. Links made with combine() are not consulted
        // here, so a test has to list each pass it wants drawn.
        presenter->setPassChain(PostProcess::chain(passes));
        EXPECT_TRUE(presenter->present(frame.data(), W, H));
        return presenter->readBackBuffer();
    }
    // Compares every pixel with the formula, given the pixel and its row counted from the bottom.
    void expectFormula(const std::vector<uint32_t>& out, const std::function<Rgba(Rgba, int)>& formula,
                       const std::vector<uint32_t>& frame = testFrame()) {
        // The loop indexes the output by the frame's size, so a wrong size must end the check
        // first.
        ASSERT_EQ(out.size(), frame.size());
        int wrong = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            // Rows are counted from the bottom, as GL counts them: pixel 0 is in row 6 - 1 - 0 = 5
            // and the last pixel, 47, in row 0.
            const uint32_t expected = pack(formula(unpack(frame[i]), H - 1 - int(i) / W));
            // Describes at most four pixels, so a wholly wrong frame doesn't flood the log; the
            // count below still covers all of them.
            if (!near(out[i], expected) && ++wrong <= 4)
                ADD_FAILURE() << "pixel " << i << std::hex << ": 0x" << out[i] << ", expected 0x" << expected;
        }
        EXPECT_EQ(wrong, 0);
    }

    // As a member of the derived class it is destroyed before the members of HeadlessGLTest.
    std::unique_ptr<GLPresenter> presenter;
};

// One row of the table below. It keeps a function that makes the effect, not the effect itself,
// because the table is built before any test has set up a GL context. The formula gets the pixel
// and its row from the bottom.
struct Effect {
    const char* name;
    std::function<std::shared_ptr<BasicShader>()> make;
    std::function<Rgba(Rgba, int)> formula;
};

// Turns the hue by half a circle: the colour is split into brightness y and the colour plane (i,
// q), the angle in that plane is moved by pi, and the result is converted back. Greys have i and q
// of 0, so they stay as they are. The result is opaque.
Rgba hue180(Rgba c) {
    const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    double i = 0.595716 * c.r - 0.274453 * c.g - 0.321263 * c.b, q = 0.211456 * c.r - 0.522591 * c.g + 0.311135 * c.b;
    const double k = std::hypot(i, q), h = std::atan2(q, i) + M_PI;
    i = k * std::cos(h);
    q = k * std::sin(h);
    return {y + 0.9563 * i + 0.6210 * q, y - 0.2721 * i - 0.6474 * q, y - 1.1070 * i + 1.7046 * q, 1};
}

// Whether a formula returns 1 or c.a for alpha matters at the half-transparent pixel: grayscale
// makes it opaque, invert keeps its alpha. Scanlines of scale 1 blacken rows 0, 2 and 4 from the
// bottom, those of scale 2 rows 0, 1, 4 and 5, and scale 0.5 blackens none. Several rows use
// settings at which an effect must leave the colours alone.
const Effect EFFECTS[] = {
    {"grayscale", [] { return std::make_shared<GrayscaleShader>(); },
     [](Rgba c, int) {
         const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
         return Rgba{y, y, y, 1};
     }},
    {"invert", [] { return std::make_shared<InvertShader>(); },
     [](Rgba c, int) { return Rgba{1 - c.r, 1 - c.g, 1 - c.b, c.a}; }},
    {"sepia", [] { return std::make_shared<SepiaShader>(); },
     [](Rgba c, int) {
         // The sums can pass 1: white gives a red of 1.351, which pack() clamps.
         return Rgba{0.393 * c.r + 0.769 * c.g + 0.189 * c.b, 0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
                     0.272 * c.r + 0.534 * c.g + 0.131 * c.b, c.a};
     }},
    {"tint", [] { return std::make_shared<TintShader>(0xFF8000, 0.5); },
     [](Rgba c, int) { return Rgba{c.r * 0.5 + 0.5, c.g * 0.5 + 128 / 255.0 * 0.5, c.b * 0.5, 1}; }},
    {"contrast, brightness, saturation", [] { return std::make_shared<CSBShader>(1.2, 0.9, 0.5); },
     [](Rgba c, int) {
         // The order matters: brightness first, then saturation as a mix with the grey value i,
         // then contrast.
         Rgba b{c.r * 0.9, c.g * 0.9, c.b * 0.9, 1};
         const double i = 0.2125 * b.r + 0.7154 * b.g + 0.0721 * b.b;
         // Contrast spreads the values around 0.5. With v and i both 0.5 it gives -0.1 + 0.6 =
         // 0.5, so middle grey stays put.
         auto one = [&](double v) { return 0.5 * (1 - 1.2) + (i * 0.5 + v * 0.5) * 1.2; };
         return Rgba{one(b.r), one(b.g), one(b.b), 1};
     }},
    {"brightness 2 by kind", [] { return CSBShader::create("glow", 2); },
     [](Rgba c, int) { return Rgba{c.r * 2, c.g * 2, c.b * 2, 1}; }},
    {"hue 180 degrees", [] { return std::make_shared<HueShader>(180); }, [](Rgba c, int) { return hue180(c); }},
    {"hue in radians", [] { return std::make_shared<HueShader>(M_PI, false); }, [](Rgba c, int) { return hue180(c); }},
    {"scanlines", [] { return std::make_shared<ScanlineShader>(1); },
     [](Rgba c, int row) { return row % 2 == 0 ? Rgba{0, 0, 0, 1} : c; }},
    {"scanlines of two rows", [] { return std::make_shared<ScanlineShader>(2); },
     [](Rgba c, int row) { return (row / 2) % 2 == 0 ? Rgba{0, 0, 0, 1} : c; }},
    {"scanlines of half a row", [] { return std::make_shared<ScanlineShader>(0.5); }, [](Rgba c, int) { return c; }},
    {"sharpen 0", [] { return std::make_shared<SharpenShader>(0); }, [](Rgba c, int) { return Rgba{c.r, c.g, c.b, 1}; }},
    {"blur of radius 0", [] { return std::make_shared<BlurShader>(0); },
     [](Rgba c, int) { return Rgba{c.r, c.g, c.b, 1}; }},
    {"bloom without samples", [] { return std::make_shared<BloomShader>(0.25, 0.004, 0.5); },
     [](Rgba c, int) { return c; }},
    {"grain of amount 0", [] { return std::make_shared<GrainShader>(0); },
     [](Rgba c, int) { return Rgba{c.r, c.g, c.b, 1}; }},
    {"grain without luminance", [] { return std::make_shared<GrainShader>(0.5, true, 0.6, 1.6, 0); },
     [](Rgba c, int) { return Rgba{c.r, c.g, c.b, 1}; }},
};

TEST_F(Shaders, EachEffectGivesItsFormulaWithinOneStep) {
    for (const Effect& effect : EFFECTS) {
        SCOPED_TRACE(effect.name);
        auto shader = effect.make();
        // An invalid pass is skipped and lets the frame through, so without this check the rows
        // whose formula returns the pixel unchanged would pass even if their shader didn't build.
        ASSERT_TRUE(shader->model->valid());
        expectFormula(run({shader->model}), effect.formula);
    }
}

TEST_F(Shaders, AHorizontalBlurWeighsNineTapsTwoPixelsApart) {
    auto blur = std::make_shared<BlurShader>();
    // With no vertical direction the rows don't mix, and since they are all alike it is enough to
    // check the first one.
    blur->setDirectionY(0);
    // A frame of one bright column: each output pixel is the weight of its distance from it.
    std::vector<uint32_t> frame(W * H, 0xFF000000u);
    for (int y = 0; y < H; ++y) frame[y * W + 4] = 0xFFFFFFFFu;
    // Weights for distances 0, 2, 4, 6 and 8. The first counts once and the others on both sides,
    // which adds up to 1, so the blur keeps the overall brightness.
    const double weights[] = {0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162};
    const auto out = run({blur->model}, frame);
    for (int x = 0; x < W; ++x) {
        const int d = std::abs(x - 4);
        // A pixel at an odd distance has no tap on the bright column and stays black. At x = 2 the
        // distance is 2, so it shows weights[1], about 0.195, or 50 of 255.
        const double v = d % 2 == 0 && d / 2 <= 4 ? weights[d / 2] : 0;
        // Edge pixels repeat the border column (clamped sampling): the leftmost taps read column 0 again.
        if (x >= 2 && x <= 6) {
            EXPECT_TRUE(near(out[x], pack({v, v, v, 1}))) << x << std::hex << " 0x" << out[x];
        }
    }
}

TEST_F(Shaders, AChainOfThreeRunsInOrderAndTheLastDrawsOntoTheScreen) {
    auto invert = std::make_shared<InvertShader>();
    auto grey = std::make_shared<GrayscaleShader>();
    auto tint = std::make_shared<TintShader>(0x0000FF, 0.25);
    // combine() returns the effect passed to it, so the calls read from left to right and the last
    // effect comes out.
    EXPECT_EQ(invert->combine(grey)->combine(tint), tint);
    EXPECT_EQ(tint->multipassParent, grey);
    // The link to the next effect is weak and has to be locked: an effect doesn't keep its target
    // alive.
    EXPECT_EQ(invert->multipassTarget.lock(), grey);
    expectFormula(run({invert->model, grey->model, tint->model}), [](Rgba c, int) {
        // Any other order would give other colours. A black pixel is inverted to white, stays
        // white as grey, and the tint leaves it at 0.75 + 0.25 = 1 in blue but 0.75 in red and
        // green; a white pixel ends as (0, 0, 0.25).
        const double y = 0.299 * (1 - c.r) + 0.587 * (1 - c.g) + 0.114 * (1 - c.b);
        return Rgba{y * 0.75, y * 0.75, y * 0.75 + 0.25, 1};
    });
    // Combining with nothing returns nothing and leaves the existing link in place.
    EXPECT_EQ(invert->combine(nullptr), nullptr);
    EXPECT_EQ(invert->multipassTarget.lock(), grey);
}

// The failures are traced like every other trace: not at all in release mode, and the switch stays as it was.
TEST_F(Shaders, AProgramThatDoesNotBuildIsSkippedAndSaysSo) {
    for (bool tracing : {true, false}) {
        SCOPED_TRACE(tracing);
        rt::TraceCapture traces;
        rt::setTraceEnabled(tracing);  // off as in release mode
        // The missing semicolon makes this one fail to compile.
        auto broken = std::make_shared<InlineShader>("void main() { gl_FragColor = vec4(1.0) }");
        // This one compiles, but the vertex shader has no vOther to feed it, so it fails at
        // linking. The two cover both stages of building a program.
        auto unlinked = std::make_shared<InlineShader>(
            "precision mediump float;\nvarying vec2 vOther;\nvoid main() { gl_FragColor = vec4(vOther, 0.0, 1.0); }\n");
        EXPECT_FALSE(broken->model->valid());
        EXPECT_FALSE(unlinked->model->valid());
        auto invert = std::make_shared<InvertShader>();
        // The valid pass stands between two broken ones, so both a skipped first pass and a
        // skipped last one must still leave a complete chain.
        expectFormula(run({broken->model, invert->model, unlinked->model}), [](Rgba c, int) {
            return Rgba{1 - c.r, 1 - c.g, 1 - c.b, c.a};
        });
        const auto frame = testFrame();
        // Compared exactly, without the one-step tolerance, since no effect touches the pixels.
        EXPECT_EQ(run({broken->model}), frame) << "nothing valid: the frame passes through";
        EXPECT_EQ(rt::traceEnabled(), tracing);
        const std::string text = traces.text();
        if (!tracing) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("From source:\nvoid main()"), std::string::npos) << text;
        EXPECT_NE(text.find("VALIDATE_STATUS: false"), std::string::npos) << text;
        EXPECT_NE(text.find("ERROR: "), std::string::npos) << text;
        EXPECT_NE(text.find("is skipped"), std::string::npos) << text;
        // A property the effect doesn't have reads as -1.
        EXPECT_EQ(broken->getProperty("amount"), -1);
    }
}

TEST_F(Shaders, UniformsQueueTheirChangesAndTweenInLogicSteps) {
    auto tint = std::make_shared<TintShader>(0, 2.0);
    auto& pass = *tint->model;
    // The constructor queues its own starting values; emptying the queue lets the counts below
    // start from zero.
    pass.changedUniforms.clear();
    for (double v : {0.1, 0.2, 0.3}) tint->setAmount(v);
    // Each call adds an entry, even for a uniform that is already queued. All the entries refer to
    // the same uniform, so the value read back is the latest, 0.3.
    ASSERT_EQ(pass.changedUniforms.size(), 3u);
    EXPECT_EQ(pass.changedUniforms[0], pass.changedUniforms[2]);
    EXPECT_DOUBLE_EQ(tint->getProperty("amount"), 0.3);
    // Setting an unknown name is ignored: it creates no property and queues nothing.
    tint->setProperty("nothing", 4);
    EXPECT_EQ(tint->getProperty("nothing"), -1);
    EXPECT_EQ(pass.changedUniforms.size(), 3u);
    // Drawing sends the queued values to the program and empties the queue.
    run({tint->model});
    EXPECT_TRUE(pass.changedUniforms.empty());

    tint->setAmount(2);
    tint->tweenProperty("amount", 0.5);
    // 50 steps of 10 are half of the tween's default length, so the value is halfway from 2 to
    // 0.5, at 1.25.
    for (int i = 0; i < 50; ++i) tindral::utils::motion::TweenManager::update(10);
    EXPECT_NEAR(tint->getProperty("amount"), 1.25, 1e-9);
    tint->tweenProperty("amount", 0.5);  // restarts from where it is
    // The second tween runs its full length again from 1.25, so it takes 100 steps to arrive, not
    // the 50 the first one had left.
    for (int i = 0; i < 100; ++i) tindral::utils::motion::TweenManager::update(10);
    EXPECT_DOUBLE_EQ(tint->getProperty("amount"), 0.5);
    // A tween needs a starting value, so a property that was never set gets none.
    tint->tweenProperty("never set", 1);
    EXPECT_EQ(pass.uniformTweens.count("never set"), 0u);

    auto array = std::make_shared<rt::Array<rt::Float>>();
    tint->setProperty("red", rt::Dynamic(array));  // empty: sent as nothing
    run({tint->model});
    EXPECT_EQ(PostProcess::vertices().size(), 24u);
}

TEST_F(Shaders, ShaderFilesAreFragmentSourcesOrXmlDescriptions) {
    TempFolder folder;
    // As a std::string it can be joined with the XML around it in the table below.
    const std::string invert = InvertShader::SOURCE;
    struct File {
        const char* name;
        std::string text;
        const char* error;  // empty: it builds an invert pass
    };
    // The content decides how a file is read, not only its name: ".glslx" holds bare fragment
    // source and still builds. In the XML forms the root may have any name and the vertex part may
    // be left out. Whitespace around the CDATA is accepted, but a comment beside it, an empty
    // element or a nested one is an error.
    const File files[] = {
        {"plain.frag", invert, ""},
        {".glslx", invert, ""},
        {"both.glslx",
         "<shader><vertex><![CDATA[" + PostProcess::vertexShader + "]]></vertex>\n  <fragment>\n    <![CDATA[" + invert +
             "]]>\n  </fragment></shader>",
         ""},
        {"fragment.glslx", "<any><fragment><![CDATA[" + invert + "]]></fragment></any>", ""},
        {"comment.glslx", "<s><fragment><!-- x --><![CDATA[" + invert + "]]></fragment></s>",
         "fragment does not only have data"},
        {"missing.glslx", "<s><vertex>x</vertex></s>", "s is missing element fragment"},
        {"empty.glslx", "<s><fragment></fragment></s>", "fragment does not have data"},
        {"element.glslx", "<s><fragment><b/></fragment></s>", "Bad node type, unexpected Element"},
        {"broken.glslx", "<s><fragment>", "?"},
    };
    std::string manifest = R"({"assets": [)";
    for (const File& f : files) {
        // Creating the folder again for each later file does nothing.
        std::filesystem::create_directories(folder.path() + "/assets/data");
        std::ofstream(folder.path() + "/assets/data/" + f.name) << f.text;
        // The comma goes before each entry but the first, which is recognised by the manifest
        // still ending in its opening bracket.
        manifest += std::string(manifest.back() == '[' ? "" : ",") + R"({"path": "assets/data/)" + f.name +
                    R"(", "type": "text"})";
    }
    manifest += "]}";
    std::string why;
    auto library = platform::AssetLibrary::fromManifest(manifest, folder.path() + "/", &why);
    ASSERT_TRUE(library) << why;
    // The effect is given only a file name, so its file has to be found through the global
    // registry, under assets/data.
    platform::Assets::registerLibrary("default", library);
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        if (*f.error == 0) {
            ExternalShader shader(f.name);
            // Checked before drawing, so that a failed build is reported as such and not as wrong
            // pixels.
            EXPECT_TRUE(shader.model->valid());
            expectFormula(run({shader.model}), [](Rgba c, int) { return Rgba{1 - c.r, 1 - c.g, 1 - c.b, c.a}; });
        } else {
            try {
                ExternalShader shader(f.name);
                ADD_FAILURE() << "no error";
            } catch (const rt::TextError& e) {
                // For broken XML the wording is left open; it is enough that a TextError is
                // thrown.
                if (std::string(f.error) != "?") {
                    EXPECT_EQ(e.text, f.error);
                }
            }
        }
    }
    // The registry outlives the test while the temporary folder doesn't, so the library must not
    // stay registered.
    platform::Assets::reset();
}

TEST_F(Shaders, APassGivesBackItsGlObjectsWhenItGoes) {
    // Kept outside the block, because the names are tested again after the effect that owned them
    // is gone.
    GLuint program = 0, texture = 0, buffer = 0;
    {
        auto invert = std::make_shared<InvertShader>();
        // GL reports a texture or buffer name as an object only once it has been bound, so the
        // pass has to draw before the checks below can hold.
        run({invert->model});
        // The presenter keeps the chain it was given. Without emptying it, the pass could outlive
        // the block and its objects would still be there.
        presenter->setPassChain({});
        program = invert->model->fullScreenShader->program->id();
        texture = invert->model->texture->id();
        buffer = invert->model->buffer->buffer();
        EXPECT_TRUE(glIsProgram(program));
        EXPECT_TRUE(glIsTexture(texture));
        EXPECT_TRUE(glIsBuffer(buffer));
    }
    // A deleted program still counts as one while it is in use, so this also shows that it is no
    // longer the current program.
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsBuffer(buffer));
}

// Scripts make effects by class name, with the constructors' defaults for what they leave out.
// Made with no arguments, in code or by name, each effect starts every uniform its constructor sets at the same
// documented value.
TEST_F(Shaders, EffectsMadeWithoutArgumentsStartTheirUniformsAtTheirDefaults) {
    // An effect's class name, a function making it in code, and the value expected for each
    // uniform.
    struct Start {
        const char* kind;
        std::function<std::shared_ptr<BasicShader>()> make;
        std::vector<std::pair<const char*, double>> uniforms;
    };
    const Start starts[] = {
        {"BlurShader", [] { return std::make_shared<BlurShader>(); }, {{"radius", 2}, {"dirx", 1}, {"diry", 1}}},
        {"CSBShader",
         [] { return std::make_shared<CSBShader>(); },
         {{"contrast", 1}, {"brightness", 1}, {"saturation", 1}}},
        {"GrainShader",
         [] { return std::make_shared<GrainShader>(); },
         {{"grainamount", 0.05}, {"colored", 0}, {"coloramount", 0.6}, {"grainsize", 1.6}, {"lumamount", 1}}},
        {"BloomShader",
         [] { return std::make_shared<BloomShader>(); },
         {{"currPixelWeight", 0.25},
          {"neighborPixelWeight", 0.004},
          {"sampleX", 4},
          {"sampleY", 3},
          {"lowThreshold", 0.4},
          {"mediumThreshold", 0.6},
          {"lowMultiplier", 0.012},
          {"mediumMultiplier", 0.009},
          {"highMultiplier", 0.0075}}},
        {"ScanlineShader", [] { return std::make_shared<ScanlineShader>(); }, {{"scale", 1}}},
        {"SharpenShader", [] { return std::make_shared<SharpenShader>(); }, {{"amount", 2}}},
        {"HueShader", [] { return std::make_shared<HueShader>(); }, {{"hue", 0}}},
        {"TintShader",
         [] { return std::make_shared<TintShader>(0); },
         {{"amount", 1}, {"red", 0}, {"green", 0}, {"blue", 0}}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.kind);
        // The empty argument list makes the script side fill in its own defaults, which are
        // separate from the C++ ones; checking both keeps them from drifting apart.
        const auto byName = rt::ClassRegistry::createInstance(std::string("com.tindral.graphics.shaders.") + start.kind,
                                                              std::vector<rt::Dynamic>{});
        const auto made = std::dynamic_pointer_cast<BasicShader>(byName);
        ASSERT_TRUE(made);
        const auto inCode = start.make();
        for (const auto& [uniform, value] : start.uniforms) {
            // An unknown uniform reads as -1, which no row expects, so a misspelt name fails here
            // too.
            EXPECT_DOUBLE_EQ(made->getProperty(uniform), value) << uniform << " by name";
            EXPECT_DOUBLE_EQ(inCode->getProperty(uniform), value) << uniform << " in code";
        }
    }
}

TEST_F(Shaders, EffectsAreMadeAndDrivenByName) {
    const rt::Class* basic = rt::ClassRegistry::find("com.tindral.graphics.shaders.BasicShader");
    ASSERT_TRUE(basic);
    // The order of the names is part of the comparison, for the fields as for the methods.
    EXPECT_EQ(basic->listFields(), (std::vector<std::string>{"multipassParent", "multipassTarget", "model"}));
    EXPECT_EQ(basic->listMethods(), (std::vector<std::string>{"setProperty", "getProperty", "tweenProperty", "enable",
                                                              "disable", "setTimeScale", "combine"}));
    const std::vector<std::pair<const char*, std::vector<std::string>>> kinds = {
        {"ExternalShader", {}},
        {"InlineShader", {}},
        {"GrayscaleShader", {}},
        {"InvertShader", {}},
        {"SepiaShader", {}},
        {"TintShader", {"setAmount", "setColor"}},
        {"CSBShader", {"setContrast", "setBrightness", "setSaturation"}},
        {"HueShader", {"setHue"}},
        {"ScanlineShader", {"setScale"}},
        {"SharpenShader", {"setAmount"}},
        {"BlurShader", {"setRadius", "setDirectionX", "setDirectionY"}},
        {"BloomShader", {}},
        {"GrainShader",
         {"enableColor", "disableColor", "setGrainAmount", "setColorAmount", "setGrainSize", "setLuminance"}},
    };
    for (const auto& [kind, own] : kinds) {
        const rt::Class* cls = rt::ClassRegistry::find(std::string("com.tindral.graphics.shaders.") + kind);
        ASSERT_TRUE(cls) << kind;
        EXPECT_EQ(cls->parent(), basic) << kind;
        auto methods = cls->listMethods();
        // A class lists its own methods before the inherited ones, so cutting the list to the
        // expected length leaves just its own. A list that is too short is padded with empty names
        // and fails the comparison.
        methods.resize(own.size());
        EXPECT_EQ(methods, own) << kind;
    }

    auto make = [](const char* kind, std::vector<rt::Dynamic> args) {
        return rt::Dynamic(
            rt::ClassRegistry::createInstance(std::string("com.tindral.graphics.shaders.") + kind, args));
    };
    // Calls the method by name as a script would, so the reflection path is tested along with the
    // value.
    auto property = [](const rt::Dynamic& effect, const char* name) {
        std::vector<rt::Dynamic> args = {rt::Dynamic(name)};
        return rt::reflect::callMethod(effect, "getProperty", args).toFloat();
    };
    // Only the radius is given; both directions must take their default of 1.
    const rt::Dynamic blur = make("BlurShader", {rt::Dynamic(3)});
    EXPECT_EQ(property(blur, "radius"), 3);
    EXPECT_EQ(property(blur, "dirx"), 1);
    EXPECT_EQ(property(blur, "diry"), 1);
    // The angle is in degrees unless the second argument is false, and the uniform holds radians:
    // 180 is stored as pi, while 1 with false stays 1.
    EXPECT_NEAR(property(make("HueShader", {rt::Dynamic(180)}), "hue"), M_PI, 1e-9);
    EXPECT_NEAR(property(make("HueShader", {rt::Dynamic(1), rt::Dynamic(false)}), "hue"), 1, 1e-9);
    // The colour is split into channels from 0 to 1: 0xFF gives a red of 1 and 0x80 a green of 128
    // / 255. The amount left out becomes 1.
    const rt::Dynamic tint = make("TintShader", {rt::Dynamic(0xFF8000)});
    EXPECT_EQ(property(tint, "red"), 1);
    EXPECT_NEAR(property(tint, "green"), 128 / 255.0, 1e-9);
    EXPECT_EQ(property(tint, "amount"), 1);
    EXPECT_DOUBLE_EQ(property(make("GrainShader", {}), "grainsize"), 1.6);
    // create() sets only the property it is told to, so the contrast stays at 1.
    std::vector<rt::Dynamic> kindAndValue = {rt::Dynamic("saturation"), rt::Dynamic(0)};
    const rt::Dynamic grey =
        rt::ClassRegistry::find("com.tindral.graphics.shaders.CSBShader")->callStatic("create", kindAndValue);
    EXPECT_EQ(property(grey, "saturation"), 0);
    EXPECT_EQ(property(grey, "contrast"), 1);

    std::vector<rt::Dynamic> other = {tint};
    // Both ends of the link must be readable by name, and reading multipassTarget must give the
    // effect itself and not its weak reference.
    EXPECT_EQ(rt::reflect::callMethod(blur, "combine", other), tint);
    EXPECT_EQ(rt::reflect::field(blur, "multipassTarget"), tint);
    EXPECT_EQ(rt::reflect::field(tint, "multipassParent"), blur);
}

}  // namespace
