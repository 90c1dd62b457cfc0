/*
 * Compiles GLSL stages, links them into programs and sets their uniforms. build runs the whole
 * path: compile each stage, attach both, release them, link, and return the program or the log of
 * the step that failed. Callers can also take these steps themselves, with attach before link.
 * Name lookups ask GL for the link status first, and the setters by name go through uniform and
 * then make the program current before writing.
 */
#include "platform/gl/Program.h"

#include <GLES2/gl2.h>

#include "platform/gl/Context.h"

namespace platform::gl {

namespace {

// A shader's or a program's log, through the pair of calls for its kind.
std::string logOf(GLuint object, decltype(&glGetShaderiv) getParameter, decltype(&glGetShaderInfoLog) getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    getLog(object, length, &written, log.data());
    // The written count leaves the null out: a length of 6 with 5 written is cut to 5 characters.
    log.resize(static_cast<size_t>(written));
    return log;
}

}  // namespace

Program::Stage Program::compile(const std::string& source, unsigned kind) {
    Stage stage;
    if (kind != FRAGMENT_SHADER && kind != VERTEX_SHADER) {
        stage.log = "unknown shader kind";
        return stage;
    }
    GLuint shader = glCreateShader(kind);
    if (!shader) {
        stage.log = "glCreateShader failed";
        return stage;
    }
    const char* text = source.c_str();
    // With the length given, GL does not look for a terminating null.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Read before a failed shader is deleted, as its log goes with it; on success it may hold
    // warnings.
    stage.log = logOf(shader, glGetShaderiv, glGetShaderInfoLog);
    if (ok == GL_TRUE) {
        // The caller now owns the shader and releases it with deleteStage.
        stage.id = shader;
    } else {
        glDeleteShader(shader);
        if (stage.log.empty()) stage.log = "the shader did not compile";
    }
    return stage;
}

void Program::deleteStage(unsigned stage) {
    if (stage) glDeleteShader(stage);
}

// On success *log is overwritten too, with the link log, so a non-empty log does not mean failure;
// the returned pointer does.
std::unique_ptr<Program> Program::build(const std::string& vertex, const std::string& fragment, std::string* log) {
    Stage v = compile(vertex, VERTEX_SHADER);
    if (!v.compiled()) {
        if (log) *log = v.log;
        return nullptr;
    }
    Stage f = compile(fragment, FRAGMENT_SHADER);
    if (!f.compiled()) {
        // The vertex stage did compile, so it has to be released here or it would leak.
        deleteStage(v.id);
        if (log) *log = f.log;
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->attach(v.id);
    program->attach(f.id);
    // Attached stages live on with the program.
    deleteStage(v.id);
    // GL only marks an attached shader for deletion and frees it once no program holds it, so
    // linking below still works.
    deleteStage(f.id);
    if (!program->link()) {
        if (log) {
            *log = program->infoLog();
            if (log->empty()) *log = "the program did not link";
        }
        // The unique_ptr deletes the unlinked program on the way out.
        return nullptr;
    }
    if (log) *log = program->infoLog();
    return program;
}

Program::Program() : id_(glCreateProgram()) {}

Program::~Program() {
    // GL calls need a current context, so with none the delete is skipped.
    if (id_ && Context::current()) glDeleteProgram(id_);
}

void Program::attach(unsigned stage) {
    if (stage) glAttachShader(id_, stage);
}

bool Program::link() {
    glLinkProgram(id_);
    return linked();
}

bool Program::linked() const {
    GLint ok = GL_FALSE;
    // Asked of GL each time rather than cached, so it reflects the latest link; an id of 0 counts
    // as not linked.
    if (id_) glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
}

bool Program::validateStatus() const {
    GLint ok = GL_FALSE;
    if (id_) glGetProgramiv(id_, GL_VALIDATE_STATUS, &ok);
    return ok == GL_TRUE;
}

std::string Program::infoLog() const {
    return logOf(id_, glGetProgramiv, glGetProgramInfoLog);
}

unsigned Program::error() {
    // Reading an error also clears it, so a second call does not report the same record again.
    return glGetError();
}

int Program::attribute(const std::string& attributeName) const {
    // Asking GL for a location in an unlinked program would record a GL error; this returns -1
    // instead.
    if (!linked()) return -1;
    return glGetAttribLocation(id_, attributeName.c_str());
}

int Program::uniform(const std::string& uniformName) const {
    if (!linked()) return -1;
    // GL also gives -1 for a uniform that is declared but that the linker dropped as unused.
    return glGetUniformLocation(id_, uniformName.c_str());
}

void Program::use() const {
    glUseProgram(id_);
}

void Program::useNone() {
    glUseProgram(0);
}

bool Program::setInt(const std::string& uniformName, int value) {
    const int location = uniform(uniformName);
    if (location < 0) return false;
    // glUniform calls write to the program in use, so this one is selected first and stays
    // selected afterwards. The other setters by name do the same.
    use();
    glUniform1i(location, value);
    return true;
}

bool Program::setFloat(const std::string& uniformName, float value) {
    const int location = uniform(uniformName);
    if (location < 0) return false;
    use();
    glUniform1f(location, value);
    return true;
}

bool Program::setVec2(const std::string& uniformName, float x, float y) {
    const int location = uniform(uniformName);
    if (location < 0) return false;
    use();
    glUniform2f(location, x, y);
    return true;
}

bool Program::setVec4(const std::string& uniformName, float x, float y, float z, float w) {
    const int location = uniform(uniformName);
    if (location < 0) return false;
    use();
    glUniform4f(location, x, y, z, w);
    return true;
}

bool Program::setFloats(const std::string& uniformName, const float* values, int count) {
    const int location = uniform(uniformName);
    // Count is the number of floats in values; nothing is sent and the current program is left
    // alone when there is nothing to send.
    if (location < 0 || !values || count <= 0) return false;
    use();
    glUniform1fv(location, count, values);
    return true;
}

bool Program::setMat4(const std::string& uniformName, const float* values16) {
    const int location = uniform(uniformName);
    if (location < 0 || !values16) return false;
    use();
    // ES 2 accepts no other transpose value than GL_FALSE, so the 16 floats must already be in
    // column order.
    glUniformMatrix4fv(location, 1, GL_FALSE, values16);
    return true;
}

// These setters by location do not select a program: the one the location came from must already
// be in use.
void Program::uniform1i(int location, int value) {
    glUniform1i(location, value);
}

void Program::uniform1f(int location, float value) {
    glUniform1f(location, value);
}

void Program::uniform2f(int location, float x, float y) {
    glUniform2f(location, x, y);
}

void Program::uniform1fv(int location, const float* values, int count) {
    if (values && count > 0) glUniform1fv(location, count, values);
}

}  // namespace platform::gl
