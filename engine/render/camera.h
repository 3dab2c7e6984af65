// Camera: a view into the scene, drawn by the rendering system in depth order
// (lowest first). The camera looks along its object's +z (forward) with +y up;
// scale of the object is ignored. Screen coordinates are pixels of the whole
// drawing surface (Screen) with the origin at the bottom left and y up;
// viewport coordinates run 0..1 over the camera's own rect.
//
// Enabled cameras on active objects join one list in OnEnable and leave it in
// OnDisable, in the order they were enabled; main() and the renderer walk it.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

namespace engine {

class RenderTexture;

/// What a camera clears before it draws.
enum class CameraClearFlags {
  Skybox,      ///< no sky here: cleared to the background colour, like SolidColor
  SolidColor,  ///< colour and depth cleared
  Depth,       ///< depth only (draw over what earlier cameras drew)
  Nothing,     ///< nothing cleared
};

class Camera : public Component {
  ENGINE_OBJECT(Camera)

 public:
  // --- Editor fields (data files use these names) -----------------------------
  /// Perspective when false, orthographic when true.
  bool orthographic = false;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// Half the vertical size of the view in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Normalised viewport on the screen: x, y, width, height in 0..1.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Drawing order: lower depth draws first, so higher depth draws on top.
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Layers drawn by this camera, one bit per layer (all by default).
  int cullingMask = -1;
  /// Draw into this texture instead of the screen; the caller owns it (null: the screen).
  /// The viewport rect and aspect then refer to the texture's size.
  RenderTexture* targetTexture = nullptr;

  // --- Lookups -----------------------------------------------------------------
  /// The first enabled camera on an object tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  /// Enabled cameras on active objects, in the order they were enabled. Pointers are for this call only.
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  // --- Geometry ------------------------------------------------------------------
  /// The viewport in pixels (rect clipped to 0..1, times the screen size).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// Viewport width / height in pixels.
  float aspect() const;

  /// World to view space: camera at the origin looking along +z, y up (left-handed, like the world).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  /// View space to clip space with depth -1 (near) to 1 (far), as OpenGL expects.
  Matrix4x4 projectionMatrix() const;
  /// projectionMatrix() * worldToCameraMatrix().
  Matrix4x4 viewProjectionMatrix() const;
  /// The matrix whose view volume decides what is drawn and what counts as visible:
  /// viewProjectionMatrix() unless a custom one is set.
  Matrix4x4 cullingMatrix() const;
  /// Culls with `m` (world to clip space) instead, e.g. a larger box so bent geometry is kept.
  void SetCullingMatrix(const Matrix4x4& m);
  void ResetCullingMatrix() { customCulling_ = false; }
  bool hasCustomCullingMatrix() const { return customCulling_; }
  /// A view-to-clip box in this camera's conventions (view z forward, clip depth -1 to 1).
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

  /// Draws this camera now into targetTexture (or the screen's back buffer), with its
  /// hooks; false without a render system that has graphics.
  bool Render();

  // --- Conversions -----------------------------------------------------------------
  /// World point to screen pixels; z is the distance in front of the camera along its forward
  /// axis (negative behind it, where x and y have no meaning).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// Screen pixels plus z, the distance in front of the camera, to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// The ray from the near plane through a screen pixel (z of `screen` is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }
  /// World point to viewport coordinates (0..1 over this camera's rect); z as for screen points.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // --- Callbacks ------------------------------------------------------------------------
  /// Joins the camera list (last).
  void OnEnable() override;
  /// Leaves the camera list.
  void OnDisable() override;
  ~Camera() override;

  static void Reflect(TypeBuilder<Camera>& t);

 private:
  /// A view-space point (x, y in units at distance z) for viewport coordinates.
  Vector3 ViewportToCameraPoint(const Vector3& viewport) const;
  void Unlist();

  Matrix4x4 customCullingMatrix_;
  bool customCulling_ = false;
};

}  // namespace engine
