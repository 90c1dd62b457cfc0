#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Trace.h"
#include "runtime/Types.h"

namespace platform::gl {
class Program;
}

namespace tindral::graphics::shaders {

// One GLSL program built from stage sources in order. A stage that does not compile ends the build (the rest
// is not compiled, the program not linked); failures are traced, even in release mode, and leave the program
// invalid, so that its pass is skipped rather than drawing nothing useful.
class Shader : public rt::Object {
public:
    struct Source {
        std::string src;
        bool fragment = false;
    };

    explicit Shader(const std::vector<Source>& sources);
    ~Shader() override;

    // A compiled stage, or 0 when the source does not compile (the failed stage is deleted).
    unsigned compile(const std::string& source, unsigned kind);
    rt::Int attribute(const std::string& name) const;
    rt::Int uniform(const std::string& name) const;
    void bind() const;

    // Linked and usable.
    bool valid() const;

    std::unique_ptr<platform::gl::Program> program;
};

}  // namespace tindral::graphics::shaders
