// The built-in shaders' sources; see builtin_shaders.h.
#include "engine/render/builtin_shaders.h"

#include <string>

#include "engine/render/shader.h"

namespace engine {

namespace {

// Shared by every vertex stage: matrices and the world-bending drop.
const char* const kVertexCommon = R"(#version 330 core
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform float _BendingAmount;
uniform int kw_ENABLE_BENDING;
uniform int kw_ENABLE_BENDING_PLANET;

vec3 Bend(vec3 world) {
  if (kw_ENABLE_BENDING == 0) return world;
  vec3 d = world - u_CameraPos;
  float dist2 = kw_ENABLE_BENDING_PLANET != 0 ? dot(d.xz, d.xz) : d.z * d.z;
  world.y -= _BendingAmount * dist2;
  return world;
}
)";

// Has no version line because Register puts kVertexCommon in front, which supplies it along with
// Bend and the matrices; a version directive has to come first in GLSL. Bending happens in world
// space, between the model and view-projection transforms, and leaves the normal as it was.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
uniform vec4 _MainTex_ST;
uniform vec4 _Tiling;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  vec3 world = Bend((u_Model * vec4(a_Position, 1.0)).xyz);
  gl_Position = u_ViewProj * vec4(world, 1.0);
  v_Normal = u_NormalMatrix * a_Normal;
  v_Color = a_Color;
  // "_Tiling" repeats and shifts the texture on top of its own scale and offset.
  v_UV = (a_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Tiling.xy + _Tiling.zw;
}
)";

// Clean flat colours: base colour, optional greying, one directional light over a
// soft ambient floor, a blend of the lit colour toward "_BlendColor" by
// "_BlendCoef", and an additive flash on top.
const char* const kLitFragment = R"(#version 330 core
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _Color;
uniform vec4 _SwappableColor;
uniform float _GrayscaleIntensity;
uniform vec4 _Albedo;
uniform vec4 _BlendColor;
uniform float _BlendCoef;
uniform sampler2D _MainTex;
uniform vec3 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
out vec4 o_Color;
void main() {
  vec4 base = _Color * _SwappableColor * v_Color * texture(_MainTex, v_UV);
  float grey = dot(base.rgb, vec3(0.299, 0.587, 0.114));
  base.rgb = mix(base.rgb, vec3(grey), clamp(_GrayscaleIntensity, 0.0, 1.0));
  vec3 n = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
  float diffuse = max(dot(n, -u_LightDir), 0.0);
  // Ambient is the floor; a face turned fully to a white light of intensity 1 shows its exact colour.
  vec3 light = u_Ambient.rgb + (1.0 - u_Ambient.rgb) * u_LightColor.rgb * diffuse;
  vec3 lit = mix(base.rgb * light, _BlendColor.rgb, clamp(_BlendCoef, 0.0, 1.0));
  o_Color = vec4(lit + _Albedo.rgb, base.a);
}
)";

// Serves both Unlit and Sprite. It declares v_Normal to mirror the outputs of kMeshVertex but
// takes no light into account.
const char* const kUnlitFragment = R"(#version 330 core
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color * texture(_MainTex, v_UV); }
)";

// Particles: each vertex carries the particle's centre and its corner offset in
// view space, so quads always face the camera.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec2 a_UV2;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  vec3 world = Bend((u_Model * vec4(a_Position, 1.0)).xyz);
  vec4 view = u_View * vec4(world, 1.0);
  view.xy += a_UV2;
  gl_Position = u_Proj * view;
  v_Color = a_Color;
  v_UV = a_UV;
}
)";

// The UV is remapped from 0..1 to -1..1, so r is 0 at the centre and 1 at the middle of an edge.
// With _Round at 1, alpha is full up to r = 0.75 (u = 0.875 on the middle row) and gone at r = 1,
// which cuts off the corners; with _Round at 0 the alpha stays as the texture gives it. Nearly
// invisible pixels are discarded and so write no depth either.
const char* const kParticleFragment = R"(#version 330 core
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Round;
out vec4 o_Color;
void main() {
  vec4 c = _Color * v_Color * texture(_MainTex, v_UV);
  float r = length(v_UV * 2.0 - 1.0);
  c.a *= mix(1.0, 1.0 - smoothstep(0.75, 1.0, r), _Round);
  if (c.a <= 0.001) discard;
  o_Color = c;
}
)";

// The 2D batch: screen or world corners, a colour and a clip rectangle in screen pixels per vertex.
const char* const k2DVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 5) in vec4 a_Clip;
uniform mat4 u_ViewProj;
out vec4 v_Color;
out vec2 v_UV;
out vec4 v_Clip;
void main() {
  gl_Position = u_ViewProj * vec4(a_Position, 1.0);
  v_Color = a_Color;
  v_UV = a_UV;
  v_Clip = a_Clip;
}
)";

// The clip rectangle holds its minimum in xy and its maximum in zw. Pixel centres lie at halves,
// so (10, 20, 110, 60) keeps x from 10.5 to 109.5, which is 100 columns, and 40 rows. The value is
// interpolated like any other vertex output, so all corners of a quad must carry the same
// rectangle.
const char* const k2DFragment = R"(#version 330 core
in vec4 v_Color;
in vec2 v_UV;
in vec4 v_Clip;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
  vec2 p = gl_FragCoord.xy;
  if (p.x < v_Clip.x || p.y < v_Clip.y || p.x > v_Clip.z || p.y > v_Clip.w) discard;
  o_Color = v_Color * texture(_MainTex, v_UV);
}
)";

void SetColorDefault(Shader* s, const char* name, float r, float g, float b, float a) {
  s->defaults().SetVector(Shader::PropertyToID(name), {r, g, b, a});
}

}  // namespace

// Joins the sources, registers each shader and then gives it defaults. A GLSL uniform that is
// never set reads as zero, so a colour factor without a default would turn the result black. The
// 2D stages are passed without the common part because k2DVertex has its own version line and
// matrix.
void BuiltinShaders::Register() {
  const std::string common = kVertexCommon;
  const int tex = Shader::PropertyToID("_MainTex");
  const int st = Shader::PropertyToID("_MainTex_ST");
  const int tiling = Shader::PropertyToID("_Tiling");

  // "_Color", "_MainTex" and its scale and tiling are set for every shader below.
  Shader* lit = Shader::Register("Lit", common + kMeshVertex, kLitFragment, {});
  // This colour is a factor in the base colour, so white leaves it unchanged.
  SetColorDefault(lit, "_SwappableColor", 1, 1, 1, 1);
  // This colour is added after lighting, so zero means no flash.
  SetColorDefault(lit, "_Albedo", 0, 0, 0, 0);
  lit->defaults().SetFloat(Shader::PropertyToID("_GrayscaleIntensity"), 0.0f);
  SetColorDefault(lit, "_BlendColor", 1, 1, 1, 1);
  // At 0 the blend colour above has no effect; at 1 it replaces the lit colour entirely.
  lit->defaults().SetFloat(Shader::PropertyToID("_BlendCoef"), 0.0f);

  Shader* unlit = Shader::Register("Unlit", common + kMeshVertex, kUnlitFragment, {});
  ShaderState spriteState{BlendMode::Alpha, false, false, true};
  Shader* sprite = Shader::Register("Sprite", common + kMeshVertex, kUnlitFragment, spriteState);
  Shader* particle = Shader::Register("Particle", common + kParticleVertex, kParticleFragment, spriteState);
  // Particles are round unless a material sets this to 0 to show the whole texture.
  particle->defaults().SetFloat(Shader::PropertyToID("_Round"), 1.0f);
  Shader* batch = Shader::Register("Hidden/2D", k2DVertex, k2DFragment, spriteState);

  for (Shader* s : {lit, unlit, sprite, particle, batch}) {
    SetColorDefault(s, "_Color", 1, 1, 1, 1);
    // Scale in xy and offset in zw, so 1, 1, 0, 0 leaves the UV alone.
    s->defaults().SetVector(st, {1, 1, 0, 0});
    // Applied after the scale and offset above: with a tiling of (2, 1, 0.5, 0), u = 0.25 becomes
    // 0.25 * 2 + 0.5 = 1.0.
    s->defaults().SetVector(tiling, {1, 1, 0, 0});
    s->defaults().SetTexture(tex, nullptr);  // null binds the white texture
  }
}

}  // namespace engine
