/*
 * Passes an effect's properties on to its single pass, hands that pass to the engine and links
 * effects into chains. Without a pass the property calls do nothing, so a kind has to call
 * makeModel before it sets any uniform.
 */
#include "tindral/graphics/shaders/BasicShader.h"

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/utils/motion/EasingFunction.h"

namespace tindral::graphics::shaders {

BasicShader::~BasicShader() = default;

// A second call starts a fresh pass; values set on the former one are not carried over.
void BasicShader::makeModel(const std::string& source, bool literal) {
    model = std::make_shared<PostProcess>(this, source, literal);
}

void BasicShader::setProperty(const std::string& name, const rt::Dynamic& value) {
    if (model) model->setUniform(name, value);
}

rt::Float BasicShader::getProperty(const std::string& name) const {
    // -1 also stands for "no pass", so callers cannot tell it from a uniform holding -1.
    return model ? model->getUniform(name) : -1;
}

void BasicShader::tweenProperty(const std::string& name, rt::Float target, rt::Float duration,
                                std::shared_ptr<utils::motion::EasingFunction> easing) {
    if (model) model->tweenUniform(name, target, duration, std::move(easing));
}

void BasicShader::enable() {
    if (Engine::engine && model) Engine::engine->addShader(model);
}

void BasicShader::disable() {
    if (Engine::engine) Engine::engine->clearShaders();
}

void BasicShader::setTimeScale(rt::Float value) {
    if (model) model->timeScale = value;
}

std::shared_ptr<BasicShader> BasicShader::combine(const std::shared_ptr<BasicShader>& other) {
    // Returns before either link is touched, so an existing chain stays as it was.
    if (!other) return nullptr;
    multipassTarget = other;
    // shared_from_this needs an effect already owned by a shared_ptr, so combine cannot be called
    // from a constructor.
    other->multipassParent = std::static_pointer_cast<BasicShader>(shared_from_this());
    return other;
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::BasicShader)
    RT_FIELD(multipassParent);
    // The weak link is handed out as a strong reference, or null once that effect is gone. Setting
    // it changes this side only, whereas combine sets both.
    table.accessors(
        "multipassTarget", [](Self& s) { return rt::Dynamic(s.multipassTarget.lock()); },
        [](Self& s, const rt::Dynamic& v) { s.multipassTarget = v.as<Self>(); });
    RT_FIELD(model);
    RT_METHOD(setProperty);
    RT_METHOD(getProperty);
    RT_METHOD_DEFAULTS(tweenProperty, 1.0, nullptr);
    RT_METHOD(enable);
    RT_METHOD(disable);
    RT_METHOD(setTimeScale);
    RT_METHOD(combine);
RT_CLASS_END()
