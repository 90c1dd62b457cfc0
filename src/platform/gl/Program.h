#pragma once

#include <memory>
#include <string>

namespace platform::gl {

// A GLSL program. The sources are GLSL ES 1.00 (attribute, varying, gl_FragColor), which every ES context takes.
// Compile and link failures keep the driver's log for the caller to report.
class Program {
public:
    static constexpr unsigned FRAGMENT_SHADER = 0x8B30;
    static constexpr unsigned VERTEX_SHADER = 0x8B31;

    struct Stage {
        unsigned id = 0;  // 0 when it did not compile
        std::string log;  // the driver's log (may be empty on success)
        bool compiled() const { return id != 0; }
    };

    // Compiles one stage of the given kind. A stage that fails is deleted at once; only its log remains.
    static Stage compile(const std::string& source, unsigned kind);
    static void deleteStage(unsigned stage);

    // A linked program from the two stages, or null with the compile or link log in *log.
    static std::unique_ptr<Program> build(const std::string& vertex, const std::string& fragment,
                                          std::string* log = nullptr);

    // An empty program, for callers that attach and link stages step by step.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void attach(unsigned stage);
    bool link();
    bool linked() const;
    // GL_VALIDATE_STATUS as it stands (the program is not validated here).
    bool validateStatus() const;
    std::string infoLog() const;
    // glGetError: the oldest recorded error code, 0 when none.
    static unsigned error();

    // -1 for a name the program lacks, and for any name of a program that is not linked.
    int attribute(const std::string& name) const;
    int uniform(const std::string& name) const;
    void use() const;
    static void useNone();

    // Uniforms by name: each makes the program current; false when the program has no such uniform.
    bool setInt(const std::string& name, int value);
    bool setFloat(const std::string& name, float value);
    bool setVec2(const std::string& name, float x, float y);
    bool setVec4(const std::string& name, float x, float y, float z, float w);
    bool setFloats(const std::string& name, const float* values, int count);
    // Column-major, as GLSL reads a mat4.
    bool setMat4(const std::string& name, const float* values16);

    // By location, into the current program (a location of -1 is ignored, as GL does).
    static void uniform1i(int location, int value);
    static void uniform1f(int location, float value);
    static void uniform2f(int location, float x, float y);
    static void uniform1fv(int location, const float* values, int count);

    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace platform::gl
