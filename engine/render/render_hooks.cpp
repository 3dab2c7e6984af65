// Overlay, camera-pass and camera callbacks; see render_hooks.h.
#include "engine/render/render_hooks.h"

#include <algorithm>
#include <vector>

#include "engine/render/renderer_2d.h"

namespace engine {

namespace {

// Keeps all hooks in one process-wide state with two lists, so that callbacks can add and remove
// hooks while the frame walks them. The Add functions queue into pending, and BeginFrame moves the
// queue into hooks and sorts it. The Run functions then go through hooks and call the live ones of
// their own kind. BeginFrame must therefore come before the Run calls of a frame, and not from
// inside a hook.
enum class HookKind { Overlay, CameraPass, BeforeCamera, AfterCamera };

struct Hook {
  int id = 0;
  HookKind kind = HookKind::Overlay;
  int order = 0;
  bool alive = true;
  RenderHooks::OverlayPass overlay;
  RenderHooks::CameraPass cameraPass;
  RenderHooks::CameraCallback callback;
};

struct HookState {
  std::vector<Hook> hooks;    // walked by the frame; changed only in BeginFrame
  std::vector<Hook> pending;  // added since the last BeginFrame
  int nextId = 1;
  bool anyDead = false;
};

HookState& H() {
  static HookState s;
  return s;
}

int AddHook(Hook hook) {
  HookState& s = H();
  // Ids start at 1 and are not reused when a hook goes, so 0 can serve callers as "no hook".
  hook.id = s.nextId++;
  s.pending.push_back(std::move(hook));
  return s.pending.back().id;
}

}  // namespace

int RenderHooks::AddOverlayPass(int sortOrder, OverlayPass pass) {
  Hook h;
  h.kind = HookKind::Overlay;
  h.order = sortOrder;
  h.overlay = std::move(pass);
  return AddHook(std::move(h));
}

int RenderHooks::AddCameraPass(int sortOrder, CameraPass pass) {
  Hook h;
  h.kind = HookKind::CameraPass;
  h.order = sortOrder;
  h.cameraPass = std::move(pass);
  return AddHook(std::move(h));
}

int RenderHooks::AddBeforeCameraRender(CameraCallback callback) {
  Hook h;
  // The order stays 0 for camera callbacks, so they run in the order they were added.
  h.kind = HookKind::BeforeCamera;
  h.callback = std::move(callback);
  return AddHook(std::move(h));
}

int RenderHooks::AddAfterCameraRender(CameraCallback callback) {
  Hook h;
  h.kind = HookKind::AfterCamera;
  h.callback = std::move(callback);
  return AddHook(std::move(h));
}

void RenderHooks::Remove(int id) {
  HookState& s = H();
  // The Run functions do not walk pending, so a hook still waiting there can be erased at once.
  std::erase_if(s.pending, [id](const Hook& h) { return h.id == id; });
  for (Hook& h : s.hooks)
    if (h.id == id && h.alive) {
      // Only marked here: the hook may be the one now running, and erasing it would destroy its
      // function and shift the list being walked.
      h.alive = false;
      s.anyDead = true;
    }
}

void RenderHooks::BeginFrame() {
  HookState& s = H();
  if (s.anyDead) {
    std::erase_if(s.hooks, [](const Hook& h) { return !h.alive; });
    s.anyDead = false;
  }
  // Erasing dead hooks keeps the rest in order, so no new sort is needed without additions.
  if (s.pending.empty()) return;
  for (Hook& h : s.pending) s.hooks.push_back(std::move(h));
  s.pending.clear();
  // Stable: equal orders keep the order they were added in.
  std::stable_sort(s.hooks.begin(), s.hooks.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

int RenderHooks::count() {
  HookState& s = H();
  int n = static_cast<int>(s.pending.size());
  for (const Hook& h : s.hooks) n += h.alive ? 1 : 0;
  return n;
}

void RenderHooks::RunBeforeCamera(Camera& camera) {
  for (size_t i = 0; i < H().hooks.size(); ++i) {
    Hook& h = H().hooks[i];
    // alive is tested just before the call, so a hook removed by an earlier one in this pass is
    // skipped.
    if (h.alive && h.kind == HookKind::BeforeCamera) h.callback(camera);
  }
}

void RenderHooks::RunAfterCamera(Camera& camera) {
  for (size_t i = 0; i < H().hooks.size(); ++i) {
    Hook& h = H().hooks[i];
    if (h.alive && h.kind == HookKind::AfterCamera) h.callback(camera);
  }
}

void RenderHooks::RunCameraPasses(Camera& camera, Renderer2D& batch) {
  for (size_t i = 0; i < H().hooks.size(); ++i) {
    Hook& h = H().hooks[i];
    if (!h.alive || h.kind != HookKind::CameraPass) continue;
    // Begun anew for each pass, so one that switched the batch to another space does not affect
    // the next.
    batch.BeginWorldSpace(camera);
    h.cameraPass(camera, batch);
    batch.Flush();
  }
}

void RenderHooks::RunOverlayPasses(Renderer2D& batch) {
  for (size_t i = 0; i < H().hooks.size(); ++i) {
    Hook& h = H().hooks[i];
    if (!h.alive || h.kind != HookKind::Overlay) continue;
    batch.BeginScreenSpace();
    h.overlay(batch);
    batch.Flush();
  }
}

}  // namespace engine
