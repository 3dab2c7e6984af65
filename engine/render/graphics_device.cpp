// OpenGL context bookkeeping and program building; see graphics_device.h.
#include "engine/render/graphics_device.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "engine/core/log.h"

namespace engine {

// Tracks which OpenGL context is live and builds shader programs in it. Ids start at 1 and move on
// with each creation, while closing sets the id to 0: a second context gets 2, so a handle stamped
// 1 no longer matches. BuildProgram and CheckErrors make no GL calls while the id is 0.
void GraphicsDevice::OnContextCreated() { contextId_ = nextContextId_++; }
void GraphicsDevice::OnContextDestroyed() { contextId_ = 0; }

namespace {
GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so text.data() is a terminated string even when the driver reports
    // no log.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

uint32_t GraphicsDevice::BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  if (!available()) {
    error = "no graphics context";
    return 0;
  }
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex stage already compiled, so it has to be freed here.
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Fixed attribute slots shared by every mesh layout.
  glBindAttribLocation(p, 0, "a_Position");
  glBindAttribLocation(p, 1, "a_Normal");
  glBindAttribLocation(p, 2, "a_Color");
  glBindAttribLocation(p, 3, "a_UV");
  glBindAttribLocation(p, 4, "a_UV2");
  glBindAttribLocation(p, 5, "a_Clip");
  // Attribute bindings take effect at link time, so they must all come before this call.
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, text.data());
    error = std::string("link: ") + text.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool GraphicsDevice::CheckErrors(const char* where) {
  if (!available()) return false;
  bool any = false;
  // glGetError hands back one recorded error per call, so loop until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    Log::Error(std::string("OpenGL error ") + std::to_string(e) + " in " + where);
    any = true;
  }
  return any;
}

}  // namespace engine
