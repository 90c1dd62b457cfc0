#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils::motion {
class EasingFunction;
}

namespace tindral::graphics::shaders {

class PostProcess;

// A uniform of a kind's fragment stage that the kind sets by name, and the value its constructor starts it at
// when the caller gives none.
struct ShaderUniform {
    const char* name;
    rt::Float start;
};

// An effect a script switches on to run a full-screen shader over the game. It owns one pass (model), forwards
// its properties to the pass's uniforms and chains effects: A.combine(B).combine(C).enable() runs A, then B, then
// C onto the screen. Made by its kinds, which build the pass from their fragment stage.
class BasicShader : public rt::Object {
public:
    RT_CLASS()

    BasicShader() = default;
    ~BasicShader() override;

    void setProperty(const std::string& name, const rt::Dynamic& value);
    rt::Float getProperty(const std::string& name) const;
    void tweenProperty(const std::string& name, rt::Float target, rt::Float duration = 1.0,
                       std::shared_ptr<utils::motion::EasingFunction> easing = nullptr);
    // Installs the chain that ends with this effect, replacing any other.
    void enable();
    // Removes every installed pass, not only this effect's.
    void disable();
    void setTimeScale(rt::Float value);
    // This effect's pass draws into other's; returns other. Null changes nothing and gives null.
    std::shared_ptr<BasicShader> combine(const std::shared_ptr<BasicShader>& other);

    // The effect whose pass runs before this one (held: a chain is kept alive by its last effect).
    std::shared_ptr<BasicShader> multipassParent;
    // The effect whose pass runs after this one (an observer: its parent link holds this one).
    std::weak_ptr<BasicShader> multipassTarget;
    std::shared_ptr<PostProcess> model;

protected:
    void makeModel(const std::string& source, bool literal);
    void setUniform(const ShaderUniform& uniform, const rt::Dynamic& value) { setProperty(uniform.name, value); }
};

}  // namespace tindral::graphics::shaders
