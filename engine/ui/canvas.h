// Canvas: the root of a tree of user-interface elements. A screen canvas
// (ScreenSpaceOverlay) covers the window: the UI system fits it every frame,
// so its root rect is the window size in canvas units (see CanvasScaler) and
// its transform maps canvas units to screen pixels (origin bottom left, y up);
// it draws over every camera, lowest sortingOrder first. A world canvas
// (WorldSpace) is placed, sized and scaled by its own transform and rect and
// drawn by each camera that sees its layer, depth tested with the scene.
//
// Enabled canvases on active objects join the UI system in OnEnable and leave
// in OnDisable. A canvas inside another canvas draws as part of its parent's
// tree (in hierarchy order); disabling it hides its subtree. Disabling a root
// canvas hides it and takes it out of pointer hits.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
  ENGINE_OBJECT(Canvas)

 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }
  /// Drawing and hit order among root canvases of one kind: higher draws on top.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The camera whose rays hit a world canvas; the main camera when unset.
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  /// worldCamera, else Camera::main(); null for screen canvases' purposes never matters.
  Camera* eventCamera() const;

  /// Window pixels per canvas unit at the last fit (1 for world canvases).
  float scaleFactor() const { return renderMode_ == RenderMode::WorldSpace ? 1.0f : scaleFactor_; }
  /// True when no enabled canvas on an active parent holds this one.
  bool isRootCanvas() const;
  /// The outermost enabled canvas this one belongs to (itself when it is a root).
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  /// Fits a screen canvas to a window of `width` x `height` pixels now (the UI
  /// system does this each frame); world canvases are left alone.
  void FitToScreen(int width, int height);
  /// Fits to the current Screen size now (after changing its CanvasScaler).
  void Refit();
  /// Order of joining the UI system; breaks ties of sortingOrder (later on top).
  uint64_t joinOrder() const { return joinOrder_; }

  /// Adds a RectTransform when the object has none and fits the canvas.
  void Awake() override;
  /// Joins the UI system's canvas list.
  void OnEnable() override;
  /// Leaves it.
  void OnDisable() override;

  static void Reflect(TypeBuilder<Canvas>& t);

 private:
  friend class UiSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  Ref<Camera> worldCamera_;
  float scaleFactor_ = 1.0f;
  uint64_t joinOrder_ = 0;
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiRenderModeNames[] = {"ScreenSpaceOverlay", "WorldSpace"};
template <>
struct EnumNames<ui::RenderMode> {
  static constexpr const char* const* names = kUiRenderModeNames;
  static constexpr int count = 2;
};
}  // namespace engine
