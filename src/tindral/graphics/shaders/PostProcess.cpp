/*
 * Loads shader sources, builds full-screen passes from them and runs the passes as a chain over
 * the presented frame. Construction settles the two stage texts first and then creates the GL
 * objects, if a context is current. Uniform values are kept by name in shared records; setters and
 * tweens change a record and queue it, and the next draw sends the queue to the program. Each
 * pass's texture holds its own input, filled by the pass before it, so the chain binds the next
 * pass's texture, or the back buffer for the last, before it draws.
 */
#include "tindral/graphics/shaders/PostProcess.h"

#include <pugixml.hpp>

#include "platform/app/App.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/gl/Context.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/GLPresenter.h"
#include "platform/gl/Program.h"
#include "platform/gl/ShaderPrelude.h"
#include "platform/gl/Texture.h"
#include "runtime/ArrayBase.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/graphics/shaders/BasicShader.h"
#include "tindral/graphics/shaders/Shader.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::shaders {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/graphics/shaders/PostProcess", "com.tindral.graphics.shaders.PostProcess"};

// Empty text counts as blank too.
bool blank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    return true;
}

const char* kindName(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_element: return "Element";
        case pugi::node_pcdata: return "PCData";
        case pugi::node_cdata: return "CData";
        case pugi::node_comment: return "Comment";
        case pugi::node_doctype: return "DocType";
        case pugi::node_pi:
        case pugi::node_declaration: return "ProcessingInstruction";
        default: return "Document";
    }
}

// The source a stage element holds: its only text, or one CDATA section with blank text around it.
std::string stageSource(const pugi::xml_node& element) {
    const std::string name = element.name();
    auto first = element.first_child();
    if (!first) throw rt::TextError(name + " does not have data");
    // A lone text or CDATA child is returned as it stands, even when it is only spaces; a lone
    // comment or element is an error.
    if (!first.next_sibling()) {
        if (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata) return first.value();
        throw rt::TextError(std::string("Bad node type, unexpected ") + kindName(first.type()));
    }
    std::string source;
    int sections = 0;
    for (auto child : element.children()) {
        if (child.type() == pugi::node_pcdata && blank(child.value())) continue;
        // The counter moves only for CDATA children, so a second section fails this test and
        // throws below, as do a comment, an element or text that is not blank.
        if (child.type() == pugi::node_cdata && sections++ == 0) {
            source = child.value();
            continue;
        }
        throw rt::TextError(name + " does not only have data");
    }
    if (sections == 0) throw rt::TextError(name + " does not only have data");
    return source;
}

void sourcesOfFile(const std::string& name, std::string& vertex, std::string& fragment) {
    // Text that cannot be found becomes an empty string: a plain source then carries on with an
    // empty fragment stage, while a description fails in the parser.
    const std::string text = platform::Assets::getText(name).value_or("");
    // The rule reads the file's own name, so that a file called ".glslx" in a folder is a plain source too.
    const std::string file = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    const std::string ending = ".glslx";
    if (file.size() <= ending.size() || file.compare(file.size() - ending.size(), ending.size(), ending) != 0) {
        fragment = text;
        return;
    }
    pugi::xml_document doc;
    // By default pugixml drops whitespace-only text and comments. Both are kept here so that
    // stageSource can judge them, and a comment beside the source is reported.
    const auto parsed = doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments);
    if (!parsed) throw rt::TextError(parsed.description());
    const auto root = doc.document_element();
    if (!root) throw rt::TextError("no element");
    // Without a vertex element the caller's text stays, which is the default vertex stage.
    if (auto v = root.child("vertex")) vertex = stageSource(v);
    auto f = root.child("fragment");
    if (!f) throw rt::TextError(std::string(root.name()) + " is missing element " + "fragment");
    fragment = stageSource(f);
}

std::shared_ptr<platform::Stage> engineStage() {
    return Engine::stage;
}

}  // namespace

const std::string PostProcess::vertexShader = platform::gl::GLPresenter::VERTEX_SHADER;

bool PostProcess::isSupported() {
    return platform::gl::Context::current() != nullptr;
}

std::vector<rt::Float> PostProcess::vertices() {
    return {std::begin(platform::gl::FullScreenQuad::VERTICES), std::end(platform::gl::FullScreenQuad::VERTICES)};
}

PostProcess::PostProcess(BasicShader* effect, const std::string& source, bool literal) : basicShader(effect) {
    std::string vertex = vertexShader, fragment;
    // File errors come before any GL work, so a bad description throws whether or not GL is there.
    if (literal)
        fragment = source;
    else
        sourcesOfFile(source, vertex, fragment);
    // Without a context the pass exists but has no program or quad, so valid() is false and
    // setUniform keeps nothing.
    if (!isSupported()) return;
    rebuild();
    // An incomplete framebuffer is only traced here; valid() tests it again, and chain leaves such
    // a pass out.
    if (framebuffer && !framebuffer->complete()) {
        const unsigned status = framebuffer->status();
        rt::trace(HERE.at(0, "new"),
                  status == platform::gl::Framebuffer::INCOMPLETE_ATTACHMENT ? "FRAMEBUFFER_INCOMPLETE_ATTACHMENT"
                  : status == platform::gl::Framebuffer::UNSUPPORTED         ? "GL_FRAMEBUFFER_UNSUPPORTED"
                                                                     : "Check frame buffer: " + std::to_string(status));
    }
    buffer = std::make_unique<platform::gl::FullScreenQuad>();
    // The flag in each pair marks the fragment stage.
    fullScreenShader = std::make_shared<Shader>(std::vector<Shader::Source>{{vertex, false}, {fragment, true}});
    imageUniform = fullScreenShader->uniform(platform::gl::IMAGE_SAMPLER);
    timeUniform = fullScreenShader->uniform("uTime");
    resolutionUniform = fullScreenShader->uniform("uResolution");
    resolutionUsUniform = fullScreenShader->uniform("uResolutionUs");
    vertexSlot = fullScreenShader->attribute(platform::gl::VERTEX_ATTRIBUTE);
    texCoordSlot = fullScreenShader->attribute(platform::gl::TEX_COORD_ATTRIBUTE);
}

// Defined here because the unique_ptr members point to types the header only declares, and
// deleting them needs the full types.
PostProcess::~PostProcess() = default;

bool PostProcess::valid() const {
    return fullScreenShader && fullScreenShader->valid() && buffer && (!framebuffer || framebuffer->complete());
}

// The mark lasts until the chain has drawn this pass.
void PostProcess::capture() {
    captured = true;
}

void PostProcess::rebuild() {
    int width = 0, height = 0;
    if (auto st = engineStage()) {
        if (const auto& layout = st->frameLayout()) {
            width = layout->width;
            height = layout->height;
        } else {
            width = st->windowWidth();
            height = st->windowHeight();
        }
    }
    texture.reset();
    // Without a stage, or with a window of no size, the texture is still at least 1 by 1.
    createTexture(std::max(width, 1), std::max(height, 1));
}

void PostProcess::createTexture(rt::Int width, rt::Int height) {
    if (!isSupported()) return;
    // The framebuffer was built on the old texture, so it goes first.
    framebuffer.reset();
    texture = std::make_unique<platform::gl::Texture>(width, height);
    framebuffer = std::make_unique<platform::gl::Framebuffer>(*texture);
}

// Called on the next pass to make it the target of the current one. The texture is made anew only
// when the frame's size has changed, for instance after a window resize.
void PostProcess::ensureTexture(int width, int height) {
    if (!texture || texture->width() != width || texture->height() != height) createTexture(width, height);
    if (framebuffer) framebuffer->bind();
}

// The caller must bind the target beforehand, since the clear and the draw go to whatever is
// bound.
void PostProcess::renderGL(const platform::gl::Texture& input) {
    if (!valid()) return;
    platform::gl::Framebuffer::clear(0, 0, 0, 1);
    // Time moves on once per draw of this pass, so a timeScale of 0 freezes its animation, and a
    // pass that is not drawn stands still.
    time += timeScale * Engine::elapsedTime;
    fullScreenShader->bind();
    input.bind(0);
    using P = platform::gl::Program;
    P::uniform1i(imageUniform, 0);
    P::uniform1f(timeUniform, static_cast<float>(time));
    const rt::Float w = input.width(), h = input.height();
    P::uniform2f(resolutionUniform, static_cast<float>(w), static_cast<float>(h));
    // The frame's pixels are root pixels times its scale in the window: back to the game's logical pixels.
    rt::Float layoutX = 1, layoutY = 1;
    if (auto st = engineStage(); st && st->frameLayout()) {
        layoutX = st->frameLayout()->scaleX;
        layoutY = st->frameLayout()->scaleY;
    }
    const rt::Float ux = Engine::screenScaleX * Engine::SCALE, uy = Engine::screenScaleY * Engine::SCALE;
    // A frame 960 wide with a layout scale of 1 and a screen scale of 1.5 gives 640 logical
    // pixels. A scale of zero or less would spoil the division, so the frame's own size is used.
    P::uniform2f(resolutionUsUniform, static_cast<float>(rt::toInt(ux > 0 ? w * layoutX / ux : w)),
                 static_cast<float>(rt::toInt(uy > 0 ? h * layoutY / uy : h)));
    // A GL program keeps its uniform values between draws, so only changed ones are sent. The
    // queue is emptied from the back, which is harmless to the result: a uniform set twice is
    // queued twice, but both entries share one record holding the latest value.
    for (size_t n = changedUniforms.size(); n > 0; --n) {
        const auto record = changedUniforms.back();
        changedUniforms.pop_back();
        if (auto array = record->value.as<rt::ArrayBase>()) {
            // An empty array sends nothing, so the program keeps the values it had.
            if (array->length() == 0) continue;
            std::vector<float> values;
            for (rt::Int i = 0; i < array->length(); ++i) values.push_back(static_cast<float>(array->getDynamic(i).toFloat()));
            P::uniform1fv(record->id, values.data(), static_cast<int>(values.size()));
        } else {
            P::uniform1f(record->id, static_cast<float>(record->value.toFloat()));
        }
    }
    buffer->draw(vertexSlot, texCoordSlot);
    platform::gl::Texture::unbind(0);
    P::useNone();
}

// The location is looked up on first use and kept in the record. A name the program does not have,
// or any name when there is no program, is dropped silently, and getUniform then answers -1. Later
// calls change the same record in place, which is what lets a running tween and the queue see the
// new value.
void PostProcess::setUniform(const std::string& name, const rt::Dynamic& value) {
    auto found = uniforms.find(name);
    std::shared_ptr<Uniform> record;
    if (found != uniforms.end()) {
        record = found->second;
        record->value = value;
    } else {
        const rt::Int location = fullScreenShader ? fullScreenShader->uniform(name) : UNIFORM_NOT_FOUND;
        if (location == UNIFORM_NOT_FOUND) return;
        record = std::make_shared<Uniform>(Uniform{location, value});
        uniforms[name] = record;
    }
    changedUniforms.push_back(record);
}

rt::Float PostProcess::getUniform(const std::string& name) const {
    auto found = uniforms.find(name);
    return found == uniforms.end() ? -1 : found->second->value.toFloat();
}

// Works only on a uniform set before, because the tween starts from the recorded value; otherwise
// the call does nothing.
void PostProcess::tweenUniform(const std::string& name, rt::Float target, rt::Float duration,
                               std::shared_ptr<utils::motion::EasingFunction> easing) {
    auto found = uniforms.find(name);
    if (found == uniforms.end()) return;
    auto record = found->second;
    auto& tween = uniformTweens[name];
    // One tween per name is kept and reused, so the update callback is attached once and a new
    // call redirects the same tween.
    if (!tween) {
        tween = std::make_shared<utils::motion::TweenFloat>();
        // The pass owns the tween and the tween owns the callback, so strong pointers here would
        // form a cycle and neither would be freed. Getting the weak pointer to the pass requires
        // that a shared_ptr already owns it.
        std::weak_ptr<utils::motion::TweenFloat> weakTween = tween;
        std::weak_ptr<PostProcess> weakPass = std::static_pointer_cast<PostProcess>(shared_from_this());
        tween->doOnUpdate(rt::Function::fromLambda([weakTween, weakPass, record] {
            auto t = weakTween.lock();
            auto pass = weakPass.lock();
            if (!t || !pass) return;
            // Each step writes the record and queues it, so the value reaches the program at the
            // next draw and replaces one set by hand meanwhile.
            record->value = t->value;
            pass->changedUniforms.push_back(record);
        }));
    }
    // The duration is given in seconds and passed on in milliseconds: 0.5 becomes 500.
    tween->tween(record->value.toFloat(), target, std::move(easing), rt::toInt(duration * 1000));
}

std::function<void(platform::gl::GLPresenter&, const platform::gl::Texture&)> PostProcess::chain(
    const std::vector<std::shared_ptr<PostProcess>>& passes) {
    // A pass refers to its effect by a plain pointer, so the effect is held beside it for as long
    // as the chain exists.
    struct Held {
        std::shared_ptr<PostProcess> pass;
        std::shared_ptr<rt::Object> effect;
    };
    std::vector<Held> run;
    for (const auto& pass : passes) {
        if (!pass) continue;
        if (!pass->valid()) {
            rt::trace(HERE.at(0, "install"), "A shader pass whose program did not build is skipped.");
            continue;
        }
        // Locking the weak pointer gives null, not an exception, when no shared_ptr owns the
        // effect.
        std::shared_ptr<rt::Object> effect = pass->basicShader ? pass->basicShader->weak_from_this().lock() : nullptr;
        run.push_back({pass, effect});
    }
    if (run.empty()) return {};
    return [run](platform::gl::GLPresenter& presenter, const platform::gl::Texture& frame) {
        const platform::gl::Texture* input = &frame;
        // With passes A and B, A reads the frame and draws into B's texture, then B reads that
        // texture and draws to the back buffer. A single pass goes straight from the frame to the
        // back buffer.
        for (size_t i = 0; i < run.size(); ++i) {
            PostProcess& pass = *run[i].pass;
            const bool last = i + 1 == run.size();
            PostProcess* next = last ? nullptr : run[i + 1].pass.get();
            if (next)
                next->ensureTexture(frame.width(), frame.height());
            else
                presenter.bindBackBuffer();
            pass.renderGL(*input);
            pass.captured = false;
            if (next) input = next->texture.get();
        }
    };
}

void PostProcess::install(const std::vector<std::shared_ptr<PostProcess>>& passes) {
    // The chain is built even when no app is running, so skipped passes are still traced.
    auto run = chain(passes);
    if (auto* app = platform::App::current()) app->setPassChain(run);
}

}  // namespace tindral::graphics::shaders
