// Shader registry, property ids, global state and program reflection; see shader.h.
#include "engine/render/shader.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics_device.h"

namespace engine {

namespace {

// Keeps process-wide tables of shaders, name ids, keyword flags and global values, and builds a
// shader's GL program when it is first used in a context. Properties and keywords take their ids
// from one table, so a keyword's id indexes the flag list directly. Use calls Build when there is
// no program yet, and Build passes the new program to Reflect, which sorts its uniforms by name
// prefix so that drawing needs no name lookups.
struct NameHash {
  using is_transparent = void;
  // Hashing a string_view, together with equal_to<>, lets ids.find take a string_view without
  // building a std::string.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ShaderRegistry {
  // Held by pointer so that growing the vector does not move a Shader that callers already point
  // at.
  std::vector<std::unique_ptr<Shader>> shaders;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::vector<std::string> names;
  // Grows only when a keyword is enabled; an id past the end counts as disabled.
  std::vector<uint8_t> keywords;  // by id
  PropertySheet globals;
};

// Built on the first call, so static initialisers in other files can register shaders or ask for
// ids in whatever order they run.
ShaderRegistry& R() {
  static ShaderRegistry r;
  return r;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)),
      state_(state) {}

Shader* Shader::Register(const std::string& name, std::string vertexSource, std::string fragmentSource,
                         ShaderState state) {
  for (auto& s : R().shaders)
    if (s->name_ == name) {
      s->vertexSource_ = std::move(vertexSource);
      s->fragmentSource_ = std::move(fragmentSource);
      s->state_ = state;
      // Dropping the old program makes the next Use build from the new sources.
      if (uint32_t p = s->program_.Release()) glDeleteProgram(p);
      // Lets a shader that failed to build try again in the same context, now that its sources
      // have changed.
      s->failedContext_ = 0;
      return s.get();
    }
  R().shaders.push_back(std::make_unique<Shader>(name, std::move(vertexSource), std::move(fragmentSource), state));
  return R().shaders.back().get();
}

Shader* Shader::TryFind(std::string_view name) {
  // The built-ins exist as soon as anyone asks for a shader, installed or not.
  static const bool builtIns = (BuiltinShaders::Register(), true);
  (void)builtIns;
  for (auto& s : R().shaders)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Shader* Shader::Find(std::string_view name) {
  Shader* s = TryFind(name);
  if (!s) Log::Error("Shader not found: \"" + std::string(name) + "\"");
  return s;
}

int Shader::PropertyToID(std::string_view name) {
  ShaderRegistry& r = R();
  if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
  // An id is the name's position in `names`, so ids run 0, 1, 2 in order of first request and
  // PropertyName can index straight back.
  int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  const auto& names = R().names;
  return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : none;
}

void Shader::EnableKeyword(std::string_view keyword) {
  int id = PropertyToID(keyword);
  auto& k = R().keywords;
  // With 3 flags stored and id 5, the list grows to 6 and the new flags start at 0.
  if (static_cast<int>(k.size()) <= id) k.resize(static_cast<size_t>(id) + 1, 0);
  k[static_cast<size_t>(id)] = 1;
}

void Shader::DisableKeyword(std::string_view keyword) {
  int id = PropertyToID(keyword);
  auto& k = R().keywords;
  if (id < static_cast<int>(k.size())) k[static_cast<size_t>(id)] = 0;
}

bool Shader::IsKeywordEnabled(int id) {
  const auto& k = R().keywords;
  return id >= 0 && id < static_cast<int>(k.size()) && k[static_cast<size_t>(id)] != 0;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return IsKeywordEnabled(PropertyToID(keyword)); }

void Shader::SetGlobalFloat(int id, float value) { R().globals.SetFloat(id, value); }

float Shader::GetGlobalFloat(int id) {
  float v = 0.0f;
  R().globals.TryGetFloat(id, v);
  return v;
}

void Shader::SetGlobalVector(int id, const Vector4& value) { R().globals.SetVector(id, value); }
const PropertySheet& Shader::globals() { return R().globals; }

void Shader::ResetGlobals() {
  // Ids and names are kept, so ids that callers have cached still mean the same names after a
  // reset.
  R().keywords.clear();
  R().globals.Clear();
}

bool Shader::Build() {
  uint32_t context = GraphicsDevice::contextId();
  // A failure is remembered per context, so a broken shader logs its error once instead of at
  // every draw; a new context id gives it another try.
  if (context == 0 || failedContext_ == context) return false;
  std::string error;
  uint32_t program = GraphicsDevice::BuildProgram(vertexSource_.c_str(), fragmentSource_.c_str(), error);
  if (!program) {
    failedContext_ = context;
    Log::Error("Shader \"" + name_ + "\" does not build (its renderers draw nothing): " + error);
    return false;
  }
  program_.Set(program);
  Reflect(program);
  return true;
}

void Shader::Reflect(uint32_t program) {
  // Locations belong to one program, so everything learned from the previous one is dropped first.
  uniforms_.clear();
  keywords_.clear();
  builtIns_ = {};
  // glUniform1i below writes to the current program, so this one must be made current before the
  // loop.
  glUseProgram(program);
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buf[128];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(buf), &len, &size, &type, buf);
    std::string name(buf, static_cast<size_t>(len));
    GLint loc = glGetUniformLocation(program, buf);
    // Members of a uniform block are listed as active but have no location of their own, so they
    // are skipped.
    if (loc < 0) continue;
    if (name.rfind("kw_", 0) == 0) {
      // The id is that of the name without its prefix: "kw_ENABLE_BENDING" gets the same id as
      // EnableKeyword("ENABLE_BENDING").
      keywords_.push_back({loc, PropertyToID(name.substr(3))});
    } else if (name[0] == '_') {
      Uniform u;
      u.location = loc;
      u.propertyId = PropertyToID(name);
      if (type == GL_SAMPLER_2D) {
        u.type = ShaderPropertyType::Texture;
        // Units are handed out from 0 in the order GL lists the samplers. The program remembers
        // the assignment, so it is written once per build and not per draw.
        u.textureUnit = nextUnit++;
        glUniform1i(loc, u.textureUnit);
      } else {
        u.type = type == GL_FLOAT ? ShaderPropertyType::Float : ShaderPropertyType::Vector;
      }
      uniforms_.push_back(u);
    } else {
      BuiltIns& b = builtIns_;
      if (name == "u_Model") b.model = loc;
      else if (name == "u_ViewProj") b.viewProj = loc;
      else if (name == "u_View") b.view = loc;
      else if (name == "u_Proj") b.proj = loc;
      else if (name == "u_NormalMatrix") b.normalMatrix = loc;
      else if (name == "u_CameraPos") b.cameraPos = loc;
      else if (name == "u_LightDir") b.lightDir = loc;
      else if (name == "u_LightColor") b.lightColor = loc;
      else if (name == "u_Ambient") b.ambient = loc;
      else if (name == "u_Time") b.time = loc;
    }
  }
}

bool Shader::Use() {
  GLuint p = program_.Get();
  if (!p) {
    if (!Build()) return false;
    p = program_.Get();
  }
  glUseProgram(p);
  return true;
}

}  // namespace engine
