// The quad batch; see renderer_2d.h.
#include "engine/render/renderer_2d.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Collects quads as vertices on the CPU and draws them as one indexed triangle list per run of
// quads sharing a texture. A Begin call fixes the projection, viewport and depth test for the
// quads that follow, and the DrawQuad overloads funnel into the one that appends vertices. Flush
// uploads and draws the queue; it runs when the space or texture changes, and the caller must run
// it after the last quad. Queued textures are held by plain pointer, so they must live until that
// flush.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Maps pixels to clip space, with 0 going to -1 and the full size to 1. At a width of 800, x = 400
// gives 400 * 2 / 800 - 1 = 0, the centre.
Matrix4x4 ScreenProjection(float w, float h) {
  Matrix4x4 m;
  m.At(0, 0) = 2.0f / w;
  m.At(1, 1) = 2.0f / h;
  m.At(2, 2) = 1.0f;
  m.At(0, 3) = -1.0f;
  m.At(1, 3) = -1.0f;
  return m;
}

void Release(GpuHandle& h, bool vertexArray) {
  if (uint32_t n = h.Release()) {
    GLuint name = n;
    if (vertexArray) glDeleteVertexArrays(1, &name);
    else glDeleteBuffers(1, &name);
  }
}
}  // namespace

Renderer2D::Renderer2D() { BeginScreenSpace(); }

Renderer2D::~Renderer2D() {
  Release(vao_, true);
  Release(vbo_, false);
  Release(ibo_, false);
}

void Renderer2D::BeginScreenSpace() {
  // The size is read once here, so after a screen resize the old projection and viewport stay
  // until this is called again.
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Begin(ScreenProjection(w, h), Rect(0, 0, w, h), false);
}

void Renderer2D::BeginWorldSpace(const Camera& camera, bool depthTest) {
  Begin(camera.viewProjectionMatrix(), camera.pixelRect(), depthTest);
}

void Renderer2D::Begin(const Matrix4x4& viewProjection, const Rect& viewportPixels, bool depthTest) {
  // Quads already queued belong to the old space, so they must be drawn before the projection,
  // viewport and depth test are overwritten.
  Flush();
  viewProjection_ = viewProjection;
  viewport_ = viewportPixels;
  depthTest_ = depthTest;
  ClearClipRect();
}

void Renderer2D::SetClipRect(const Rect& r) {
  // The rectangle is copied into each vertex queued later, so changing it needs no flush and does
  // not affect quads already in the queue.
  clipOn_ = true;
  clip_[0] = r.xMin();
  clip_[1] = r.yMin();
  clip_[2] = r.xMax();
  clip_[3] = r.yMax();
}

void Renderer2D::ClearClipRect() {
  clipOn_ = false;
  // Bounds this large stand for no clipping, so unclipped quads use the same vertex layout and
  // draw call as clipped ones.
  clip_[0] = clip_[1] = -1e9f;
  clip_[2] = clip_[3] = 1e9f;
}

void Renderer2D::DrawQuad(const Rect& rect, const Color& color, const Texture* texture, const Rect& uv) {
  const Vector3 corners[4] = {{rect.xMin(), rect.yMin(), 0}, {rect.xMin(), rect.yMax(), 0},
                              {rect.xMax(), rect.yMax(), 0}, {rect.xMax(), rect.yMin(), 0}};
  DrawQuad(corners, color, texture, uv);
}

void Renderer2D::DrawQuad(const Vector3 corners[4], const Color& color, const Texture* texture, const Rect& uv) {
  const Color colors[4] = {color, color, color, color};
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  DrawQuad(corners, colors, uvs, texture);
}

void Renderer2D::DrawQuad(const Vector3 corners[4], const Color colors[4], const Vector2 uvs[4], const Texture* texture) {
  // Plain coloured quads use the white texture, so they go through the same shader and batch
  // together with each other.
  if (!texture) texture = Texture::white();
  // A batch has a single texture, so a change draws the queue first. Textures A, A, B, A cost
  // three draw calls, because quads are not reordered.
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.x = corners[i].x;
    v.y = corners[i].y;
    v.z = corners[i].z;
    v.u = uvs[i].x;
    v.v = uvs[i].y;
    v.r = ToByte(colors[i].r);
    v.g = ToByte(colors[i].g);
    v.b = ToByte(colors[i].b);
    v.a = ToByte(colors[i].a);
    for (int c = 0; c < 4; ++c) v.clip[c] = clip_[c];
    vertices_.push_back(v);
  }
  ++statQuads_;
}

void Renderer2D::EnsureGpu() {
  GLuint vao = vao_.Get();
  // The vertex array records the attribute layout and the index buffer binding, so this setup is
  // done once and later flushes only bind the array.
  if (!vao) {
    GLuint vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    vao_.Set(vao);
    vbo_.Set(vbo);
    ibo_.Set(ibo);
    iboQuads_ = 0;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, clip)));
  }
  glBindVertexArray(vao);
  // The array buffer binding is not part of the vertex array, and Flush uploads into whatever is
  // bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const int quads = static_cast<int>(vertices_.size() / 4);
  if (quads > iboQuads_) {
    // Indices never change; grow them to the largest batch seen (doubling, so rarely).
    int n = iboQuads_ > 0 ? iboQuads_ : 256;
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx(static_cast<size_t>(n) * 6);
    for (int q = 0; q < n; ++q) {
      uint32_t b = static_cast<uint32_t>(q) * 4;
      // Two triangles share the diagonal from bottom left to top right. Quad 1 starts at vertex 4
      // and gives 4, 5, 6 and 4, 6, 7.
      const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      for (int k = 0; k < 6; ++k) idx[static_cast<size_t>(q) * 6 + k] = quad[k];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    iboQuads_ = n;
  }
}

void Renderer2D::Flush() {
  if (vertices_.empty()) return;
  Shader* shader = Shader::TryFind("Hidden/2D");
  if (!GraphicsDevice::available() || !shader || !shader->Use()) {
    // Quads that cannot be drawn are dropped, otherwise the queue would keep growing without
    // graphics.
    vertices_.clear();
    return;
  }
  EnsureGpu();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glViewport(static_cast<GLint>(viewport_.x), static_cast<GLint>(viewport_.y), static_cast<GLsizei>(viewport_.width),
             static_cast<GLsizei>(viewport_.height));
  if (shader->builtIns().viewProj >= 0)
    glUniformMatrix4fv(shader->builtIns().viewProj, 1, GL_FALSE, &viewProjection_.m[0][0]);
  for (const Shader::Uniform& u : shader->uniforms())
    if (u.type == ShaderPropertyType::Texture) texture_->Bind(u.textureUnit);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up properly: 0.5 over an empty target stores
  // 0.5, where the colour factors would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Quads do not write depth, so among themselves the queue order alone decides what ends up on
  // top.
  glDepthMask(GL_FALSE);
  if (depthTest_) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
  ++statDraws_;
  // Clearing keeps the vector's capacity for the next batch.
  vertices_.clear();
}

}  // namespace engine
