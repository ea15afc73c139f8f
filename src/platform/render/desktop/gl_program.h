#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once each.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace lr {

class GlProgram {
  public:
    // Throws RenderError with the driver's log when a stage does not compile or link.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace lr
