/*
 * Compiles and links a shader pair in the constructor, turning a failure into a RenderError that
 * carries the driver's log, and afterwards hands out uniform locations from a cache.
 */
#include "platform/render/desktop/gl_program.h"

#include <vector>

#include "platform/render/desktop/render_error.h"

namespace lr {
namespace {

// A shader's or a program's info log, read with the matching pair of GL calls.
template <class GetIv, class GetLog> std::string infoLog(GLuint id, GetIv getiv, GetLog getLog) {
    GLint length = 0;
    getiv(id, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. With no log, the single zeroed char makes an
    // empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    getLog(id, length, nullptr, log.data());
    return log.data();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is read before the delete.
        std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw RenderError(std::string("shader ") + name +
                          (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A constructor that throws gets no destructor call, so each failure path deletes what it has
    // created so far.
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = programLog(id_);
        glDeleteProgram(id_);
        throw RenderError(std::string("shader ") + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// A name the program does not use is cached as -1, which the glUniform calls ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

} // namespace lr
