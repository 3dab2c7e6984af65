// UiMesh: the quads one element draws, in the element's own space (canvas
// units around its pivot), before the UI renderer moves them to the screen or
// the world. The buffer is reused frame after frame, so a steady interface
// allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

namespace engine {
class Texture;
}

namespace engine::ui {

/// Corners in the order bottom left, top left, top right, bottom right (a triangle repeats its last corner).
struct UiQuad {
  Vector3 corners[4];
  Vector2 uvs[4];
  Color color;
  const Texture* texture = nullptr;  ///< null: plain colour
};

class UiMesh {
 public:
  void Clear() { count_ = 0; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const UiQuad& operator[](size_t i) const { return quads_[i]; }
  UiQuad& operator[](size_t i) { return quads_[i]; }
  const UiQuad* begin() const { return quads_.data(); }
  const UiQuad* end() const { return quads_.data() + count_; }

  /// An axis-aligned rectangle with a uv rectangle.
  void AddRect(const Rect& r, const Rect& uv, const Color& color, const Texture* texture) {
    UiQuad& q = Next();
    q.corners[0] = {r.xMin(), r.yMin(), 0.0f};
    q.corners[1] = {r.xMin(), r.yMax(), 0.0f};
    q.corners[2] = {r.xMax(), r.yMax(), 0.0f};
    q.corners[3] = {r.xMax(), r.yMin(), 0.0f};
    q.uvs[0] = {uv.xMin(), uv.yMin()};
    q.uvs[1] = {uv.xMin(), uv.yMax()};
    q.uvs[2] = {uv.xMax(), uv.yMax()};
    q.uvs[3] = {uv.xMax(), uv.yMin()};
    q.color = color;
    q.texture = texture;
  }
  /// A triangle (drawn as a quad whose last two corners meet).
  void AddTriangle(const Vector2 p[3], const Vector2 uv[3], const Color& color, const Texture* texture) {
    UiQuad& q = Next();
    for (int i = 0; i < 4; ++i) {
      int k = i < 3 ? i : 2;
      q.corners[i] = {p[k].x, p[k].y, 0.0f};
      q.uvs[i] = uv[k];
    }
    q.color = color;
    q.texture = texture;
  }

 private:
  UiQuad& Next() {
    if (count_ == quads_.size()) quads_.emplace_back();
    return quads_[count_++];
  }

  std::vector<UiQuad> quads_;
  size_t count_ = 0;
};

}  // namespace engine::ui
