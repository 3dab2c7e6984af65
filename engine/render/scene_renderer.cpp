// Per-camera culling, sorting and drawing; see scene_renderer.h.
#include "engine/render/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Draws the scene for one camera in three steps: Cull fills the item list, Sort orders it and Draw
// issues the GL calls. Cull gathers matrix, material, shader and sorting keys per item, so the
// later steps need not work them out again. Draw stores the camera, light and time values once,
// then sends them when the shader changes and sends the object's own values for each item. The
// item list and the cached GL state are members reused between cameras, so calls must not overlap.
float Determinant3(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}  // namespace

void SceneRenderer::Render(Camera& camera, uint64_t frame, bool draw) {
  // Culling runs even when nothing is drawn, because it is what marks renderers as visible.
  Cull(camera, frame);
  if (!draw) return;
  Sort();
  Draw(camera);
}

void SceneRenderer::Cull(Camera& camera, uint64_t frame) {
  items_.clear();
  const Frustum frustum(camera.cullingMatrix());
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  const auto& renderers = Renderer::allRenderers();
  uint32_t sequence = 0;
  for (Renderer* r : renderers) {
    // A layer is one bit of the mask: layer 3 is drawn only if bit value 8 is set. Masking with 31
    // keeps the shift within 32 bits.
    if ((camera.cullingMask & (1 << (r->gameObject()->layer() & 31))) == 0) continue;
    const Mesh* mesh = r->drawMesh();
    if (!mesh || !mesh->isValid()) continue;
    Item item;
    item.model = r->drawMatrix();
    Bounds world = r->localBounds().Transformed(item.model);
    if (!frustum.Intersects(world)) continue;
    // The mark is set before the shader check, so a renderer in view whose material has no shader
    // still counts as visible.
    r->MarkVisible(frame);
    item.renderer = r;
    item.mesh = mesh;
    item.material = r->sharedMaterial();
    item.shader = item.material->shader();
    if (!item.shader) continue;
    item.queue = item.material->effectiveRenderQueue();
    item.sortingOrder = r->sortingOrder;
    // Distance of the bounds' centre along the view direction, not the straight-line distance. An
    // object 10 ahead and 5 to the side gets 10.
    item.depth = Vector3::Dot(world.center - eye, forward);
    // Numbers the kept items in list order, which gives equal items a fixed order in Sort.
    item.sequence = sequence++;
    items_.push_back(item);
  }
}

void SceneRenderer::Sort() {
  // std::sort is not stable, so both branches end with the sequence number; without it, equal
  // items could swap between frames and flicker.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= 2500) {
      // Transparent: by sorting order, then far to near.
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      // Blending needs what lies behind drawn first, so an item at depth 10 comes before one at
      // depth 4.
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.sequence < b.sequence;
    }
    // Opaque: group state changes together.
    if (a.shader != b.shader) return a.shader < b.shader;
    // Pointer order has no meaning beyond putting equal materials next to each other.
    if (a.material != b.material) return a.material < b.material;
    return a.sequence < b.sequence;
  });
}

void SceneRenderer::ApplyState(const ShaderState& s, bool mirrored) {
  // Skips the GL calls when nothing differs from the last item. The cache is only right while no
  // other code changes this state, which is why Draw clears stateKnown_ at its start.
  if (stateKnown_ && s.blend == state_.blend && s.cullBack == state_.cullBack && s.depthWrite == state_.depthWrite &&
      mirrored == mirrored_)
    return;
  if (s.blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    if (s.blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (s.cullBack) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  // Meshes wind clockwise; a mirroring matrix turns them around.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  state_ = s;
  mirrored_ = mirrored;
  stateKnown_ = true;
}

// Sends the values that stay the same for the whole camera. Uniforms belong to the program in use,
// so this must follow a successful Use of the same shader. A negative location means there is
// nothing to set.
void SceneRenderer::BindCamera(Shader& shader) {
  const Shader::BuiltIns& b = shader.builtIns();
  const CameraValues& c = camera_;
  if (b.viewProj >= 0) glUniformMatrix4fv(b.viewProj, 1, GL_FALSE, &c.viewProj.m[0][0]);
  if (b.view >= 0) glUniformMatrix4fv(b.view, 1, GL_FALSE, &c.view.m[0][0]);
  if (b.proj >= 0) glUniformMatrix4fv(b.proj, 1, GL_FALSE, &c.proj.m[0][0]);
  if (b.cameraPos >= 0) glUniform3f(b.cameraPos, c.position.x, c.position.y, c.position.z);
  if (b.lightDir >= 0) glUniform3f(b.lightDir, c.lightDir.x, c.lightDir.y, c.lightDir.z);
  if (b.lightColor >= 0) glUniform4f(b.lightColor, c.lightColor.r, c.lightColor.g, c.lightColor.b, 1.0f);
  if (b.ambient >= 0) glUniform4f(b.ambient, c.ambient.r, c.ambient.g, c.ambient.b, 1.0f);
  if (b.time >= 0) glUniform1f(b.time, c.time);
  for (const Shader::KeywordUniform& k : shader.keywordUniforms())
    glUniform1i(k.location, Shader::IsKeywordEnabled(k.keywordId) ? 1 : 0);
}

void SceneRenderer::BindItem(Shader& shader, const Item& item) {
  static const int mainTex = Shader::PropertyToID("_MainTex");
  const Shader::BuiltIns& b = shader.builtIns();
  if (b.model >= 0) glUniformMatrix4fv(b.model, 1, GL_FALSE, &item.model.m[0][0]);
  // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of 2
  // along x becomes 0.5 here.
  if (b.normalMatrix >= 0) {
    const Matrix4x4 inv = item.model.Inverse();
    float n[9];
    // GL expects columns one after another, so reading the inverse with row and column swapped
    // does the transposing.
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) n[col * 3 + row] = inv.At(col, row);
    glUniformMatrix3fv(b.normalMatrix, 1, GL_FALSE, n);
  }
  const PropertySheet& block = item.renderer->propertyBlock().sheet();
  const PropertySheet& material = item.material->properties();
  for (const Shader::Uniform& u : shader.uniforms()) {
    // The renderer's own or its material's value, else the globals, else the shader's default.
    const PropertySheet::Entry* e = block.Find(u.propertyId);
    if (!e) e = material.Find(u.propertyId);
    // Remembered before the fallbacks, because a renderer's own main texture gives way to the
    // block or material but beats globals and shader defaults.
    const bool ownOrMaterial = e != nullptr;
    if (!e) e = Shader::globals().Find(u.propertyId);
    if (!e) e = shader.defaults().Find(u.propertyId);
    if (u.type == ShaderPropertyType::Texture) {
      // An entry of another type is ignored, and a missing texture ends up as white.
      const Texture* t = e && e->type == ShaderPropertyType::Texture ? e->texture : nullptr;
      if (u.propertyId == mainTex && !ownOrMaterial)
        if (const Texture* o = item.renderer->mainTextureOverride()) t = o;
      (t ? t : Texture::white())->Bind(u.textureUnit);
    } else if (u.type == ShaderPropertyType::Float) {
      glUniform1f(u.location, e ? e->value.x : 0.0f);
    } else {
      Vector4 v = e ? e->value : Vector4{};
      glUniform4f(u.location, v.x, v.y, v.z, v.w);
    }
  }
}

void SceneRenderer::Draw(const Camera& camera) {
  CameraValues& c = camera_;
  c.view = camera.worldToCameraMatrix();
  c.proj = camera.projectionMatrix();
  c.viewProj = c.proj * c.view;
  c.position = camera.transform().position();
  const Light* light = Light::mainLight();
  // Without a main light the direction is still a valid unit vector, and the black colour removes
  // its contribution.
  c.lightDir = light ? light->transform().forward().Normalized() : Vector3::Down();
  c.lightColor = light ? light->color * light->intensity : Color::Black();
  c.ambient = RenderSettings::ambientLight();
  c.time = Time::time();
  // Other drawing may have changed the program and GL state since the last camera, so nothing is
  // assumed to be still set.
  boundShader_ = nullptr;
  stateKnown_ = false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (const Item& item : items_) {
    if (item.shader != boundShader_) {
      // An item whose shader cannot be used is skipped, and the rest are still drawn.
      if (!item.shader->Use()) continue;
      boundShader_ = item.shader;
      BindCamera(*item.shader);
    }
    // A negative determinant means the matrix mirrors: a scale of (-1, 1, 1) gives -1, and the
    // front face is flipped to match.
    ApplyState(item.shader->state(), Determinant3(item.model) < 0.0f);
    BindItem(*item.shader, item);
    item.mesh->Draw();
  }
  // Depth clears obey the depth mask, so leaving it off after a transparent item would make a
  // later clear do nothing.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
