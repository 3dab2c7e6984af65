// Camera projection maths and the list of enabled cameras; see camera.h.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// Converts points between world, camera, viewport and screen space, builds the matrices for
// rendering and culling, and keeps the list of enabled cameras. Matrices are worked out from the
// transform and fields on each call, so changes show at once and there is nothing to invalidate.
// pixelRect gives the aspect, the aspect shapes the projection, and the point conversions build on
// both. Camera space looks along +z, and the z of a viewport or screen point is the depth along
// that axis, not a depth-buffer value.
const char* const kClearFlagNames[] = {"Skybox", "SolidColor", "Depth", "Nothing"};

std::vector<Camera*>& CameraList() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Broken settings (zero field of view, far before near) would give infinite or
// NaN matrices; these keep every conversion finite.
float SafeFov(float fov) { return std::clamp(fov, 0.01f, 179.0f); }
// NaN fails the comparison and so gets the lower limit as well.
float SafeNear(float n) { return n > 1e-5f ? n : 1e-5f; }
float SafeFar(float n, float f) { return f > n + 1e-4f ? f : n + 1e-4f; }
// Tests the magnitude, so a negative size keeps its sign.
float SafeSize(float s) { return std::fabs(s) > 1e-6f ? s : 1e-6f; }
}  // namespace

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr const char* const* names = kClearFlagNames;
  // Must match the number of entries in kClearFlagNames.
  static constexpr int count = 4;
};

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask);
}

// Returns the first enabled camera with the tag, in the order they were enabled, or failing that
// the first enabled one. The result is null when none is enabled.
Camera* Camera::main() {
  const auto& cameras = CameraList();
  for (Camera* c : cameras)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return CameraList(); }

void Camera::OnEnable() {
  auto& cameras = CameraList();
  // The search keeps a camera from being listed twice.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

// The list holds plain pointers, so a camera must be off it before its memory goes. Unlisting
// again after OnDisable does nothing.
Camera::~Camera() { Unlist(); }

void Camera::Unlist() {
  auto& cameras = CameraList();
  // Removal keeps the order of the others, which main() relies on.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Rect Camera::pixelRect() const {
  // The edges are clamped, not the width: x = -0.25 with width 1 covers 0 to 0.75, which is 600
  // pixels of an 800-pixel target.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  // A viewport squeezed to nothing still keeps one pixel so the maths stays finite.
  return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.0f), std::max((y1 - y0) * h, 1.0f)};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width / r.height;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  // Scale is fixed at one, so a scaled object does not stretch the view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  float n = SafeNear(nearClipPlane), f = SafeFar(n, farClipPlane);
  float a = aspect();
  Matrix4x4 p;
  if (orthographic) {
    float s = SafeSize(orthographicSize);
    return Orthographic(-s * a, s * a, -s, s, n, f);
  }
  float cot = 1.0f / std::tan(SafeFov(fieldOfView) * Mathf::Deg2Rad * 0.5f);
  p.At(0, 0) = cot / a;
  p.At(1, 1) = cot;
  // These two terms map depth n to -1 and f to 1 after the division by w, which is the
  // camera-space z. With n = 1 and f = 3 they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
  // gives 3 / 3 = 1.
  p.At(2, 2) = (f + n) / (f - n);
  p.At(2, 3) = -2.0f * f * n / (f - n);
  p.At(3, 2) = 1.0f;
  p.At(3, 3) = 0.0f;
  return p;
}

Matrix4x4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

// While a custom matrix is set, moving the camera does not change what is culled; drawing still
// uses viewProjectionMatrix.
Matrix4x4 Camera::cullingMatrix() const { return customCulling_ ? customCullingMatrix_ : viewProjectionMatrix(); }

void Camera::SetCullingMatrix(const Matrix4x4& m) {
  customCullingMatrix_ = m;
  customCulling_ = true;
}

Matrix4x4 Camera::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Stands in a tiny span for an empty one, so that the divisions below stay finite.
  auto span = [](float a, float b) { return std::fabs(b - a) > 1e-6f ? b - a : 1e-6f; };
  float w = span(left, right), h = span(bottom, top), d = span(zNear, zFar);
  Matrix4x4 p;
  p.At(0, 0) = 2.0f / w;
  p.At(0, 3) = -(right + left) / w;
  p.At(1, 1) = 2.0f / h;
  p.At(1, 3) = -(top + bottom) / h;
  p.At(2, 2) = 2.0f / d;
  p.At(2, 3) = -(zFar + zNear) / d;
  return p;
}

// Returns false without drawing when there is no engine, no render system or no graphics.
bool Camera::Render() {
  Engine* engine = Engine::Current();
  RenderSystem* system = engine ? engine->GetSystem<RenderSystem>() : nullptr;
  if (!system || !system->hasGraphics()) return false;
  system->RenderCamera(*this);
  return true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1.0f};
  float w = clip.w;
  // A point level with a perspective camera has w near 0; the nudge keeps its sign and avoids
  // dividing by zero.
  if (std::fabs(w) < 1e-12f) w = w < 0.0f ? -1e-12f : 1e-12f;
  // With a field of view of 90 and aspect 1, camera-space (1, 0, 2) has w = 2 and x / w = 0.5, so
  // the result is (0.75, 0.5, 2). A negative z means the point is behind the camera.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  Rect r = pixelRect();
  // pixelRect is never smaller than one pixel, so these divisions are defined.
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes the projection at the depth in viewport.z. In perspective the half height grows with
// depth: x = 0.75 at depth 2, with a field of view of 90 and aspect 1, gives 0.5 * 2 = 1. An
// orthographic view has the same half height at every depth.
Vector3 Camera::ViewportToCameraPoint(const Vector3& viewport) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  float halfH = orthographic ? SafeSize(orthographicSize)
                             : std::tan(SafeFov(fieldOfView) * Mathf::Deg2Rad * 0.5f) * viewport.z;
  return {nx * halfH * aspect(), ny * halfH, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(viewport));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, and the z of the given point is ignored. In perspective the
// camera sits at the origin of its own space, so the near-plane point is also the direction;
// orthographic rays all run straight forward.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Matrix4x4 toWorld = cameraToWorldMatrix();
  Vector3 onNear = ViewportToCameraPoint({viewport.x, viewport.y, SafeNear(nearClipPlane)});
  Vector3 origin = toWorld.MultiplyPoint3x4(onNear);
  Vector3 direction = orthographic ? toWorld.MultiplyVector(Vector3::Forward()) : toWorld.MultiplyVector(onNear);
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
