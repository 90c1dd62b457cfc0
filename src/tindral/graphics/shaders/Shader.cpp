/*
 * Compiles, attaches and links the stages of a GL program, then looks up its variables and binds
 * it. The constructor drives compile once per source and links after the loop. Errors are reported
 * through the trace and never thrown, so a caller has to ask valid() before it relies on the
 * program.
 */
#include "tindral/graphics/shaders/Shader.h"

#include "platform/gl/Program.h"
#include "runtime/Trace.h"

namespace tindral::graphics::shaders {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/graphics/shaders/Shader", "com.tindral.graphics.shaders.Shader"};
}

Shader::Shader(const std::vector<Source>& sources) : program(std::make_unique<platform::gl::Program>()) {
    for (const Source& source : sources) {
        const unsigned kind = source.fragment ? platform::gl::Program::FRAGMENT_SHADER
                                              : platform::gl::Program::VERTEX_SHADER;
        const unsigned stage = compile(source.src, kind);
        // No trace is needed here, since compile has already written the log and the source.
        // Returning early also skips the link.
        if (!stage) return;
        program->attach(stage);
        // The program keeps an attached stage alive.
        platform::gl::Program::deleteStage(stage);
    }
    if (!program->link()) {
        rt::trace(HERE.at(0, "new"), program->infoLog());
        rt::trace(HERE.at(0, "new"), std::string("VALIDATE_STATUS: ") + (program->validateStatus() ? "true" : "false"));
        rt::trace(HERE.at(0, "new"), "ERROR: " + std::to_string(platform::gl::Program::error()));
    }
}

Shader::~Shader() = default;

// Returns 0 for failure, which GL never uses as the name of a real shader object, so the
// constructor can test the result directly.
unsigned Shader::compile(const std::string& source, unsigned kind) {
    const platform::gl::Program::Stage stage = platform::gl::Program::compile(source, kind);
    if (stage.compiled()) return stage.id;
    rt::trace(HERE.at(0, "compile"), stage.log);
    rt::trace(HERE.at(0, "compile"), "From source:\n" + source);
    return 0;
}

rt::Int Shader::attribute(const std::string& name) const {
    return program->attribute(name);
}

rt::Int Shader::uniform(const std::string& name) const {
    return program->uniform(name);
}

void Shader::bind() const {
    program->use();
}

bool Shader::valid() const {
    return program && program->linked();
}

}  // namespace tindral::graphics::shaders
