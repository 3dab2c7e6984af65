// Image geometry: simple, sliced and filled; see image.h.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

/// Canvas units per sprite pixel (100 sprite pixels per unit make one canvas unit per pixel).
float UnitsPerPixel(const Sprite& sprite) {
  return sprite.pixelsPerUnit() > 0.0f ? 100.0f / sprite.pixelsPerUnit() : 1.0f;
}

/// A radial sweep: its centre, the angle it starts at and how far it turns (degrees, + anticlockwise).
struct Sweep {
  Vector2 centre;
  float start;
  float turn;
};

Sweep RadialSweep(FillMethod method, int origin, bool clockwise, float amount, const Rect& r) {
  // The centre and the angle range [lo, hi] the full image spans, per origin.
  Vector2 c = r.center();
  float lo = 0, hi = 360;
  int o = origin >= 0 && origin <= 3 ? origin : 0;
  if (method == FillMethod::Radial90) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const float los[4] = {0, -90, 180, 90};
    c = corners[o];
    lo = los[o];
    hi = lo + 90;
  } else if (method == FillMethod::Radial180) {
    const Vector2 edges[4] = {{c.x, r.yMin()}, {r.xMin(), c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
    const float los[4] = {0, -90, 180, 90};
    c = edges[o];
    lo = los[o];
    hi = lo + 180;
  } else {
    const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    lo = starts[o];
    hi = lo + 360;
    // A full turn starts where it ends; only the direction differs.
    return {c, lo, (clockwise ? -360.0f : 360.0f) * amount};
  }
  float span = hi - lo;
  return clockwise ? Sweep{c, hi, -span * amount} : Sweep{c, lo, span * amount};
}

/// Where the ray from `c` at `degrees` leaves the rect.
Vector2 Exit(const Rect& r, Vector2 c, float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  constexpr float kEps = 1e-6f;
  float t = 1e30f;
  if (d.x > kEps) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -kEps) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > kEps) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -kEps) t = std::min(t, (r.yMin() - c.y) / d.y);
  if (t > 1e29f || t < 0.0f) t = 0.0f;
  return c + d * t;
}

/// The outline of the swept part of the unit square, in sweep order: where the sweep
/// starts, each corner it passes, where it ends. Returns the number of points (2 to 6).
int RadialOutline(const Sweep& s, Vector2 outline[6]) {
  const Rect unit(0, 0, 1, 1);
  float dir = s.turn < 0.0f ? -1.0f : 1.0f;
  float turn = std::fabs(s.turn);
  int n = 0;
  outline[n++] = Exit(unit, s.centre, s.start);
  float passed[4];
  Vector2 corners[4];
  int m = 0;
  const Vector2 uc[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& corner : uc) {
    Vector2 d = corner - s.centre;
    if (d.SqrMagnitude() < 1e-8f) continue;
    float along = Mathf::Repeat360((std::atan2(d.y, d.x) * Mathf::Rad2Deg - s.start) * dir);
    if (along > 1e-3f && along < turn - 1e-3f) {
      passed[m] = along;
      corners[m++] = corner;
    }
  }
  for (int i = 0; i < m; ++i)  // at most four: a plain sort by angle
    for (int j = i + 1; j < m; ++j)
      if (passed[j] < passed[i]) {
        std::swap(passed[i], passed[j]);
        std::swap(corners[i], corners[j]);
      }
  for (int i = 0; i < m; ++i) outline[n++] = corners[i];
  outline[n++] = Exit(unit, s.centre, s.start + s.turn);
  return n;
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite_);
  t.Field("imageType", &Image::type_);  // "type" names the component class in data files
  t.Field("fillMethod", &Image::fillMethod_);
  t.Field("fillOrigin", &Image::fillOrigin_);
  t.Field("fillAmount", &Image::fillAmount_);
  t.Field("fillClockwise", &Image::fillClockwise_);
  t.Field("preserveAspect", &Image::preserveAspect_);
  t.Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  rt->SetSizeDelta(sprite_->rect().size() * UnitsPerPixel(*sprite_));
}

Rect Image::DrawRect() const {
  Rect r = LocalRect();
  if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0.0f || r.height <= 0.0f) return r;
  float aspect = sprite_->rect().width / sprite_->rect().height;
  Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Populate(UiMesh& mesh, const Color& color) {
  Rect r = DrawRect();
  const Texture* tex = sprite_ ? sprite_->texture() : nullptr;
  Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
  switch (type_) {
    case ImageType::Simple: mesh.AddRect(r, uv, color, tex); break;
    case ImageType::Sliced: PopulateSliced(mesh, r, uv, tex, color); break;
    case ImageType::Filled: PopulateFilled(mesh, r, uv, tex, color); break;
  }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const {
  Vector4 b = sprite_ ? sprite_->border : Vector4{};
  if (!tex || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) || tex->width() <= 0 || tex->height() <= 0) {
    mesh.AddRect(r, uv, color, tex);
    return;
  }
  float unitsPerPixel = UnitsPerPixel(*sprite_);
  float l = b.x * unitsPerPixel, bo = b.y * unitsPerPixel, rt = b.z * unitsPerPixel, t = b.w * unitsPerPixel;
  // A rect smaller than its borders squeezes them in proportion.
  float sx = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1.0f;
  float sy = bo + t > r.height && bo + t > 0 ? r.height / (bo + t) : 1.0f;
  const float xs[4] = {r.xMin(), r.xMin() + l * sx, r.xMax() - rt * sx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bo * sy, r.yMax() - t * sy, r.yMax()};
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      mesh.AddRect(Rect(xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]),
                   Rect(us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]), color, tex);
    }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const {
  float f = fillAmount_;
  if (f <= 0.0f) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect part = r, partUv = uv;
    bool horizontal = fillMethod_ == FillMethod::Horizontal;
    bool fromFar = fillOrigin_ == 1;  // Right or Top
    if (horizontal) {
      part.width = r.width * f;
      partUv.width = uv.width * f;
      if (fromFar) {
        part.x = r.xMax() - part.width;
        partUv.x = uv.xMax() - partUv.width;
      }
    } else {
      part.height = r.height * f;
      partUv.height = uv.height * f;
      if (fromFar) {
        part.y = r.yMax() - part.height;
        partUv.y = uv.yMax() - partUv.height;
      }
    }
    mesh.AddRect(part, partUv, color, tex);
    return;
  }
  PopulateRadial(mesh, r, uv, tex, color);
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Texture* tex, const Color& color) const {
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  // The sweep runs in the image's own unit square, so that a fill amount is the same
  // share of the picture whatever the rect's shape; the points are then mapped to the rect.
  Sweep s = RadialSweep(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_, Rect(0, 0, 1, 1));
  Vector2 outline[6];
  int n = RadialOutline(s, outline);
  auto toRect = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
  auto toUv = [&](Vector2 p) { return Vector2{uv.x + p.x * uv.width, uv.y + p.y * uv.height}; };
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 u[3] = {s.centre, outline[i], outline[i + 1]};
    // Clockwise on screen, like the quads.
    Vector2 e1 = u[1] - u[0], e2 = u[2] - u[0];
    if (e1.x * e2.y - e1.y * e2.x > 0.0f) std::swap(u[1], u[2]);
    Vector2 p[3] = {toRect(u[0]), toRect(u[1]), toRect(u[2])};
    Vector2 t[3] = {toUv(u[0]), toUv(u[1]), toUv(u[2])};
    mesh.AddTriangle(p, t, color, tex);
  }
}

}  // namespace engine::ui
