// The UI engine system; see ui_system.h.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_hooks.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine::ui {

UiSystem::UiSystem() : events_(*this) {
  canvases_.reserve(32);
  screen_.reserve(32);
  world_.reserve(32);
  free_.reserve(64);
  current_ = this;
  // Both hooks capture this, so their ids are kept for the destructor to remove them before the
  // object goes.
  overlayHook_ = RenderHooks::AddOverlayPass(0, [this](Renderer2D& batch) { DrawOverlay(batch); });
  cameraHook_ = RenderHooks::AddCameraPass(0, [this](Camera& camera, Renderer2D& batch) { DrawCamera(camera, batch); });
  Input::SetUiRouter(&events_);
}

UiSystem::~UiSystem() {
  RenderHooks::Remove(overlayHook_);
  RenderHooks::Remove(cameraHook_);
  // The router and current_ are cleared only while they still point here, so a system that has
  // since taken over keeps its place.
  if (Input::uiRouter() == &events_) Input::SetUiRouter(nullptr);
  if (current_ == this) current_ = nullptr;
}

void UiSystem::OnFrameStart() { UpdateLayout(); }

void UiSystem::AddCanvas(Canvas* canvas) {
  // A repeated add keeps the first join number. A canvas that leaves and returns gets a higher
  // one, which puts it above others of equal sortingOrder.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvas->joinOrder_ = nextJoin_++;
  canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  // The sorted lists hold raw pointers and may be drawn without another sort, so the canvas must
  // leave them now too.
  std::erase(screen_, canvas);
  std::erase(world_, canvas);
}

void UiSystem::AddFreeGraphic(Graphic* graphic) {
  if (std::find(free_.begin(), free_.end(), graphic) == free_.end()) free_.push_back(graphic);
}

void UiSystem::RemoveFreeGraphic(Graphic* graphic) { std::erase(free_, graphic); }

void UiSystem::SortRoots() {
  screen_.clear();
  world_.clear();
  for (Canvas* c : canvases_) {
    // Nested canvases are left out because the walk of their root's tree draws them.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    (c->isWorldSpace() ? world_ : screen_).push_back(c);
  }
  auto order = [](const Canvas* a, const Canvas* b) {
    // Join numbers differ between canvases, so ties in sortingOrder resolve the same way each time
    // although std::sort is not stable.
    return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder() : a->joinOrder() < b->joinOrder();
  };
  std::sort(screen_.begin(), screen_.end(), order);
  std::sort(world_.begin(), world_.end(), order);
}

void UiSystem::UpdateLayout() {
  SortRoots();
  const int w = Screen::width(), h = Screen::height();
  for (Canvas* c : screen_) {
    c->FitToScreen(w, h);
    if (RectTransform* rt = c->rectTransform()) rt->Relayout();
  }
  for (Canvas* c : world_)
    if (RectTransform* rt = c->rectTransform()) rt->Relayout();
}

// The returned reference is to the member list itself, which the next sort refills; do not hold
// iterators across other calls.
const std::vector<Canvas*>& UiSystem::screenCanvases() {
  SortRoots();
  return screen_;
}

const std::vector<Canvas*>& UiSystem::worldCanvases() {
  SortRoots();
  return world_;
}

bool UiSystem::Raycast(Vector2 screen, UiRaycastHit& out) {
  SortRoots();
  return UiRaycaster::Raycast(screen_, world_, screen, out);
}

void UiSystem::DrawCamera(Camera& camera, Renderer2D& batch) {
  // The first draw hook of a frame lays out again, catching changes made since OnFrameStart. With
  // two cameras and the overlay, the three calls share one layout through drawLayoutFrame_.
  if (drawLayoutFrame_ != Time::frameCount()) {
    drawLayoutFrame_ = Time::frameCount();
    UpdateLayout();
  }
  renderer_.DrawWorld(camera, batch, world_, free_);
}

void UiSystem::DrawOverlay(Renderer2D& batch) {
  if (drawLayoutFrame_ != Time::frameCount()) {
    drawLayoutFrame_ = Time::frameCount();
    UpdateLayout();
  }
  renderer_.DrawScreen(batch, screen_);
}

}  // namespace engine::ui
