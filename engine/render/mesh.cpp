// Mesh geometry, checks and GPU upload; see mesh.h.
#include "engine/render/mesh.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/render/graphics_device.h"

namespace engine {

namespace {
// Keeps a mesh's geometry in separate arrays and turns them into one interleaved vertex buffer
// when a draw needs it. Changes made through the setters end in MarkChanged, which rechecks the
// triangles and sets dirty_; Draw then calls Upload, which clears the flag. valid_ guards code
// that indexes vertices by triangle, so code that edits the arrays directly has to call
// MarkChanged before normals are recalculated or the mesh is drawn. The GPU objects are created by
// the first Upload and deleted by the destructor.
constexpr int kFloatsPerVertex = 14;  // position 3, normal 3, colour 4, uv 2, uv2 2

// A name of 0 means no buffer was created, so a mesh that was never drawn makes no GL call here.
void DeleteBuffer(GpuHandle& h) {
  if (uint32_t n = h.Release()) {
    GLuint name = n;
    glDeleteBuffers(1, &name);
  }
}
}  // namespace

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
  t.Field("vertices", &Mesh::vertices_)
      .Field("normals", &Mesh::normals_)
      .Field("colors", &Mesh::colors_)
      .Field("uv", &Mesh::uv_)
      .Field("triangles", &Mesh::triangles_);
}

Mesh::~Mesh() {
  if (uint32_t n = vao_.Release()) {
    GLuint name = n;
    glDeleteVertexArrays(1, &name);
  }
  DeleteBuffer(vbo_);
  DeleteBuffer(ibo_);
}

// The GPU handles, their byte sizes and the staging buffer stay this mesh's own; dirty_ makes the
// next draw upload the copied geometry into them. Bounds and validity are taken over without being
// recomputed.
void Mesh::CopyFrom(const Mesh& o) {
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  colors_ = o.colors_;
  uv_ = o.uv_;
  uv2_ = o.uv2_;
  triangles_ = o.triangles_;
  bounds_ = o.bounds_;
  drawCount_ = o.drawCount_;
  valid_ = o.valid_;
  dirty_ = true;
}

// A refused call returns before anything is assigned, so the old vertices and bounds stay in
// place.
bool Mesh::SetVertices(const std::vector<Vector3>& v) {
  if (v.size() > static_cast<size_t>(kMaxVertexCount)) {
    Log::Error("Mesh \"" + name() + "\" refused " + std::to_string(v.size()) + " vertices (the limit is " +
               std::to_string(kMaxVertexCount) + ")");
    return false;
  }
  vertices_ = v;
  RecalculateBounds();
  // The triangles already stored are checked against the new vertices. Going from 8 vertices to 4
  // while an index 7 remains logs an error and leaves the mesh invalid until SetTriangles brings
  // fitting indices.
  MarkChanged();
  return true;
}

void Mesh::SetNormals(const std::vector<Vector3>& n) { normals_ = n; MarkChanged(); }
void Mesh::SetColors(const std::vector<Color>& c) { colors_ = c; MarkChanged(); }
void Mesh::SetUVs(const std::vector<Vector2>& uv) { uv_ = uv; MarkChanged(); }
void Mesh::SetUV2s(const std::vector<Vector2>& uv) { uv2_ = uv; MarkChanged(); }
void Mesh::SetTriangles(const std::vector<int>& t) { triangles_ = t; MarkChanged(); }

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  triangles_.clear();
  bounds_ = Bounds::Empty();
  drawCount_ = -1;
  MarkChanged();
}

void Mesh::MarkChanged() {
  Validate();
  dirty_ = true;
}

// Starts from valid each time, so a broken mesh recovers once its data is corrected. An empty
// triangle list passes, and Draw skips it separately.
void Mesh::Validate() {
  valid_ = true;
  const size_t n = vertices_.size();
  if (triangles_.size() % 3 != 0) {
    Log::Error("Mesh \"" + name() + "\" has " + std::to_string(triangles_.size()) +
               " triangle indices, not a multiple of 3; it draws nothing");
    valid_ = false;
    return;
  }
  for (int i : triangles_)
    if (i < 0 || static_cast<size_t>(i) >= n) {
      Log::Error("Mesh \"" + name() + "\" has the triangle index " + std::to_string(i) + " outside its " +
                 std::to_string(n) + " vertices; it draws nothing");
      valid_ = false;
      return;
    }
}

void Mesh::RecalculateBounds() {
  bounds_ = Bounds::Empty();
  // An empty mesh keeps the empty bounds. Otherwise the first vertex is the seed, because starting
  // from zero would pull the origin into the box of a mesh that lies away from it.
  if (vertices_.empty()) return;
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3{});
  // Indices of an invalid mesh may point outside the arrays; its normals stay zero, one per
  // vertex.
  if (!valid_) return;
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Clockwise from the front in a left-handed world: (b - a) x (c - a) points out.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is added without normalizing. Its length is twice the triangle's area, so
    // large faces weigh more in a shared vertex's normal.
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (Vector3& n : normals_) n = n.Normalized();
  dirty_ = true;
}

void Mesh::OnLoaded() {
  // Loaded fields do not pass through the setters, so the check runs here, and it must come first
  // because RecalculateNormals relies on valid_.
  Validate();
  if (normals_.size() != vertices_.size()) RecalculateNormals();
  RecalculateBounds();
  dirty_ = true;
}

void Mesh::Upload() const {
  const size_t n = vertices_.size();
  // An optional stream counts only if it has exactly one entry per vertex. Otherwise each vertex
  // gets a default: normal up, white, or uv zero.
  const bool hasNormals = normals_.size() == n, hasColors = colors_.size() == n;
  const bool hasUV = uv_.size() == n, hasUV2 = uv2_.size() == n;
  interleaved_.resize(n * kFloatsPerVertex);
  float* f = interleaved_.data();
  for (size_t i = 0; i < n; ++i, f += kFloatsPerVertex) {
    const Vector3& p = vertices_[i];
    Vector3 nm = hasNormals ? normals_[i] : Vector3{0, 1, 0};
    Color c = hasColors ? colors_[i] : Color::White();
    Vector2 t = hasUV ? uv_[i] : Vector2{};
    Vector2 t2 = hasUV2 ? uv2_[i] : Vector2{};
    f[0] = p.x; f[1] = p.y; f[2] = p.z;
    f[3] = nm.x; f[4] = nm.y; f[5] = nm.z;
    f[6] = c.r; f[7] = c.g; f[8] = c.b; f[9] = c.a;
    f[10] = t.x; f[11] = t.y;
    f[12] = t2.x; f[13] = t2.y;
  }
  GLuint vao = vao_.Get();
  if (!vao) {
    GLuint vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    vao_.Set(vao);
    vbo_.Set(vbo);
    ibo_.Set(ibo);
    // Zero capacity sends the first upload of any data through glBufferData, which allocates the
    // storage that glBufferSubData needs.
    vboBytes_ = iboBytes_ = 0;
    // The vertex array object records the attribute layout and the index buffer binding, so the
    // layout is set up only in this branch.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[5] = {3, 3, 4, 2, 2};
    // The sizes 3, 3, 4, 2, 2 give byte offsets 0, 12, 24, 40 and 48 within a stride of 56. They
    // must match the order in which the loop above writes the floats.
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
      offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
  } else {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.Get());
  }
  const size_t vbytes = interleaved_.size() * sizeof(float);
  const size_t ibytes = triangles_.size() * sizeof(int);
  // Grow buffers only when they must; steady-state updates reuse them.
  if (vbytes > vboBytes_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), interleaved_.data(), GL_DYNAMIC_DRAW);
    vboBytes_ = vbytes;
  } else if (vbytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), interleaved_.data());
  }
  if (ibytes > iboBytes_) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), triangles_.data(), GL_DYNAMIC_DRAW);
    iboBytes_ = ibytes;
  } else if (ibytes > 0) {
    // A shorter list overwrites only the front of the buffer. Old indices behind it are not drawn,
    // since Draw limits its count to triangles_.size().
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), triangles_.data());
  }
  dirty_ = false;
}

void Mesh::Draw() const {
  if (!valid_ || triangles_.empty() || !GraphicsDevice::available()) return;
  // Upload leaves the vertex array bound, so both branches end ready for glDrawElements.
  if (dirty_ || !vao_.Get()) Upload();
  else glBindVertexArray(vao_.Get());
  // With 36 indices, a draw count of 12 draws 4 triangles, while -1 or 40 draws all 36. A count of
  // 0 draws nothing.
  int count = drawCount_ >= 0 && drawCount_ <= static_cast<int>(triangles_.size()) ? drawCount_
                                                                                   : static_cast<int>(triangles_.size());
  if (count <= 0) return;
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  GraphicsDevice::CountDrawCall();
}

}  // namespace engine
