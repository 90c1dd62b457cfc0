#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "runtime/Dynamic.h"
#include "runtime/Types.h"

namespace platform::gl {
class Framebuffer;
class FullScreenQuad;
class GLPresenter;
class Texture;
}  // namespace platform::gl
namespace tindral::utils::motion {
class EasingFunction;
class TweenFloat;
}  // namespace tindral::utils::motion

namespace tindral::graphics::shaders {

class BasicShader;
class Shader;

// One full-screen shader pass over the frame. The renderer draws the display list into a CPU frame; the GL
// presenter uploads it and runs the installed passes in order (install): the first pass reads the frame, each
// later one the texture the pass before it drew into, and the last one draws onto the screen. A pass whose
// program did not build is skipped, so the frame passes through it unchanged.
//
// Every fragment stage gets "vTexCoord", "uImage0" (unit 0), "uTime" (ms at time scale 1), "uResolution" (the
// frame in pixels) and "uResolutionUs" (the frame in the game's logical pixels); other uniforms are floats or
// float arrays set by name.
class PostProcess : public platform::Sprite {
public:
    static constexpr rt::Int UNIFORM_NOT_FOUND = -1;
    static inline const std::string CONTEXT_LOST = "glcontextlost";
    static inline const std::string CONTEXT_RESTORED = "glcontextrestored";
    // The default vertex stage: aVertex and aTexCoord in, vTexCoord out.
    static const std::string vertexShader;

    // Whether passes can be built and run here: a GL context is current on this thread.
    static bool isSupported();
    // The full-screen quad: six vertices of (x, y, u, v).
    static std::vector<rt::Float> vertices();

    // A uniform set by name: its location and the value last set (a number or an array of numbers).
    struct Uniform {
        rt::Int id = UNIFORM_NOT_FOUND;
        rt::Dynamic value;
    };

    // With literal, source is the fragment stage's text; otherwise the name of a shader file read through the
    // asset library: a name longer than six characters ending in ".glslx" is an XML description with an
    // optional "vertex" and a "fragment" element, any other the fragment source. A malformed description
    // throws rt::TextError.
    PostProcess(BasicShader* effect, const std::string& source, bool literal = false);
    ~PostProcess() override;

    // The frame of this draw goes into this pass (the engine calls it on the first pass at the end of drawing).
    void capture();
    // Draws `input` through the program into the bound target, cleared to opaque black first.
    void renderGL(const platform::gl::Texture& input);
    void setUniform(const std::string& name, const rt::Dynamic& value);
    rt::Float getUniform(const std::string& name) const;
    void tweenUniform(const std::string& name, rt::Float target, rt::Float duration = 1.0,
                      std::shared_ptr<utils::motion::EasingFunction> easing = nullptr);
    // A new texture at the frame's size.
    void rebuild();
    void createTexture(rt::Int width, rt::Int height);
    // A linked program and, once made, a complete framebuffer.
    bool valid() const;

    bool renderedByCairo() const override { return false; }

    // Runs the passes, in order, for the frames the presenter shows from now on; the valid ones only (a trace,
    // even in release mode, names each one skipped). An empty list shows the frame as it is. The chain holds
    // the passes and their effects while it is installed.
    static void install(const std::vector<std::shared_ptr<PostProcess>>& passes);
    // The same chain, for a presenter of one's own.
    static std::function<void(platform::gl::GLPresenter&, const platform::gl::Texture&)> chain(
        const std::vector<std::shared_ptr<PostProcess>>& passes);

    std::unique_ptr<platform::gl::Texture> texture;
    std::shared_ptr<Shader> fullScreenShader;
    std::unique_ptr<platform::gl::FullScreenQuad> buffer;
    // The effect that made the pass and owns it (an observer: the effect outlives its pass's use).
    BasicShader* basicShader = nullptr;
    rt::Float time = 0;
    rt::Float timeScale = 1.0;
    rt::Int vertexSlot = -1;
    rt::Int texCoordSlot = -1;
    rt::Int imageUniform = -1;
    rt::Int resolutionUniform = -1;
    rt::Int resolutionUsUniform = -1;
    rt::Int timeUniform = -1;
    std::map<std::string, std::shared_ptr<Uniform>> uniforms;
    std::vector<std::shared_ptr<Uniform>> changedUniforms;
    std::map<std::string, std::shared_ptr<utils::motion::TweenFloat>> uniformTweens;
    bool captured = false;

private:
    void ensureTexture(int width, int height);
    std::unique_ptr<platform::gl::Framebuffer> framebuffer;
};

}  // namespace tindral::graphics::shaders
