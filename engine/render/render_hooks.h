// RenderHooks: code that draws with the render system without being a
// renderer: user-interface canvases, world-space text, debug overlays, and
// callbacks around each camera (the world-bending culling box). Hooks are
// process-wide so a component can add them in OnEnable whether or not a render
// system runs; it removes them in OnDisable.
//
// Per frame: for each camera in depth order: before-camera callbacks, the
// camera's scene, camera passes (sort order, depth buffer still valid), then
// after-camera callbacks; finally the overlay passes in sort order, in screen
// pixels. Hooks added during a frame run from the next frame; removed ones
// stop at once. Equal sort orders run in the order added.
#pragma once

#include <functional>

namespace engine {

class Camera;
class Renderer2D;

class RenderHooks {
 public:
  using OverlayPass = std::function<void(Renderer2D&)>;
  using CameraPass = std::function<void(Camera&, Renderer2D&)>;
  using CameraCallback = std::function<void(Camera&)>;

  /// Screen-space drawing after every camera; the batch starts in screen space.
  static int AddOverlayPass(int sortOrder, OverlayPass pass);
  /// Drawing after each camera's scene; the batch starts in that camera's world space.
  static int AddCameraPass(int sortOrder, CameraPass pass);
  /// Called before each camera culls and draws (it may change the camera's culling matrix).
  static int AddBeforeCameraRender(CameraCallback callback);
  /// Called after each camera drew (passes included).
  static int AddAfterCameraRender(CameraCallback callback);
  /// Removes a hook by the id an Add returned; unknown ids are ignored.
  static void Remove(int id);

  // --- Used by the render system ----------------------------------------------
  static void RunBeforeCamera(Camera& camera);
  static void RunCameraPasses(Camera& camera, Renderer2D& batch);
  static void RunAfterCamera(Camera& camera);
  static void RunOverlayPasses(Renderer2D& batch);
  /// Drops removed hooks and admits the ones added since the last frame.
  static void BeginFrame();
  static int count();
};

}  // namespace engine
