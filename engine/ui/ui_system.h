// UiSystem: the engine system of the user interface. It keeps the enabled
// canvases and free world elements (they join in OnEnable and leave in
// OnDisable), fits screen canvases to the window and lays every canvas out
// at the start of each frame and again before drawing, draws them through
// the render module's hooks (world canvases in each camera's pass, screen
// canvases in the overlay pass), and owns the EventSystem the input module
// routes pointer events through.
//
// Lists: root canvases are sorted bottom to top (sortingOrder, then the order
// they joined) whenever they are used; a canvas that leaves is taken out of
// every list at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/vector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_renderer.h"

namespace engine {
class Camera;
class Renderer2D;
}

namespace engine::ui {

class Canvas;
class Graphic;
struct UiRaycastHit;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The running engine's UI system, or null before InstallUI.
  static UiSystem* Current() { return current_; }

  /// Fits and lays out the canvases (after the window read its events).
  void OnFrameStart() override;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddFreeGraphic(Graphic* graphic);
  void RemoveFreeGraphic(Graphic* graphic);

  /// Fits every screen canvas to the window and lays every canvas out now.
  void UpdateLayout();
  /// Root screen canvases, bottom to top.
  const std::vector<Canvas*>& screenCanvases();
  /// Root world canvases, bottom to top.
  const std::vector<Canvas*>& worldCanvases();
  const std::vector<Graphic*>& freeGraphics() const { return free_; }
  /// The topmost element under a screen point (see UiRaycaster).
  bool Raycast(Vector2 screen, UiRaycastHit& out);

  EventSystem& events() { return events_; }
  UiRenderer& renderer() { return renderer_; }

  /// What the render hooks run (public for tests that draw into their own batch).
  void DrawOverlay(Renderer2D& batch);
  void DrawCamera(Camera& camera, Renderer2D& batch);

 private:
  void SortRoots();

  static inline UiSystem* current_ = nullptr;

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> screen_;
  std::vector<Canvas*> world_;
  std::vector<Graphic*> free_;
  uint64_t nextJoin_ = 1;
  int drawLayoutFrame_ = -1;
  int overlayHook_ = -1;
  int cameraHook_ = -1;
  UiRenderer renderer_;
  EventSystem events_;
};

}  // namespace engine::ui
